#include "platform/audio/synth.h"

#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string_view>

namespace platform {

namespace {

using nlohmann::json;

constexpr double MAX_SECONDS = 60.0; // longer is a typo, not a sound
// Every sound is made at start, so what a file may ask for is bounded: its sounds, their layers,
// the seconds of tone a sound's layers render together, and the seconds its sounds last together.
constexpr std::size_t MAX_SOUNDS = 64;
constexpr std::size_t MAX_LAYERS = 16;
constexpr double MAX_TONE_SECONDS = 240.0;
constexpr int MAX_FILE_SECONDS = 300;
// The upper limit in Hz for tone frequencies, numeric note pitches and filter cutoffs alike.
constexpr double MAX_FREQUENCY = 20000.0;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass };

struct Envelope {
    double Attack = 0.005, Decay = 0.0, Sustain = 1.0, Release = 0.02;
};

struct Filter {
    // None makes RenderTone skip the filter. It stays None only when the layer has no "filter"
    // object, since ReadFilter picks lowpass when the type is left out.
    FilterType Type = FilterType::None;
    double Cutoff = 0.0, CutoffEnd = 0.0;
};

// One sounding piece of a layer: a tone, or one note of a note list.
struct Tone {
    // Start counts from the beginning of the sound, not of the layer. Freq and FreqEnd are 0 for a
    // plain noise tone, which RenderTone must not divide by.
    double Start = 0.0, Seconds = 0.0, Freq = 0.0, FreqEnd = 0.0;
};

struct Layer {
    Wave Shape = Wave::Sine;
    double Gain = 1.0, Duty = 0.5;
    Envelope Env;
    Filter Filt;
    std::vector<Tone> Tones;
};

// Reads the fields of one JSON object, refusing keys it does not know, so a misspelt field is an
// error and not a silent default.
class Reader {
public:
    // Keeps references to the value and the file name, so both must outlive the reader; the
    // pointer is its own copy. The members are set before the body runs, so Fail can already use
    // them here.
    Reader(const json& value, const std::string& file, std::string pointer)
        : _value(value), _file(file), _pointer(std::move(pointer)) {
        if (!value.is_object())
            Fail("expected an object, found " + DescribeJson(value));
    }

