#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// The share of the way a one-pole smoother moves each sample to settle in about `seconds`.
double PerSample(double seconds, int rate) {
    return seconds > 0.0 ? 1.0 - std::exp(-1.0 / (seconds * rate)) : 1.0;
}

uint32_t VoiceId(std::size_t index, uint32_t generation) {
    return (generation << 8) | static_cast<uint32_t>(index + 1);
}

} // namespace

Mixer::Mixer(const MixSettings& settings) : _voices(VOICE_COUNT) {
    Configure(settings);
}

void Mixer::Configure(const MixSettings& settings) {
    _settings = settings;
    const int rate = settings.SampleRate;
    _fadeStep = static_cast<float>(1.0 / std::max(1.0, settings.FadeSeconds * rate));
    _smooth = static_cast<float>(PerSample(settings.SmoothSeconds, rate));
    // A second-order Butterworth high-pass: below the cut-off a phone's speaker plays nothing, and
    // what is there (DC included) only takes headroom from what it does play.
    const double w = 2.0 * std::numbers::pi * settings.HighPassHz / rate;
    const double alpha = std::sin(w) / std::numbers::sqrt2; // Q = 1/sqrt(2)
    const double cosw = std::cos(w), a0 = 1.0 + alpha;
    _highPass = {};
    _highPass.B0 = (1.0 + cosw) / 2.0 / a0;
    _highPass.B1 = -(1.0 + cosw) / a0;
    _highPass.B2 = _highPass.B0;
    _highPass.A1 = -2.0 * cosw / a0;
    _highPass.A2 = (1.0 - alpha) / a0;
    _attack = PerSample(settings.AttackSeconds, rate);
    _release = PerSample(settings.ReleaseSeconds, rate);
    _envelope = 0.0;
    _gain = FromDb(settings.GainDb + settings.MakeupDb);
    _ceiling = FromDb(settings.CeilingDb);
    _limiterRelease = PerSample(settings.LimiterReleaseSeconds, rate);
    _look = static_cast<std::size_t>(std::max(1.0, std::round(settings.LookaheadSeconds * rate)));
    _delay.assign(2 * _look, 0.0f);
    _heldRing.assign(_look + 1, 1.0f);
    _heldSum = double(_look + 1);
    _held = 1.0;
    _minIdx.assign(_look + 2, 0);
    _minGain.assign(_look + 2, 1.0f);
    _minHead = _minSize = 0;
    _at = _count = 0;
    _sum.clear();
}

uint32_t Mixer::Upload(const SoundBuffer& buffer) {
    if (buffer.Samples.empty() || buffer.SampleRate <= 0)
        return 0;
    _sounds.push_back({buffer.Samples, double(buffer.SampleRate)});
    return static_cast<uint32_t>(_sounds.size());
}

