/*
 * Runs the level tool's command line: finds the command named by the first argument in one table,
 * checks its arguments as far as the entry allows, runs it and returns an exit status. The same
 * table feeds the help text, so a new entry appears in both. The output streams come from the
 * caller and reach the command through CommandIo. A std::exception that leaves a command becomes a
 * message on the error stream and EXIT_COMMAND_FAILED.
 */
#include "switchback-level/level_tool.h"

#include "switchback-level/commands.h"

#include <exception>

namespace switchback_level {

const std::vector<Command>& Commands() {
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // order here is the order in the help. An ArgumentCount of 1 makes RunLevelTool refuse options
    // and other counts; OWN_ARGUMENTS turns both checks off.
    static const std::vector<Command> commands = {
        {"values-from-string", "FILE",
         "fill _values from the typed text: an UpgradableValue's\n"
         "from _valuesRange, an UpgradableVector's from\n"
         "_YValuesRange and _ZValuesRange",
         1, ValuesFromStringCommand},
        {"sort", "FILE",
         "put a MappingRange's _entries in order of Min\n"
         "(equal Mins keep their order)",
         1, SortCommand},
        {"build", "TRACK... | --all",
         "make each track file's level template and additive\n"
         "scene and list the level in the catalogue and both\n"
         "level lists, in track order (--data DIR: the data\n"
         "folder, by default the one holding the tracks)",
         OWN_ARGUMENTS, BuildCommand},
        {"check", "TRACK... | --all",
         "refuse a level that would break or misbehave in the\n"
         "game, naming the track file, the JSON pointer and a\n"
         "hint (--data DIR as for build)",
         OWN_ARGUMENTS, CheckCommand},
        {"balance", "[LEVEL...]",
         "race the player's bot on levels (number or address;\n"
         "none: every level of the levels collection) and\n"
         "print per level and reaction the wins, the\n"
         "player's and the first opponent's times and the\n"
         "margin. --reactions 0,0.35,0.6,0.8,1.2 (seconds\n"
         "late), --seeds 1-20, --jobs N (races at a time),\n"
         "--json, --time-limit S (default 120), --game PATH\n"
         "(default: next to this tool), --data DIR. Exit 1\n"
         "when a race failed (the game crashed, say)",
         OWN_ARGUMENTS, BalanceCommand},
    };
    return commands;
}

std::string UsageText() {
    std::string text = "Usage: switchback-level COMMAND ARGUMENTS...\n"
                       "\n"
                       "Level tools for designers. A command that changes a data asset file writes back\n"
                       "only what it changed, keeping the other fields, the key order and the layout;\n"
                       "when it fails it leaves the file exactly as it was.\n"
                       "\n"
                       "Commands:\n";
    for (const Command& c : Commands()) {
        constexpr std::size_t COLUMN = 28;
        const std::string head = std::string("  ") + c.Name + " " + c.Arguments;
        // Summaries start at column 28: "  sort FILE" has 11 characters and gets 17 spaces. A head
        // of 28 or more still gets one space, so it never runs into its summary.
        text += head + std::string(head.size() < COLUMN ? COLUMN - head.size() : 1, ' ');
        // Line breaks in a summary are followed by the same 28 spaces, so the table's texts need
        // no indent of their own.
        for (const char ch : std::string(c.Summary))
            text += ch == '\n' ? "\n" + std::string(COLUMN, ' ') : std::string(1, ch);
        text += "\n";
    }
    text += "\n"
            "Numbers in the texts are separated by white space (one character each: two in a row\n"
            "leave an empty piece, which is an error). \",\" is the decimal separator and \".\" groups\n"
            "digits, whatever the machine's language: 2,5 is two and a half, 1.000 a thousand,\n"
            "1.5 fifteen; signs and exponents are accepted (-3, +2,5e3).\n"
            "\n"
            "Exit status: 0 done; 1 the command failed (a text with a piece that is not a number);\n"
            "2 a wrong command line, or a file that cannot be read as the asset the command needs.\n"
            "\n"
            "Options:\n"
            "  --help                    show this text\n";
    return text;
}

int RunLevelTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    // Help wins over everything else: --help after a command and its arguments prints the usage
    // and runs nothing.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(UsageText().c_str(), out);
            return EXIT_OK;
        }
    // Has to come before args[0] is read below. The usage goes to the error stream here, as nobody
    // asked for it.
    if (args.empty()) {
        std::fprintf(err, "switchback-level: no command given\n\n%s", UsageText().c_str());
        return EXIT_USAGE;
    }
    for (const Command& c : Commands()) {
        if (args[0] != c.Name)
            continue;
        const std::vector<std::string> arguments(args.begin() + 1, args.end());
        for (const std::string& a : arguments)
            if (a.size() > 1 && a[0] == '-' && c.ArgumentCount != OWN_ARGUMENTS) {
                std::fprintf(err, "switchback-level: %s: unknown option %s\n", c.Name, a.c_str());
                return EXIT_USAGE;
            }
        if (arguments.size() != c.ArgumentCount && c.ArgumentCount != OWN_ARGUMENTS) {
            std::fprintf(err, "switchback-level: usage: switchback-level %s %s\n", c.Name, c.Arguments);
            return EXIT_USAGE;
        }
        CommandIo io{out, err};
        try {
            // The command's return value is the exit status as it stands. A command that wants
            // EXIT_USAGE must return it, because an exception gives EXIT_COMMAND_FAILED.
            return c.Run(arguments, io);
        } catch (const std::exception& e) {
            std::fprintf(err, "switchback-level: %s: %s\n", c.Name, e.what());
            return EXIT_COMMAND_FAILED;
        }
    }
    std::fprintf(err, "switchback-level: unknown command '%s' (see --help)\n", args[0].c_str());
    return EXIT_USAGE;
}

} // namespace switchback_level
