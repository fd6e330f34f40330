#pragma once
// A capture of the game's sound: OpenAL's file-writing driver (ALSOFT_DRIVERS=wave) writes the
// output to a WAV file instead of a sound card, from the device's opening to its closing. The
// library reads where to write when it first starts, so one capture a test program.
#include "common/temp_dir.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ebur128.h>
#include <fstream>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// The samples of a 16-bit or 32-bit float PCM WAV file, channels interleaved, scaled to -1..1.
struct Wave {
    int Rate = 0, Channels = 0;
    std::vector<float> Samples;

    static Wave Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Wave w;
        int bits = 0, format = 0;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &bytes[at + 4], 4);
            const std::string id = bytes.substr(at, 4);
            const char* body = &bytes[at + 8];
            if (id == "fmt ") {
                uint16_t f = 0, c = 0, b = 0;
                uint32_t r = 0;
                std::memcpy(&f, body, 2);
                std::memcpy(&c, body + 2, 2);
                std::memcpy(&r, body + 4, 4);
                std::memcpy(&b, body + 14, 2);
                format = f == 0xFFFE ? (b == 32 ? 3 : 1) : f; // an extensible header: float if 32 bits
                w.Channels = c;
                w.Rate = static_cast<int>(r);
                bits = b;
            } else if (id == "data") {
                const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / (bits / 8);
                for (std::size_t i = 0; i < n; ++i) {
                    if (bits == 16) {
                        int16_t s = 0;
                        std::memcpy(&s, body + 2 * i, 2);
                        w.Samples.push_back(s / 32768.0f);
                    } else if (bits == 32 && format == 3) {
                        float s = 0;
                        std::memcpy(&s, body + 4 * i, 4);
                        w.Samples.push_back(s);
                    }
                }
            }
            at += 8 + size + (size & 1);
        }
        return w;
    }
    // The loudest sample between two times in seconds.
    float Peak(double from, double to) const {
        float peak = 0.0f;
        const auto first = static_cast<std::size_t>(from * Rate) * Channels;
        const auto last = std::min(Samples.size(), static_cast<std::size_t>(to * Rate) * Channels);
        for (std::size_t i = first; i < last; ++i)
            peak = std::max(peak, std::abs(Samples[i]));
        return peak;
    }
    double Seconds() const { return Rate && Channels ? double(Samples.size()) / Rate / Channels : 0.0; }
    std::vector<float> Between(double from, double to) const {
        const auto first = std::min(Samples.size(), static_cast<std::size_t>(from * Rate) * Channels);
        const auto last = std::min(Samples.size(), static_cast<std::size_t>(to * Rate) * Channels);
        return {Samples.begin() + static_cast<std::ptrdiff_t>(first),
                Samples.begin() + static_cast<std::ptrdiff_t>(last)};
    }
};

// The ALSOFT_DRIVERS=wave driver writes the output to this file from the device's opening.
struct WaveCapture {
    TempDir dir;
    std::string wav = (dir.Path() / "capture.wav").string();
    WaveCapture() {
        const std::string conf = dir.Write("alsoft.conf", "[wave]\nfile = " + wav + "\n");
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
};

// What a stretch of a capture measures: the integrated loudness (LUFS), the loudest sample, the
// mean of each channel (a DC offset), and the share of the energy below 150 Hz (4th-order low-pass),
// which a phone's speaker does not play.
struct Measure {
    double Lufs = 0.0, PeakDb = 0.0, Dc = 0.0, LowShare = 0.0;

    static Measure Of(const std::vector<float>& stereo, int rate) {
        Measure m;
        const std::size_t frames = stereo.size() / 2;
        ebur128_state* state = ebur128_init(2, static_cast<unsigned long>(rate), EBUR128_MODE_I);
        ebur128_add_frames_float(state, stereo.data(), frames);
        ebur128_loudness_global(state, &m.Lufs);
        ebur128_destroy(&state);
        double peak = 0.0, sum[2] = {0, 0};
        for (std::size_t i = 0; i < stereo.size(); ++i) {
            peak = std::max(peak, double(std::abs(stereo[i])));
            sum[i % 2] += stereo[i];
        }
        m.PeakDb = 20.0 * std::log10(std::max(peak, 1e-9));
        m.Dc = std::max(std::abs(sum[0]), std::abs(sum[1])) / double(std::max<std::size_t>(frames, 1));
        // Two Butterworth sections at 150 Hz on the mid channel.
        const double w = 2.0 * std::numbers::pi * 150.0 / rate, alpha = std::sin(w) / std::numbers::sqrt2;
        const double a0 = 1.0 + alpha, b0 = (1.0 - std::cos(w)) / 2.0 / a0, b1 = 2.0 * b0;
        const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
        double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {}, low = 0.0, all = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            double x = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]);
            all += x * x;
            for (int k = 0; k < 2; ++k) {
                const double y = b0 * x + b1 * x1[k] + b0 * x2[k] - a1 * y1[k] - a2 * y2[k];
                x2[k] = x1[k], x1[k] = x, y2[k] = y1[k], y1[k] = y;
                x = y;
            }
            low += x * x;
        }
        m.LowShare = all > 0.0 ? low / all : 0.0;
        return m;
    }
};

inline std::string Describe(const Measure& m) {
    char text[128];
    std::snprintf(text, sizeof text, "%.1f LUFS, peak %.2f dBFS, DC %.4f, below 150 Hz %.0f %%", m.Lufs,
                  m.PeakDb, m.Dc, 100.0 * m.LowShare);
    return text;
}

inline std::ostream& operator<<(std::ostream& out, const Measure& m) {
    return out << Describe(m);
}

} // namespace testing_support
