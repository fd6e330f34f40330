/*
 * Writes the prefix and level number into the text when asked, directly or by method name.
 */
#include "game/ui/current_level_panel.h"

#include "flow/progress/progression_info.h"

namespace Modules::CT::UI {

void CurrentLevelPanel::UpdateView() {
    // CurrentLevel counts from 0, so 4 is shown as 5; widening first keeps the addition from
    // overflowing.
    if (platform::Text* text = _view.Get())
        text->SetValue(_levelPrefix +
                       std::to_string(int64_t{PlayerLevel::ProgressionInfo::CurrentLevel} + 1));
}

bool CurrentLevelPanel::CallMethod(std::string_view method) {
    if (method != "UpdateView")
        return false;
    UpdateView();
    return true;
}

} // namespace Modules::CT::UI
