/*
 * Turns the loading-view calls into animator states and slider values. Each Show activates the
 * owner and zeroes the bar, but plays its animation only when _shown is false; Hide clears that
 * flag. Hide leaves the owner active, and Disable is what deactivates it.
 */
#include "levels/loading/animated_level_loading_view.h"

#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

namespace Modules::LevelSpawner {

void AnimatedLevelLoadingView::Fields(platform::FieldVisitor& v) {
    v("_animator", _animator);
    v("_progress", _progress);
    v("_hasProgressView", _hasProgressView);
    v("_showCode", _showCode);
    v("_hideCode", _hideCode);
    v("_shown", _shown);
}

void AnimatedLevelLoadingView::Show() {
    Enable();
    if (_shown)
        return;
    if (_animator)
        _animator->Play(_showCode, 0, 0.0f);
    _shown = true;
}

void AnimatedLevelLoadingView::Hide() {
    // _shown is not tested here, so a second Hide plays the state again from its start.
    if (_animator)
        _animator->Play(_hideCode, 0, 0.0f);
    _shown = false;
}

void AnimatedLevelLoadingView::RecordProgress(float progress) {
    if (_hasProgressView && _progress)
        _progress->SetValue(progress);
}

void AnimatedLevelLoadingView::Enable() {
    Owner().SetActive(true);
    if (_hasProgressView && _progress)
        _progress->SetValue(0.0f);
}

void AnimatedLevelLoadingView::Disable() {
    Owner().SetActive(false);
}

} // namespace Modules::LevelSpawner
