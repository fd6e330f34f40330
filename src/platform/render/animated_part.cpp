/*
 * Moves one object's local transform by composing a motion offset onto the rest pose that Start
 * captures. Each LateUpdate picks a time step, reads the animator's parameters and writes the pose
 * for the chosen motion. Progress lives in _cycle, _weight and _hop between frames, while the pose
 * itself is recomputed from rest, so rounding errors do not build up in the transform. OnDisable
 * clears that progress and restores rest.
 */
#include "platform/render/animated_part.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

// std::floor rounds down, so a negative rate wraps too: -0.25 becomes 0.75.
float Wrap(float turns) {
    return turns - std::floor(turns);
}

// The min and max stop at the target, so a long frame cannot overshoot it.
float EaseToward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

glm::vec3 Direction(const glm::vec3& axis) {
    const float length = glm::length(axis);
    return length > 1e-6f ? axis / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

} // namespace

void AnimatedPart::Fields(FieldVisitor& v) {
    v("_animator", _animator);
    v("_parameter", _parameter);
    v("_speedParameter", _speedParameter);
    v("_motion", _motion);
    v("_axis", _axis);
    v("_amount", _amount);
    v("_rate", _rate);
    v("_phase", _phase);
    v("_foldedScale", _foldedScale);
}

void AnimatedPart::Start() {
    const Transform& t = GetTransform();
    _restPosition = t.LocalPosition();
    _restRotation = t.LocalRotation();
    _restScale = t.LocalScale();
    _hasRest = true;
}

void AnimatedPart::OnDisable() {
    _cycle = 0.0f;
    _weight = 0.0f;
    _hop = -1.0f;
    _wasOn = false;
    // Before Start there is no captured pose, and writing the defaults would send the object to
    // its parent's origin.
    if (!_hasRest)
        return;
    Transform& t = GetTransform();
    t.SetLocalPosition(_restPosition);
    t.SetLocalRotation(_restRotation);
    t.SetLocalScale(_restScale);
}

bool AnimatedPart::ParameterOn() const {
    if (_parameter.empty())
        return true;
    const Animator* animator = _animator.Get();
    if (!animator)
        return false;
    return animator->GetBool(_parameter) || animator->GetTrigger(_parameter) ||
           animator->GetFloat(_parameter) > 0.0f;
}

float AnimatedPart::Speed() const {
    if (_speedParameter.empty())
        return 1.0f;
    const Animator* animator = _animator.Get();
    return animator ? animator->GetFloat(_speedParameter) : 0.0f;
}

float AnimatedPart::DeltaTime() const {
    const Clock& clock = GetEngine().Time();
    const Animator* animator = _animator.Get();
    return animator && animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? clock.UnscaledDeltaTime()
                                                                                  : clock.DeltaTime();
}

void AnimatedPart::LateUpdate() {
    Pose(DeltaTime());
}

void AnimatedPart::Pose(float dt) {
    const bool on = ParameterOn();
    const float rate = _rate * Speed();
    const glm::vec3 axis = Direction(_axis);
    Transform& t = GetTransform();
    switch (_motion) {
    case PartMotion::Spin:
        if (on)
            _cycle = Wrap(_cycle + dt * rate);
        t.SetLocalRotation(_restRotation * glm::angleAxis(glm::two_pi<float>() * _cycle, axis));
        break;
    case PartMotion::Bob:
    case PartMotion::Swing: {
        _weight = EaseToward(_weight, on ? 1.0f : 0.0f, dt * EASE_RATE);
        if (_weight > 0.0f)
            _cycle = Wrap(_cycle + dt * rate);
        else
            _cycle = 0.0f; // at rest: the next start begins a fresh cycle
        // Scaling by the weight lets a part with phase 0.25, whose sine starts at 1, still leave
        // rest gradually.
        const float wave = _weight * std::sin(glm::two_pi<float>() * (_cycle + _phase));
        if (_motion == PartMotion::Bob)
            t.SetLocalPosition(_restPosition + axis * (_amount * wave));
        else
            t.SetLocalRotation(_restRotation * glm::angleAxis(glm::radians(_amount) * wave, axis));
        break;
    }
    case PartMotion::Spread: {
        // A negative rate is held at 0, since a negative step would push the weight away from its
        // target.
        _weight = EaseToward(_weight, on ? 1.0f : 0.0f, dt * std::max(rate, 0.0f));
        // Smoothstep: weight 0.25 gives 0.156 open, so the part starts and ends its move slowly.
        const float open = _weight * _weight * (3.0f - 2.0f * _weight);
        t.SetLocalRotation(_restRotation * glm::angleAxis(glm::radians(_amount) * (1.0f - open), axis));
        t.SetLocalScale(_restScale * glm::mix(_foldedScale, glm::vec3(1.0f), open));
        break;
    }
    case PartMotion::Hop: {
        // Only a change from off to on starts a hop, so a held bool hops once; turning on again
        // mid-hop restarts the arc.
        if (on && !_wasOn) {
            _hop = 0.0f;
            if (Animator* animator = _animator.Get(); animator && !_parameter.empty())
                animator->ResetTrigger(_parameter);
        }
        // The arc is a parabola: progress 0.25 lifts 0.75 of the height, 0.5 all of it.
        float lift = 0.0f;
        if (_hop >= 0.0f) {
            _hop += dt * rate;
            if (_hop >= 1.0f)
                _hop = -1.0f;
            else
                lift = 4.0f * _hop * (1.0f - _hop);
        }
        t.SetLocalPosition(_restPosition + axis * (_amount * lift));
        break;
    }
    }
    _wasOn = on;
}

} // namespace platform
