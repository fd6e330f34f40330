#pragma once
// Animator: named states and parameters that game code drives and the renderer turns into motion.
// A state has a length; the current state's normalised time advances while the animator is enabled
// (0 at its start, 1 at its end; looping states wrap, others hold at 1). Parameters are bools,
// floats, integers and triggers (a trigger stays set until reset or consumed by the renderer).
// An animator in UnscaledTime mode advances on real time, so it keeps playing while the game is
// paused (time scale 0).
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

template <> struct EnumNames<AnimatorUpdateMode> {
    static constexpr EnumName Names[] = {{"Normal", 0}, {"UnscaledTime", 1}};
};

struct AnimatorState {
    std::string Name;
    float Length = 1.0f; // seconds
    bool Loop = false;
    void Fields(FieldVisitor& v);
};

class Animator final : public Behaviour {
    SB_OBJECT(Animator)
public:
    static constexpr int LAYER_COUNT = 4;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Starts `state` on `layer` at `normalizedTime`; an unknown state is a warning and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    const std::string& CurrentState(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    // How many times Play started a state on this layer (renderers and tests watch it).
    int PlayCount(int layer = 0) const;
    bool HasState(std::string_view state) const;

    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { _ints[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name) { _bools["trigger:" + name] = true; }
    void ResetTrigger(const std::string& name) { _bools.erase("trigger:" + name); }
    bool GetTrigger(const std::string& name) const { return GetBool("trigger:" + name); }
    // Reads and clears a trigger.
    bool ConsumeTrigger(const std::string& name);

    std::vector<AnimatorState>& States() { return _states; }

private:
    struct Layer {
        std::string State;
        float Time = 0.0f;
        int Plays = 0;
    };
    const AnimatorState* Find(std::string_view name) const;
    Layer& LayerAt(int layer);
    const Layer& LayerAt(int layer) const;

    std::vector<AnimatorState> _states;
    std::string _defaultState;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    Layer _layers[LAYER_COUNT];
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
};

} // namespace platform
