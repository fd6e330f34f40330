/*
 * Turns the command line into options and runs the game with them; a wrong command line is
 * reported on stderr and exits with 2.
 */
#include "switchback/options.h"
#include "switchback/runner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const switchback::ParseResult parsed = switchback::ParseOptions(args);
    if (!parsed.Error.empty()) {
        std::fprintf(stderr, "switchback: %s\n", parsed.Error.c_str());
        return 2;
    }
    return switchback::Run(parsed.Values, stdout, stderr);
}
