/*
 * Hands the command line to RunLevelTool and exits with its result.
 */
#include "switchback-level/level_tool.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return switchback_level::RunLevelTool(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
