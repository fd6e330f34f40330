#pragma once
// CurrentLevelPanel: shows the level the player is on, counted from 1, after a prefix of the data's
// choosing (the prefix carries its own spacing). It refreshes when told, through "UpdateView" in
// wired events (a screen's show event, typically).
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/ui/text.h"

#include <string>

namespace Modules::CT::UI {

class CurrentLevelPanel final : public platform::Behaviour {
    SB_OBJECT(CurrentLevelPanel)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_view", _view);
        v("_levelPrefix", _levelPrefix);
    }
    void UpdateView();
    bool CallMethod(std::string_view method) override;

private:
    platform::Ref<platform::Text> _view;
    std::string _levelPrefix;
};

} // namespace Modules::CT::UI
