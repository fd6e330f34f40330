#pragma once
// Tweens: small animations of a transform over time, advanced by the engine once a frame after the
// routines (scaled game time unless asked otherwise). A tween ends with its transform's object.
#include "platform/core/scene_object.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

enum class Ease { Linear, OutQuad, OutBack };

struct TweenOptions {
    Ease Easing = Ease::OutQuad;
    bool UnscaledTime = false;
};

class Tweens {
public:
    // Sets the local scale to `from` at once, then moves it to `to` over `duration` seconds (at once
    // when duration <= 0). It replaces a scale tween the transform already has, so restarting a pop
    // starts it afresh. Returns an id for IsRunning.
    uint64_t Scale(Transform& target, const glm::vec3& from, const glm::vec3& to, float duration,
                   TweenOptions options = {});
    // Stops every tween of `target`: left where it is, or put at its end value with `complete`.
    void Kill(Transform& target, bool complete = false);
    bool IsRunning(uint64_t id) const;
    std::size_t RunningCount() const { return _tweens.size(); }
    // The engine calls BeginFrame at the start of each frame and Advance after the routines. A tween
    // started during a frame (by a press or an Update) is not moved in that frame, so it runs its
    // whole duration from the next frame on, as a routine waiting that long would.
    void BeginFrame() {
        for (Tween& tween : _tweens)
            tween.Fresh = false;
    }
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    struct Tween {
        uint64_t Id;
        TransformRef Target;
        glm::vec3 From, To;
        float Duration;
        double Elapsed;
        TweenOptions Options;
        bool Fresh = true; // started during this frame: it shows `From` until the next frame
    };
    std::vector<Tween> _tweens;
    uint64_t _nextId = 1;
};

} // namespace platform
