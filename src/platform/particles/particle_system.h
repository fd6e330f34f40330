#pragma once
// ParticleSystem: an effect that plays for its duration (or until stopped when looping). The
// simulation itself is the renderer's business; the engine keeps what game code can ask: play,
// stop, is it playing, how often it was played.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace platform {

class ParticleSystem final : public Behaviour {
    SB_OBJECT(ParticleSystem)
public:
    void Fields(FieldVisitor& v) override {
        v("_duration", _duration);
        v("_looping", _looping);
        v("_playOnAwake", _playOnAwake);
        v("_kind", _kind);
    }
    void Awake() override {
        if (_playOnAwake)
            Play();
    }
    void Update() override;

    // Starts again from the beginning.
    void Play();
    // Stops emitting (the renderer lets live particles fade).
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    int PlayCount() const { return _plays; }
    // Seconds since the last Play.
    float Age() const { return _age; }
    float Duration() const { return _duration; }
    bool Looping() const { return _looping; }
    // What the renderer draws for it ("puff", "trail", "debris", "confetti", ...).
    const std::string& Kind() const { return _kind; }

private:
    float _duration = 1.0f;
    bool _looping = false;
    bool _playOnAwake = false;
    std::string _kind = "puff";
    bool _playing = false;
    int _plays = 0;
    float _age = 0.0f;
};

} // namespace platform
