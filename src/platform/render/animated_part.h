#pragma once
// AnimatedPart: procedural motion of one visual part (a wheel, an arm, a wing), driven by an
// animator's parameters. The part moves its own object only, relative to the pose it had at Start,
// in LateUpdate, on engine time (the animator's own clock when it runs unscaled), so the same frames
// always give the same pose. Parts compose by nesting: a pivot object swings, a child on it spins.
//
// The part is "on" while its parameter is: a true bool, a set trigger or a float above 0 (always on
// when no parameter is named). The motions:
//   Spin   turns about `_axis` (the object's own axes) at `_rate` turns a second while on; it stops
//          where it is when off (a wheel).
//   Bob    moves along `_axis` (the parent's axes) up to `_amount` units and back, `_rate` times a
//          second, while on (a swimmer).
//   Swing  turns back and forth about `_axis` up to `_amount` degrees, `_rate` times a second, while
//          on (arms and legs). `_phase` (a fraction of a cycle) sets parts apart: 0 and 0.5 alternate.
//   Spread the pose at Start is open; while off the part folds (turned `_amount` degrees about
//          `_axis`, its scale times `_foldedScale`), and it opens or folds at `_rate` a second (wings).
//   Hop    each time the parameter turns on, one arc along `_axis`, `_amount` high, lasting 1 / `_rate`
//          seconds, then back at rest (a hop up a ledge). A trigger starting a hop is consumed.
// `_speedParameter`, when named, is a float that scales the rate. Bob and Swing ease in and out of
// their motion, so a part never snaps back to rest.
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace platform {

enum class PartMotion { Spin = 0, Bob = 1, Swing = 2, Spread = 3, Hop = 4 };

template <> struct EnumNames<PartMotion> {
    static constexpr EnumName Names[] = {{"Spin", 0}, {"Bob", 1}, {"Swing", 2}, {"Spread", 3}, {"Hop", 4}};
};

class AnimatedPart final : public Behaviour {
    SB_OBJECT(AnimatedPart)
public:
    // How fast Bob and Swing ease in and out, in full motions a second.
    static constexpr float EASE_RATE = 6.0f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    // Back to the rest pose, so a part shown again starts from rest.
    void OnDisable() override;

    bool IsHopping() const { return _hop >= 0.0f; }

private:
    bool ParameterOn() const;
    float Speed() const;
    float DeltaTime() const;
    void Pose(float dt);

    Ref<Animator> _animator;
    std::string _parameter;
    std::string _speedParameter;
    PartMotion _motion = PartMotion::Spin;
    glm::vec3 _axis{0.0f, 1.0f, 0.0f};
    float _amount = 30.0f;
    float _rate = 1.0f;
    float _phase = 0.0f;
    glm::vec3 _foldedScale{1.0f};

    bool _hasRest = false;
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _restScale{1.0f};
    float _cycle = 0.0f;  // turns or cycles run, wrapped to [0, 1)
    float _weight = 0.0f; // 0 at rest (Spread: folded) to 1 in full motion (Spread: open)
    float _hop = -1.0f;   // progress of the hop under way, below 0 when none
    bool _wasOn = false;
};

} // namespace platform
