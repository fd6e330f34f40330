#pragma once
// The level tool's subcommands. A new tool is one more entry in the table.
#include <cstdio>
#include <string>
#include <vector>

namespace switchback_level {

struct CommandIo {
    std::FILE* Out;
    std::FILE* Err;
};

struct Command {
    const char* Name;
    const char* Arguments;     // as --help shows them, e.g. "FILE"
    const char* Summary;       // for --help; may span lines
    std::size_t ArgumentCount; // OWN_ARGUMENTS: the command reads its arguments and options itself
    int (*Run)(const std::vector<std::string>& arguments, CommandIo& io);
};

constexpr std::size_t OWN_ARGUMENTS = static_cast<std::size_t>(-1);

const std::vector<Command>& Commands();

// The commands on value tables (values_commands.cpp).
int ValuesFromStringCommand(const std::vector<std::string>& arguments, CommandIo& io);
int SortCommand(const std::vector<std::string>& arguments, CommandIo& io);

// The commands on track files (track_commands.cpp).
int BuildCommand(const std::vector<std::string>& arguments, CommandIo& io);
int CheckCommand(const std::vector<std::string>& arguments, CommandIo& io);

// Races bots on levels through the game program (balance_command.cpp).
int BalanceCommand(const std::vector<std::string>& arguments, CommandIo& io);

} // namespace switchback_level
