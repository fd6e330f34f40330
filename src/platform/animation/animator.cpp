/*
 * Tracks, for each layer, the name of the current state and how far it has run. Play sets both,
 * Update moves the time on, and the getters report them for others to draw. States are looked up
 * by name on each use, so edits made through States take effect at the next lookup.
 */
#include "platform/animation/animator.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

void AnimatorState::Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Length", Length);
    v("Loop", Loop);
}

void Animator::Fields(FieldVisitor& v) {
    v("_states", _states);
    v("_defaultState", _defaultState);
    v("_updateMode", _updateMode);
}

void Animator::Awake() {
    // A state already started on layer 0 before Awake is kept; the default only fills an empty
    // layer.
    if (!_defaultState.empty() && _layers[0].State.empty())
        Play(_defaultState);
}

void Animator::Update() {
    const Clock& clock = GetEngine().Time();
    const float dt =
        _updateMode == AnimatorUpdateMode::UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    for (Layer& layer : _layers) {
        // A layer on which nothing was played has an empty name, normally finds no state and is
        // skipped.
        const AnimatorState* state = Find(layer.State);
        if (!state)
            continue;
        // The floor prevents a division by zero for a state of length 0. With Length 2 and a dt of
        // 0.5, the time moves on by 0.25.
        const float length = std::max(state->Length, 1e-4f);
        layer.Time += dt / length;
        // Dropping the whole part keeps the overshoot, so 1.15 becomes 0.15 and the loop does not
        // lose time.
        if (state->Loop)
            layer.Time -= static_cast<float>(static_cast<int>(layer.Time));
        else
            layer.Time = std::min(layer.Time, 1.0f);
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Checked before the layer, so an unknown state only warns even with a bad layer number, while
    // a known state on a bad layer throws. Playing the current state again restarts it and counts
    // as another play.
    if (!Find(state)) {
        GetEngine().GetLog().Warning("Animator on '" + Owner().Name() + "': no state named '" +
                                     std::string(state) + "'");
        return;
    }
    Layer& l = LayerAt(layer);
    l.State = std::string(state);
    l.Time = std::clamp(normalizedTime, 0.0f, 1.0f);
    ++l.Plays;
}

const std::string& Animator::CurrentState(int layer) const {
    return LayerAt(layer).State;
}

float Animator::NormalizedTime(int layer) const {
    return LayerAt(layer).Time;
}

int Animator::PlayCount(int layer) const {
    return LayerAt(layer).Plays;
}

bool Animator::HasState(std::string_view state) const {
    return Find(state) != nullptr;
}

bool Animator::GetBool(const std::string& name) const {
    // Triggers share this map under a "trigger:" prefix. A name that was never set reads as false.
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = _ints.find(name);
    return it == _ints.end() ? 0 : it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    const bool was = GetTrigger(name);
    ResetTrigger(name);
    return was;
}

// With duplicate names the first state wins. The pointer refers into _states, so it must not be
// kept across changes to that vector.
const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& s : _states)
        if (s.Name == name)
            return &s;
    return nullptr;
}

Animator::Layer& Animator::LayerAt(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT)
        throw std::out_of_range("animator layer " + std::to_string(layer) + " is not in 0.." +
                                std::to_string(LAYER_COUNT - 1));
    return _layers[layer];
}

const Animator::Layer& Animator::LayerAt(int layer) const {
    // The other overload only checks the range and returns a reference, so the cast shares that
    // check and changes nothing.
    return const_cast<Animator*>(this)->LayerAt(layer);
}

} // namespace platform
