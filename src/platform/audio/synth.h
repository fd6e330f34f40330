#pragma once
// The synthesiser: sounds made from short descriptions instead of shipped recordings. A sound file
// (data/assets/audio/*.json) is
//   {"sample_rate": 22050, "sounds": {"splash": {...}, "music": {...}}}
// and a sound is a gain and a list of layers mixed together:
//   {"gain": 0.8, "layers": [{"wave": "noise", "seconds": 0.4, "envelope": {...}, "filter": {...}}]}
// A layer is a tone or a note list:
//   "wave"      sine | square | triangle | saw | noise
//   "start"     seconds into the sound (default 0)
//   "gain"      0..1 (default 1)
//   "duty"      the square wave's high share (default 0.5)
//   "envelope"  {"attack", "decay", "sustain" (a level), "release"}, seconds; shrunk to fit a short
//               tone; default a 5 ms attack and a 20 ms release, full level between
//   "filter"    {"type": lowpass | highpass, "cutoff": Hz, "cutoff_end": Hz (a sweep)}
//   tone:       "freq" Hz (not for noise), "freq_end" Hz (a sweep, exponential), "seconds"
//   note list:  "notes": [["C5", 1], ["R", 0.5], [523.25, 2]] (a name or Hz, and beats; "R" rests),
//               "beat" seconds per beat, "sweep" the pitch ratio each note slides to (default 1)
// The sound ends where its last layer does, every envelope back at zero there. Output is
// deterministic: noise comes from a fixed seed per layer.
#include "platform/audio/sound_buffer.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

inline constexpr int DEFAULT_SAMPLE_RATE = 22050;

// One sound. Bad descriptions raise DataError naming `file`, the JSON pointer under `pointer`, and
// what was expected.
SoundBuffer Synthesise(const nlohmann::json& sound, int sampleRate, const std::string& file = "",
                       const std::string& pointer = "");

// Every sound of a sound file, in the file's order of names.
std::vector<std::pair<std::string, SoundBuffer>> SynthesiseFile(const nlohmann::json& document,
                                                                const std::string& file);

// "A4" -> 440, "C#5", "Eb3"; 0 for a name that is not a note.
double NoteFrequency(const std::string& name);

} // namespace platform
