#pragma once
// AnimatorScreenSwitch: plays a show (or hide) state on its animator, waits for it, leaves the
// animator on the state's last pose and disabled, then hands on; the wait is in real time when the
// animator runs on real time. With _hideAnim off, hiding hands on at once and leaves the animator
// alone. Stopping a running step disables the animator where it stands.
#include "platform/animation/animator.h"
#include "ui/switchers/timed_screen_switcher.h"

#include <string>

namespace Modules::UICoreECS {

class AnimatorScreenSwitch final : public ATimedScreenSwitcher {
    SB_OBJECT(AnimatorScreenSwitch)
public:
    using ATimedScreenSwitcher::Hide;
    void Fields(platform::FieldVisitor& v) override;
    void Hide(int current) override;
    void StopChain() override;

    struct Settings {
        std::string ShowState;
        std::string HideState;
        float AnimTime = 0.0f;
        float HideTime = 0.0f;
        bool HideAnim = false;
    };
    void Configure(platform::Animator* anim, const Settings& settings);

private:
    platform::Routine RunStep(bool showing) override;

    platform::Ref<platform::Animator> _anim;
    std::string _showAnimKeyword;
    std::string _hideAnimKeyword;
    float _animTime = 0.0f;
    float _hideTime = 0.0f;
    bool _hideAnim = false;
};

} // namespace Modules::UICoreECS
