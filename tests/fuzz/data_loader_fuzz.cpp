// One data file through the loader the game uses: a template, a data asset or a scene (told apart by
// its keys: "root", "objects", else an asset), read from a copy of the shipped data so that its
// references reach real files. Loading may fail only with a DataError; anything else escaping, or
// a crash, is a fault; so is the quick JSON reader taking a text that the JSON library reads
// otherwise.
#include "fuzz_main.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_error.h"
#include "platform/data/plain_json.h"
#include "platform/data/scene_loader.h"
#include "platform/data/template_library.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

std::filesystem::path g_data;

void Write(const std::filesystem::path& file, const uint8_t* bytes, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/sb-fuzz-data-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_data = pattern;
    std::filesystem::copy(SB_SHIPPED_DATA, g_data, std::filesystem::copy_options::recursive);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_data, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    // What the quick reader takes, the library reads to the same value.
    if (const std::optional<nlohmann::json> quick = platform::ParsePlainJson(text)) {
        try {
            const nlohmann::json library = nlohmann::json::parse(text);
            if (*quick != library || quick->dump() != library.dump())
                std::abort();
        } catch (const nlohmann::json::exception&) {
            std::abort();
        }
    }
    platform::EngineConfig config;
    config.DataDir = g_data.string();
    platform::Engine engine(config);
    engine.GetLog().SetConsole(nullptr, false);
    Modules::CT::RegisterGameTypes(engine.Types());
    try {
        if (text.find("\"root\"") != std::string::npos) {
            Write(g_data / "templates/fuzz/input.json", bytes, size);
            engine.Templates().Load("fuzz/input.json");
        } else if (text.find("\"objects\"") != std::string::npos) {
            Write(g_data / "scenes/fuzz.scene.json", bytes, size);
            platform::Scene scene(engine, "fuzz", -1);
            platform::LoadSceneFile(engine, "scenes/fuzz.scene.json", scene);
        } else {
            Write(g_data / "assets/fuzz/input.json", bytes, size);
            engine.Assets().Load("fuzz/input.json");
        }
    } catch (const platform::DataError&) {
    }
    return 0;
}
