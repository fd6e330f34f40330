#pragma once
// A headless engine for tests: fixed 1/60 s frames, an in-memory preference store, a log that
// keeps what it was told instead of printing it.
#include "platform/core/engine.h"
#include "platform/log/log.h"

#include <string>
#include <vector>

namespace testing_support {

class CapturedLog final : public platform::ILogSink {
public:
    struct Line {
        platform::LogLevel Level;
        std::string Text;
    };
    void Write(platform::LogLevel level, std::string_view text) override {
        Lines.push_back({level, std::string(text)});
    }
    std::size_t Count(platform::LogLevel level) const {
        std::size_t n = 0;
        for (auto& l : Lines)
            n += l.Level == level;
        return n;
    }
    std::vector<Line> Lines;
};

class HeadlessEngine {
public:
    explicit HeadlessEngine(platform::EngineConfig config = {}) : _engine(std::move(config)) {
        _engine.GetLog().SetConsole(nullptr, false);
        _engine.GetLog().AddSink(&Log);
    }
    ~HeadlessEngine() { _engine.GetLog().RemoveSink(&Log); }

    platform::Engine& operator*() { return _engine; }
    platform::Engine* operator->() { return &_engine; }
    platform::Engine& Get() { return _engine; }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            _engine.Step();
    }

    CapturedLog Log;

private:
    platform::Engine _engine;
};

} // namespace testing_support
