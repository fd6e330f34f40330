#pragma once
// AnimatedLevelLoadingView: appears and disappears by playing animator states, with an optional
// progress bar. It counts as shown at start, so the first Show only activates it and resets the bar.
#include "levels/loading/level_loading_view.h"
#include "platform/animation/animator.h"
#include "platform/ui/slider.h"

#include <string>

namespace Modules::LevelSpawner {

class AnimatedLevelLoadingView final : public LevelLoadingView {
    SB_OBJECT(AnimatedLevelLoadingView)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Show() override;
    void Hide() override;
    void RecordProgress(float progress) override;
    void Enable();
    void Disable();

    bool IsShown() const { return _shown; }
    void Configure(platform::Animator* animator, platform::Slider* progress, bool hasProgressView) {
        _animator = animator;
        _progress = progress;
        _hasProgressView = hasProgressView;
    }

private:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Slider> _progress;
    bool _hasProgressView = false;
    std::string _showCode = "Show";
    std::string _hideCode = "Hide";
    bool _shown = true;
};

} // namespace Modules::LevelSpawner
