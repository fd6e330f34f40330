#pragma once
// switchback-level: level tools for designers, one subcommand each (the table in commands.cpp).
#include <cstdio>
#include <string>
#include <vector>

namespace switchback_level {

constexpr int EXIT_OK = 0;
constexpr int EXIT_COMMAND_FAILED = 1; // the command could not do its work (a number that cannot be read)
constexpr int EXIT_USAGE = 2;          // a wrong command line, or a file that is not what the command needs

// `args` without the program name. Results go to `out`, problems to `err`.
int RunLevelTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
std::string UsageText();

} // namespace switchback_level
