#pragma once
// CameraBrain: on the render camera's object, it puts that object where the live virtual camera
// (CameraRegistry::Live) stands, every LateUpdate, after the game has moved the targets.
//
// When the live camera changes, the brain blends: over `_blendTime` seconds it moves from where the
// render camera was at the change to the new live camera (which may itself be moving), eased at
// both ends (`_blendStyle`). A change during a blend starts a new one from the pose reached. The
// first live camera a brain ever sees is a cut: there is nothing to blend from. With no live
// camera the render camera stays where it is. Time is the scaled frame time unless
// `_ignoreTimeScale`, so a paused game holds the camera still.
#include "platform/camera/camera_pose.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace platform {

class VirtualCamera;

enum class BlendStyle : int { Cut = 0, EaseInOut = 1, Linear = 2 };

template <> struct EnumNames<BlendStyle> {
    static constexpr EnumName Names[] = {{"Cut", 0}, {"EaseInOut", 1}, {"Linear", 2}};
};

class CameraBrain final : public Behaviour {
    SB_OBJECT(CameraBrain)
public:
    void Fields(FieldVisitor& v) override;

    float BlendTime() const { return _blendTime; }
    void SetBlendTime(float seconds) { _blendTime = seconds; }
    BlendStyle GetBlendStyle() const { return _blendStyle; }
    void SetBlendStyle(BlendStyle style) { _blendStyle = style; }
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    // The virtual camera shown (or blended toward) since the last LateUpdate; nullptr before any.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }

    void LateUpdate() override;

private:
    float _blendTime = 1.0f;
    BlendStyle _blendStyle = BlendStyle::EaseInOut;
    bool _ignoreTimeScale = false;

    Ref<VirtualCamera> _live;
    bool _hadLive = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    CameraPose _blendFrom;
};

} // namespace platform
