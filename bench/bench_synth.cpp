// The game's sounds built from their descriptions, as at start-up: every shipped sound file read,
// parsed and synthesised (the goal: under 50 ms in all). The baseline writes as many samples of a
// plain sine wave, the least any synthesiser could do, so the ratio holds on a busy machine.
#include "platform/audio/synth.h"
#include "platform/data/data_files.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SoundFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SB_DATA_DIR) + "/assets/audio"))
        if (entry.path().extension() == ".json" && entry.path().filename() != "mix.json")
            files.push_back("assets/audio/" + entry.path().filename().string());
    return files;
}

std::size_t BuildAll(const std::vector<std::string>& files) {
    std::size_t samples = 0;
    for (const std::string& file : files)
        for (const auto& [name, sound] :
             platform::SynthesiseFile(platform::ReadJsonFile(SB_DATA_DIR, file), file))
            samples += sound.Samples.size();
    return samples;
}

void BM_BuildEveryShippedSound(benchmark::State& state) {
    const auto files = SoundFiles();
    std::size_t samples = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(samples = BuildAll(files));
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_BuildEveryShippedSound)->Unit(benchmark::kMillisecond);

void BM_Baseline_PlainSineOfAsManySamples(benchmark::State& state) {
    const std::size_t samples = BuildAll(SoundFiles());
    std::vector<float> out(samples);
    for (auto _ : state) {
        double phase = 0.0;
        for (float& s : out) {
            s = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
            phase += 440.0 / platform::DEFAULT_SAMPLE_RATE;
            phase -= std::floor(phase);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Baseline_PlainSineOfAsManySamples)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
