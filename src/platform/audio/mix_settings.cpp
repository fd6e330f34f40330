#include "platform/audio/mix_settings.h"

#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace platform {

namespace {

using nlohmann::json;

// One object of the mix file: unknown keys are refused, so a misspelt field is an error and not a
// silent default.
class Section {
public:
    Section(const json& parent, const char* key, const std::string& file, const std::string& pointer,
            std::initializer_list<std::string_view> keys)
        : _file(file), _pointer(key ? JsonPointerChild(pointer, key) : pointer) {
        static const json empty = json::object();
        _value = key ? (parent.contains(key) ? &parent[key] : &empty) : &parent;
        if (!_value->is_object())
            throw DataError(_file, _pointer, "expected an object, found " + DescribeJson(*_value));
        for (const auto& [name, v] : _value->items())
            if (std::find(keys.begin(), keys.end(), name) == keys.end())
                throw DataError(_file, JsonPointerChild(_pointer, name), "unknown field");
    }
    void Read(const char* key, double& into, double min, double max) const {
        if (!_value->contains(key))
            return;
        const json& v = (*_value)[key];
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
            char range[64];
            std::snprintf(range, sizeof range, "%g to %g", min, max);
            throw DataError(_file, JsonPointerChild(_pointer, key),
                            std::string("expected a number from ") + range + ", found " + DescribeJson(v));
        }
        into = v.get<double>();
    }
    void Read(const char* key, int& into, int min, int max) const {
        double v = into;
        Read(key, v, min, max);
        if (v != static_cast<int>(v))
            throw DataError(_file, JsonPointerChild(_pointer, key), "expected a whole number");
        into = static_cast<int>(v);
    }
    const json& Value() const { return *_value; }
    const std::string& Pointer() const { return _pointer; }

private:
    const std::string& _file;
    std::string _pointer;
    const json* _value = nullptr;
};

} // namespace

MixSettings ReadMixSettings(const json& document, const std::string& file) {
    MixSettings s;
    const Section top(document, nullptr, file, "", {"sample_rate", "stream", "voices", "master"});
    top.Read("sample_rate", s.SampleRate, 8000, 96000);
    const Section stream(document, "stream", file, "", {"block_frames", "blocks"});
    stream.Read("block_frames", s.BlockFrames, 64, 8192);
    stream.Read("blocks", s.Blocks, 2, 16);
    const Section voices(document, "voices", file, "", {"fade_seconds", "smooth_seconds"});
    voices.Read("fade_seconds", s.FadeSeconds, 0.0005, 0.1);
    voices.Read("smooth_seconds", s.SmoothSeconds, 0.0, 1.0);
    const Section master(document, "master", file, "", {"gain_db", "high_pass_hz", "compressor", "limiter"});
    master.Read("gain_db", s.GainDb, -60.0, 24.0);
    master.Read("high_pass_hz", s.HighPassHz, 5.0, 400.0);
    const Section comp(master.Value(), "compressor", file, master.Pointer(),
                       {"threshold_db", "ratio", "attack_seconds", "release_seconds", "makeup_db"});
    comp.Read("threshold_db", s.ThresholdDb, -60.0, 0.0);
    comp.Read("ratio", s.Ratio, 1.0, 20.0);
    comp.Read("attack_seconds", s.AttackSeconds, 0.0001, 1.0);
    comp.Read("release_seconds", s.ReleaseSeconds, 0.001, 5.0);
    comp.Read("makeup_db", s.MakeupDb, 0.0, 24.0);
    const Section limiter(master.Value(), "limiter", file, master.Pointer(),
                          {"ceiling_db", "lookahead_seconds", "release_seconds"});
    limiter.Read("ceiling_db", s.CeilingDb, -24.0, 0.0);
    limiter.Read("lookahead_seconds", s.LookaheadSeconds, 0.0005, 0.02);
    limiter.Read("release_seconds", s.LimiterReleaseSeconds, 0.005, 2.0);
    return s;
}

} // namespace platform
