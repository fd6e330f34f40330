#pragma once
// MixSettings: how the voices are mixed and what the master bus does to the mix, read from a mix
// file (data/assets/audio/mix.json):
//   {"sample_rate": 44100, "stream": {"block_frames": 1024, "blocks": 4},
//    "voices": {"fade_seconds": 0.005, "smooth_seconds": 0.03},
//    "master": {"gain_db": 0, "high_pass_hz": 120,
//               "compressor": {"threshold_db": -18, "ratio": 2.5, "attack_seconds": 0.005,
//                              "release_seconds": 0.15, "makeup_db": 0},
//               "limiter": {"ceiling_db": -1.5, "lookahead_seconds": 0.004, "release_seconds": 0.08}}}
// Every field is optional, its default as above. The bus runs in that order: the voices summed,
// the high-pass (which also takes out any DC), the compressor, the gain, the look-ahead limiter,
// and a hard ceiling at the limiter's level that nothing passes.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

struct MixSettings {
    int SampleRate = 44100;
    int BlockFrames = 1024; // the frames of one block handed to the output
    int Blocks = 4;         // blocks queued ahead: the latency is BlockFrames * Blocks
    double FadeSeconds = 0.005;
    double SmoothSeconds = 0.03;
    double GainDb = 0.0;
    double HighPassHz = 120.0;
    double ThresholdDb = -18.0, Ratio = 2.5, AttackSeconds = 0.005, ReleaseSeconds = 0.15, MakeupDb = 0.0;
    double CeilingDb = -1.5, LookaheadSeconds = 0.004, LimiterReleaseSeconds = 0.08;
};

// Bad values raise DataError naming `file` and the field.
MixSettings ReadMixSettings(const nlohmann::json& document, const std::string& file);

} // namespace platform