    // Stops at the first key that is not listed. Call it before reading fields, and add a new
    // field's name to the list, or descriptions using it are refused.
    void Allow(std::initializer_list<std::string_view> keys) const {
        for (const auto& [key, v] : _value.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                throw DataError(_file, JsonPointerChild(_pointer, key), "unknown field");
    }
    bool Has(const char* key) const { return _value.contains(key); }
    // Both limits are inclusive. The fallback is returned without a range check, so a caller may
    // pass one outside the range when it has already made sure the key exists, as ReadFilter does
    // with a cutoff of 0 and a minimum of 1.
    double Number(const char* key, double fallback, double min, double max) const {
        if (!Has(key))
            return fallback;
        const json& v = _value[key];
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max)
            throw DataError(_file, JsonPointerChild(_pointer, key),
                            "expected a number from " + Text(min) + " to " + Text(max) + ", found " +
                                DescribeJson(v));
        return v.get<double>();
    }
    std::string String(const char* key, const std::string& fallback) const {
        if (!Has(key))
            return fallback;
        const json& v = _value[key];
        if (!v.is_string())
            throw DataError(_file, JsonPointerChild(_pointer, key),
                            "expected a string, found " + DescribeJson(v));
        return v.get<std::string>();
    }
    // Like operator[] below, needs a key that exists: a const json must not be indexed with a
    // missing one. Call Has first.
    Reader Child(const char* key) const { return {_value[key], _file, JsonPointerChild(_pointer, key)}; }
    const json& operator[](const char* key) const { return _value[key]; }
    std::string Pointer(const char* key) const { return JsonPointerChild(_pointer, key); }
    [[noreturn]] void Fail(const std::string& problem) const { throw DataError(_file, _pointer, problem); }
    [[noreturn]] void FailAt(const char* key, const std::string& problem) const {
        throw DataError(_file, Pointer(key), problem);
    }

private:
    // %g keeps limits short in messages: 0.01 prints as "0.01" and 20000 as "20000", without
    // trailing zeros.
    static std::string Text(double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }
    const json& _value;
    const std::string& _file;
    std::string _pointer;
};

Wave ReadWave(const Reader& r) {
    const std::string name = r.String("wave", "sine");
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    // Reached only when the key is present, because the fallback "sine" is matched above; indexing
    // r["wave"] is therefore valid.
    r.FailAt("wave", "expected sine, square, triangle, saw or noise, found " + DescribeJson(r["wave"]));
}

Envelope ReadEnvelope(const Reader& r) {
    r.Allow({"attack", "decay", "sustain", "release"});
    // The struct's initial values serve as the fallbacks, so changing a default there changes it
    // for descriptions too.
    Envelope e;
    e.Attack = r.Number("attack", e.Attack, 0.0, MAX_SECONDS);
    e.Decay = r.Number("decay", e.Decay, 0.0, MAX_SECONDS);
    e.Sustain = r.Number("sustain", e.Sustain, 0.0, 1.0);
    e.Release = r.Number("release", e.Release, 0.0, MAX_SECONDS);
    return e;
}

Filter ReadFilter(const Reader& r) {
    r.Allow({"type", "cutoff", "cutoff_end"});
    Filter f;
    const std::string type = r.String("type", "lowpass");
    if (type == "lowpass")
        f.Type = FilterType::Lowpass;
    else if (type == "highpass")
        f.Type = FilterType::Highpass;
    else
        r.FailAt("type", "expected lowpass or highpass, found " + DescribeJson(r["type"]));
    // Checked before the Number call below, whose fallback of 0 would otherwise pass through as
    // the cutoff.
    if (!r.Has("cutoff"))
        r.Fail("a filter needs a \"cutoff\" in Hz");
    f.Cutoff = r.Number("cutoff", 0.0, 1.0, MAX_FREQUENCY);
    // Without an end value the cutoff ends where it began, which gives RenderTone a ratio of 1 and
    // so a steady filter. The minimum of 1 Hz keeps that ratio finite.
    f.CutoffEnd = r.Number("cutoff_end", f.Cutoff, 1.0, MAX_FREQUENCY);
    return f;
}

// Returns 0 for a rest and nothing else, so the caller can test for it: a numeric 0 is refused,
// and a name that NoteFrequency answers with 0 ends in the error below.
double ReadNotePitch(const json& pitch, const std::string& file, const std::string& pointer) {
    if (pitch.is_number() && pitch.get<double>() > 0.0 && pitch.get<double>() <= MAX_FREQUENCY)
        return pitch.get<double>();
    if (pitch.is_string()) {
        if (pitch.get<std::string>() == "R")
            return 0.0;
        if (const double f = NoteFrequency(pitch.get<std::string>()); f > 0.0)
            return f;
    }
    throw DataError(file, pointer,
                    "expected a note name (\"C4\", \"F#5\", \"Bb3\"), \"R\" for a rest or a frequency in Hz, "
                    "found " +
                        DescribeJson(pitch));
}

Layer ReadLayer(const Reader& r, const std::string& file) {
    r.Allow({"wave", "start", "gain", "duty", "envelope", "filter", "freq", "freq_end", "seconds", "notes",
             "beat", "sweep"});
    Layer layer;
    layer.Shape = ReadWave(r);
    layer.Gain = r.Number("gain", 1.0, 0.0, 1.0);
    layer.Duty = r.Number("duty", 0.5, 0.01, 0.99);
    if (r.Has("envelope"))
        layer.Env = ReadEnvelope(r.Child("envelope"));
    if (r.Has("filter"))
        layer.Filt = ReadFilter(r.Child("filter"));
    const double start = r.Number("start", 0.0, 0.0, MAX_SECONDS);
    // Noise has no pitch, so it is excused from "freq" further down.
    const bool noise = layer.Shape == Wave::Noise;
    if (r.Has("notes")) {
        // These fields belong to a single tone. Refusing them beside a note list keeps them from
        // being ignored without a word.
        for (const char* tone : {"freq", "freq_end", "seconds"})
            if (r.Has(tone))
                r.FailAt(tone, "a layer with \"notes\" takes its pitches and lengths from them");
        if (!r.Has("beat"))
            r.Fail("a note list needs \"beat\", the seconds of one beat");
        const double beat = r.Number("beat", 0.0, 0.001, MAX_SECONDS);
        const double sweep = r.Number("sweep", 1.0, 0.01, 100.0);
        const json& notes = r["notes"];
        const std::string notesPointer = r.Pointer("notes");
        if (!notes.is_array())
            throw DataError(file, notesPointer,
                            "expected a list of [pitch, beats], found " + DescribeJson(notes));
        // The running time in the sound. With start 0 and beat 0.5, the notes ["C5", 1], ["R",
        // 0.5], ["C5", 2] give tones at 0 s for 0.5 s and at 0.75 s for 1 s, and leave this at
        // 1.75.
        double at = start;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::string notePointer = JsonPointerChild(notesPointer, i);
            const json& note = notes[i];
            if (!note.is_array() || note.size() != 2 || !note[1].is_number() || note[1].get<double>() <= 0.0)
                throw DataError(file, notePointer,
                                "expected [pitch, beats] with beats above 0, found " + DescribeJson(note));
            const double freq = ReadNotePitch(note[0], file, JsonPointerChild(notePointer, 0));
            const double seconds = note[1].get<double>() * beat;
            // A rest adds no tone but still moves the time on below. Rests at the end of a list
            // therefore do not lengthen the sound, which is measured from its tones.
            if (freq > 0.0)
                layer.Tones.push_back({at, seconds, freq, freq * sweep});
            at += seconds;
        }
        // Includes the layer's start and its rests, unlike the length check in Synthesise.
        if (at > MAX_SECONDS)
            throw DataError(file, notesPointer, "the notes last longer than 60 s");
        return layer;
    }
    if (r.Has("beat") || r.Has("sweep"))
        r.FailAt(r.Has("beat") ? "beat" : "sweep", "only a layer with \"notes\" takes it");
    if (!r.Has("seconds"))
        r.Fail("a layer needs \"seconds\" (or \"notes\")");
    if (!noise && !r.Has("freq"))
        r.Fail("a tone needs \"freq\" in Hz");
    Tone tone;
    tone.Start = start;
    // Start and length are each limited to 60 s here, but not their sum: a start of 50 with 20
    // seconds passes and is refused later by Synthesise. A length of 0 is accepted and renders
    // nothing.
    tone.Seconds = r.Number("seconds", 0.0, 0.0, MAX_SECONDS);
    tone.Freq = noise ? 0.0 : r.Number("freq", 0.0, 1.0, MAX_FREQUENCY);
    tone.FreqEnd = noise ? 0.0 : r.Number("freq_end", tone.Freq, 1.0, MAX_FREQUENCY);
    layer.Tones.push_back(tone);
    return layer;
}

