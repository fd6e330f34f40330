// The level tool's track files: any bytes read as one track file either give a track whose every
// segment has finite sizes, or are refused with a DataError naming the file.
// Anything else that escapes (another exception, a crash) is a fault.
#include "fuzz_main.h"
#include "platform/data/data_error.h"
#include "switchback-level/track_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::string g_dir;
std::map<std::string, switchback_level::Theme> g_themes;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/sb-fuzz-track-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_dir = pattern;
    g_themes = switchback_level::ReadThemes(std::string(SB_SHIPPED_DATA) + "/tracks/themes.json");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    // The reader takes a file: the level's name is the file's, so it is one a level may have.
    const std::string file = g_dir + "/level_fuzz.json";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fwrite(bytes, 1, size, out) != size || std::fclose(out) != 0)
        std::abort();
    try {
        const switchback_level::Track track = switchback_level::ReadTrackFile(file, g_themes);
        if (track.Segments.size() < 2 || !std::isfinite(track.Finish))
            std::abort();
        for (const switchback_level::Segment& s : track.Segments)
            if (!std::isfinite(s.Length) || !std::isfinite(s.Height) || !std::isfinite(s.Drop))
                std::abort();
    } catch (const platform::DataError& e) {
        if (std::string(e.what()).find("level_fuzz.json") == std::string::npos)
            std::abort(); // an error that does not name its file
    }
    return 0;
}