Mixer::Voice* Mixer::Find(uint32_t voice) {
    const uint32_t index = voice & 0xFFu;
    if (index == 0 || index > _voices.size())
        return nullptr;
    Voice& v = _voices[index - 1];
    return v.Buffer && !v.Stopping && VoiceId(index - 1, v.Generation) == voice ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(uint32_t voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

uint32_t Mixer::Start(uint32_t buffer, const VoiceSettings& s) {
    if (buffer == 0 || buffer > _sounds.size())
        return 0;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        Voice& v = _voices[i];
        if (v.Buffer)
            continue;
        const uint32_t generation = (v.Generation + 1) & 0xFFFFFFu;
        v = {};
        v.Generation = generation;
        v.Buffer = buffer;
        v.Gain = v.TargetGain = std::clamp(s.Gain, 0.0f, 1.0f);
        v.Pitch = v.TargetPitch = std::clamp(s.Pitch, 0.05f, 8.0f);
        v.Pan = v.TargetPan = std::clamp(s.Pan, -1.0f, 1.0f);
        v.Loop = s.Loop;
        return VoiceId(i, generation);
    }
    return 0;
}

void Mixer::Update(uint32_t voice, const VoiceSettings& s) {
    if (Voice* v = Find(voice)) {
        v->TargetGain = std::clamp(s.Gain, 0.0f, 1.0f);
        v->TargetPitch = std::clamp(s.Pitch, 0.05f, 8.0f);
        v->TargetPan = std::clamp(s.Pan, -1.0f, 1.0f);
        v->Loop = s.Loop;
    }
}

void Mixer::Stop(uint32_t voice) {
    if (Voice* v = Find(voice))
        v->Stopping = true;
}

bool Mixer::Playing(uint32_t voice) const {
    return Find(voice) != nullptr;
}

void Mixer::SetMasterGain(float gain) {
    _masterGain = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::MixVoice(Voice& v, std::size_t frames) {
    const Sound& sound = _sounds[v.Buffer - 1];
    const std::vector<float>& x = sound.Samples;
    const double length = double(x.size());
    const double rateStep = sound.Rate / _settings.SampleRate;
    const double edge = 1.0 / std::max(1.0, _settings.FadeSeconds * sound.Rate);
    // The pan glides once a block, its gains (equal power) in straight lines across it.
    const auto panGains = [](float pan, float& l, float& r) {
        const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        l = static_cast<float>(std::cos(angle));
        r = static_cast<float>(std::sin(angle));
    };
    float l0, r0, l1, r1;
    panGains(v.Pan, l0, r0);
    v.Pan += (v.TargetPan - v.Pan) * std::min(1.0f, _smooth * float(frames));
    panGains(v.Pan, l1, r1);
    const float dl = (l1 - l0) / float(frames), dr = (r1 - r0) / float(frames);
    float* out = _sum.data();
    for (std::size_t i = 0; i < frames; ++i) {
        v.Gain += (v.TargetGain - v.Gain) * _smooth;
        v.Pitch += (v.TargetPitch - v.Pitch) * _smooth;
        if (v.Stopping) {
            v.Fade -= _fadeStep;
            if (v.Fade <= 0.0f) {
                v.Buffer = 0;
                return;
            }
        } else if (v.Fade < 1.0f) {
            v.Fade = std::min(1.0f, v.Fade + _fadeStep);
        }
        const auto at = static_cast<std::size_t>(v.Position);
        const float frac = static_cast<float>(v.Position - double(at));
        const float a = x[at];
        const float b = at + 1 < x.size() ? x[at + 1] : (v.Loop ? x[0] : 0.0f);
        float s = (a + (b - a) * frac) * v.Gain * v.Fade;
        if (!v.Loop) // a sound that ends where it was cut fades there too
            s *= static_cast<float>(std::min(1.0, (length - v.Position) * edge));
        out[2 * i] += s * (l0 + dl * float(i));
        out[2 * i + 1] += s * (r0 + dr * float(i));
        v.Position += v.Pitch * rateStep;
        if (v.Position >= length) {
            if (!v.Loop) {
                v.Buffer = 0;
                return;
            }
            v.Position = std::fmod(v.Position, length);
        }
    }
}

void Mixer::RunBus(float* out, std::size_t frames) {
    const float* in = _sum.data();
    Biquad& hp = _highPass;
    const std::size_t window = _look + 1, ring = _minIdx.size();
    for (std::size_t i = 0; i < frames; ++i) {
        double y[2];
        for (int c = 0; c < 2; ++c) {
            const double x = in[2 * i + c];
            y[c] = hp.B0 * x + hp.B1 * hp.X1[c] + hp.B2 * hp.X2[c] - hp.A1 * hp.Y1[c] - hp.A2 * hp.Y2[c];
            if (std::abs(y[c]) < 1e-25) // a tail decaying in silence: no denormals, which are slow
                y[c] = 0.0;
            hp.X2[c] = hp.X1[c];
            hp.X1[c] = x;
            hp.Y2[c] = hp.Y1[c];
            hp.Y1[c] = y[c];
        }
        // The compressor follows the louder side's peaks; above the threshold it gives back only
        // a share of each decibel, set by the ratio.
        const double peak = std::max(std::abs(y[0]), std::abs(y[1]));
        _envelope += (peak - _envelope) * (peak > _envelope ? _attack : _release);
        double gain = _gain;
        if (_envelope > 1e-6) {
            const double over = 20.0 * std::log10(_envelope) - _settings.ThresholdDb;
            if (over > 0.0)
                gain *= FromDb(-over * (1.0 - 1.0 / _settings.Ratio));
        }
        _master += (_masterGain - _master) * _smooth;
        gain *= _master;
        const float l = static_cast<float>(y[0] * gain), r = static_cast<float>(y[1] * gain);

        // The look-ahead limiter. `needed` is the gain that keeps this frame under the ceiling; the
        // least needed over the window ahead, held and released slowly, then averaged over the
        // window: every gain so averaged is at most what the frame leaving the delay needs, so it
        // leaves under the ceiling, and the gain reaches it smoothly over the look-ahead.
        const float loudest = std::max(std::abs(l), std::abs(r));
        const float needed = loudest > _ceiling ? static_cast<float>(_ceiling / loudest) : 1.0f;
        const std::size_t n = _count++;
        while (_minSize && _minGain[(_minHead + _minSize - 1) % ring] >= needed)
            --_minSize;
        _minIdx[(_minHead + _minSize) % ring] = n;
        _minGain[(_minHead + _minSize) % ring] = needed;
        ++_minSize;
        while (_minIdx[_minHead] + window <= n) {
            _minHead = (_minHead + 1) % ring;
            --_minSize;
        }
        const double least = _minGain[_minHead];
        _held = std::min(least, _held + (1.0 - _held) * _limiterRelease);
        const std::size_t slot = n % window;
        _heldSum += _held - _heldRing[slot];
        _heldRing[slot] = static_cast<float>(_held);
        if (slot == 0) { // against the running sum's drift
            _heldSum = 0.0;
            for (float h : _heldRing)
                _heldSum += h;
        }
        const double limit = std::min(1.0, _heldSum / double(window));
        // The frame that leaves is the one that came `_look` frames ago.
        const std::size_t late = n % _look;
        const float leftOut = _delay[2 * late], rightOut = _delay[2 * late + 1];
        _delay[2 * late] = l;
        _delay[2 * late + 1] = r;
        const auto ceiling = static_cast<float>(_ceiling);
        out[2 * i] = std::clamp(static_cast<float>(leftOut * limit), -ceiling, ceiling);
        out[2 * i + 1] = std::clamp(static_cast<float>(rightOut * limit), -ceiling, ceiling);
    }
}

void Mixer::Render(float* out, std::size_t frames) {
    if (frames == 0)
        return;
    _sum.assign(2 * frames, 0.0f);
    for (Voice& v : _voices)
        if (v.Buffer)
            MixVoice(v, frames);
    RunBus(out, frames);
}

} // namespace platform