// The envelope's level `t` seconds into a tone of `length` seconds. Attack, decay and release are
// shrunk together when the tone is too short for them, so every tone starts and ends at zero.
struct EnvelopeShape {
    double Attack, Decay, Sustain, Release, Length;

    EnvelopeShape(const Envelope& e, double length) : Sustain(e.Sustain), Length(length) {
        // With the default envelope and a tone of 0.01 s, 0.025 s are needed, so the scale is 0.4:
        // the attack becomes 0.002 s and the release 0.008 s, which fill the tone exactly. The
        // sustain is a level and is not scaled.
        const double needed = e.Attack + e.Decay + e.Release;
        const double scale = needed > length && needed > 0.0 ? length / needed : 1.0;
        Attack = e.Attack * scale;
        Decay = e.Decay * scale;
        Release = e.Release * scale;
    }
    // The stages are tested in order of time, and a stage of zero length fails its test, so
    // neither the attack nor the decay divides by zero. The release falls in a straight line from
    // the sustain level to 0 at Length.
    double At(double t) const {
        if (t < Attack)
            return t / Attack;
        if (t < Attack + Decay)
            return 1.0 - (1.0 - Sustain) * (t - Attack) / Decay;
        if (t < Length - Release)
            return Sustain;
        return Release > 0.0 ? std::max(0.0, Sustain * (Length - t) / Release) : 0.0;
    }
};

// A xorshift generator: the same seed gives the same samples on each run.
class NoiseSource {
public:
    // Zero is replaced because shifting and xoring zero gives zero for ever, which would come out
    // as a constant -1.
    explicit NoiseSource(uint32_t seed) : _state(seed ? seed : 1u) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The state runs from 1 to 2^32 - 1, so dividing by 2^31 and taking 1 away gives values
        // strictly between -1 and 1.
        return double(_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t _state;
};

// Expects a phase in cycles, from 0 up to but not including 1; RenderTone wraps it. The triangle
// runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
double WaveAt(Wave shape, double phase, double duty) {
    switch (shape) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::Square:
        return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw:
        return 2.0 * phase - 1.0;
    case Wave::Noise:
        break;
    }
    return 0.0;
}

void RenderTone(const Layer& layer, const Tone& tone, uint32_t seed, int rate, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::llround(tone.Start * rate));
    const auto count = static_cast<std::size_t>(std::llround(tone.Seconds * rate));
    if (count == 0)
        return;
    const EnvelopeShape envelope(layer.Env, tone.Seconds);
    NoiseSource noise(seed);
    // Sweeps are exponential: the same ratio every sample, so an octave takes equal time anywhere.
    double freq = tone.Freq;
    const double freqStep = tone.Freq > 0.0 ? std::pow(tone.FreqEnd / tone.Freq, 1.0 / double(count)) : 1.0;
    const Filter& f = layer.Filt;
    double cutoff = f.Cutoff;
    const double cutoffStep = f.Cutoff > 0.0 ? std::pow(f.CutoffEnd / f.Cutoff, 1.0 / double(count)) : 1.0;
    double phase = 0.0, low = 0.0;
    const bool sweeps = cutoffStep != 1.0; // a steady filter needs its coefficient once
    double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double x = layer.Shape == Wave::Noise ? noise.Next() : WaveAt(layer.Shape, phase, layer.Duty);
        phase += freq / rate;
        phase -= std::floor(phase);
        freq *= freqStep;
        if (f.Type != FilterType::None) {
            // One pole: enough to darken a noise into a whoosh or thin a tone, and cheap.
            if (sweeps)
                alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
            low += alpha * (x - low);
            x = f.Type == FilterType::Lowpass ? low : x - low;
            cutoff *= cutoffStep;
        }
        out[first + i] += static_cast<float>(x * layer.Gain * envelope.At(double(i) / rate));
    }
}

} // namespace

