#pragma once
// SoundBuffer: one sound as mono samples in -1..1, the form the synthesiser builds and every audio
// device takes.
#include <vector>

namespace platform {

struct SoundBuffer {
    int SampleRate = 22050;
    std::vector<float> Samples;

    double Seconds() const { return SampleRate > 0 ? double(Samples.size()) / SampleRate : 0.0; }
};

} // namespace platform
