/*
 * Keeps the running scale tweens in one list and plays them by writing each target's local scale.
 * Advance steps the list and drops entries that are finished or whose target is gone; a new entry
 * is passed over until BeginFrame clears its Fresh flag.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

// Frame times arrive as floats: sixty frames of 1/60 s must end a one-second tween, not sixty-one.
constexpr double END_TOLERANCE = 1e-6;

float Eased(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
        const float c = 1.70158f;
        const float u = t - 1.0f;
        return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    }
    }
    return t;
}

} // namespace

uint64_t Tweens::Scale(Transform& target, const glm::vec3& from, const glm::vec3& to, float duration,
                       TweenOptions options) {
    const uint64_t id = _nextId++;
    // One scale at a time: an older tween left running would fight this one and could outlast it.
    std::erase_if(_tweens, [&](const Tween& tween) { return tween.Target.Get() == &target; });
    // Nothing is queued here, so IsRunning is false for the returned id at once.
    if (duration <= 0.0f) {
        target.SetLocalScale(to);
        return id;
    }
    target.SetLocalScale(from);
    _tweens.push_back({id, TransformRef(target), from, to, duration, 0.0, options, true});
    return id;
}

void Tweens::Kill(Transform& target, bool complete) {
    std::erase_if(_tweens, [&](const Tween& tween) {
        if (tween.Target.Get() != &target)
            return false;
        if (complete)
            target.SetLocalScale(tween.To);
        return true;
    });
}

bool Tweens::IsRunning(uint64_t id) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.Id == id; });
}

void Tweens::Advance(float deltaTime, float unscaledDeltaTime) {
    std::erase_if(_tweens, [&](Tween& tween) {
        Transform* target = tween.Target.Get();
        if (!target)
            return true;
        if (tween.Fresh)
            return false;
        tween.Elapsed += tween.Options.UnscaledTime ? unscaledDeltaTime : deltaTime;
        const bool done = tween.Elapsed >= tween.Duration - END_TOLERANCE;
        // Pinned to 1 on the last step, so a frame that runs past the end does not carry the scale
        // beyond `To`.
        const float t = done ? 1.0f : static_cast<float>(tween.Elapsed / tween.Duration);
        target->SetLocalScale(tween.From + (tween.To - tween.From) * Eased(tween.Options.Easing, t));
        return done;
    });
}

} // namespace platform
