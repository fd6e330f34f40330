// The input script's reader: a text is read or refused with a ScriptError, nothing else.
#include "fuzz_main.h"
#include "switchback/input_script.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    try {
        const auto actions =
            switchback::ParseInputScript(std::string(reinterpret_cast<const char*>(bytes), size), "fuzz.txt");
        for (std::size_t i = 1; i < actions.size(); ++i)
            if (actions[i].Frame < actions[i - 1].Frame || actions[i].Frame < 0)
                std::abort(); // actions come in frame order, from frame 0
    } catch (const switchback::ScriptError&) {
    }
    return 0;
}