// Accepts a capital letter, at most one '#' or 'b', and one octave digit from 0 to 8.
double NoteFrequency(const std::string& name) {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return 0.0;
    int semitone = SEMITONES[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // The length is compared first, so "A#", which has no digit, is refused before name[at] is
    // looked at.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        return 0.0;
    const int octave = name[at] - '0';
    // Semitones above A4, negative below it. "C4" gives 0 + 0 - 9 = -9, about 261.6 Hz; "Bb3"
    // gives -12 + 10 - 9 = -11, about 233.1 Hz. "Cb4" gives -10, the same as "B3".
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

SoundBuffer Synthesise(const json& sound, int sampleRate, const std::string& file,
                       const std::string& pointer) {
    const Reader r(sound, file, pointer);
    r.Allow({"gain", "layers"});
    const double gain = r.Number("gain", 1.0, 0.0, 1.0);
    const std::string layersPointer = r.Pointer("layers");
    if (!r.Has("layers") || !r["layers"].is_array() || r["layers"].empty())
        throw DataError(file, layersPointer, "expected a list of one or more layers");
    if (r["layers"].size() > MAX_LAYERS)
        throw DataError(file, layersPointer,
                        "expected at most " + std::to_string(MAX_LAYERS) + " layers, found " +
                            std::to_string(r["layers"].size()));
    std::vector<Layer> layers;
    double length = 0.0;
    for (std::size_t i = 0; i < r["layers"].size(); ++i) {
        const std::string layerPointer = JsonPointerChild(layersPointer, i);
        layers.push_back(ReadLayer(Reader(r["layers"][i], file, layerPointer), file));
        for (const Tone& tone : layers.back().Tones)
            length = std::max(length, tone.Start + tone.Seconds);
    }
    if (length > MAX_SECONDS)
        throw DataError(file, layersPointer, "the sound lasts longer than 60 s");
    double toneSeconds = 0.0;
    for (const Layer& layer : layers)
        for (const Tone& tone : layer.Tones)
            toneSeconds += tone.Seconds;
    if (toneSeconds > MAX_TONE_SECONDS)
        throw DataError(file, layersPointer,
                        "the layers hold " + std::to_string(static_cast<long long>(toneSeconds)) +
                            " s of tones together, more than the " +
                            std::to_string(static_cast<int>(MAX_TONE_SECONDS)) + " s a sound may");
    SoundBuffer buffer;
    buffer.SampleRate = sampleRate;
    buffer.Samples.assign(static_cast<std::size_t>(std::llround(length * sampleRate)), 0.0f);
    uint32_t seed = 0x9E3779B9u;
    for (const Layer& layer : layers)
        for (const Tone& tone : layer.Tones)
            RenderTone(layer, tone, seed += 0x6D2B79F5u, sampleRate, buffer.Samples);
    for (float& s : buffer.Samples)
        s = std::clamp(static_cast<float>(s * gain), -1.0f, 1.0f);
    return buffer;
}

std::vector<std::pair<std::string, SoundBuffer>> SynthesiseFile(const json& document,
                                                                const std::string& file) {
    const Reader r(document, file, "");
    r.Allow({"sample_rate", "sounds"});
    const int rate = static_cast<int>(r.Number("sample_rate", DEFAULT_SAMPLE_RATE, 8000, 96000));
    if (!r.Has("sounds") || !r["sounds"].is_object())
        throw DataError(file, "/sounds", "expected an object of sounds by name");
    if (r["sounds"].size() > MAX_SOUNDS)
        throw DataError(file, "/sounds",
                        "expected at most " + std::to_string(MAX_SOUNDS) + " sounds, found " +
                            std::to_string(r["sounds"].size()));
    std::vector<std::pair<std::string, SoundBuffer>> out;
    std::size_t samples = 0;
    for (const auto& [name, sound] : r["sounds"].items()) {
        out.emplace_back(name, Synthesise(sound, rate, file, JsonPointerChild("/sounds", name)));
        samples += out.back().second.Samples.size();
        if (samples > static_cast<std::size_t>(MAX_FILE_SECONDS * rate))
            throw DataError(file, JsonPointerChild("/sounds", name),
                            "the sounds up to this one last longer than " + std::to_string(MAX_FILE_SECONDS) +
                                " s together, the most one file may hold");
    }
    return out;
}

} // namespace platform
