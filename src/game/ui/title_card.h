#pragma once
// TitleCard: the game's name and a loading mark, drawn over everything from the very first frame
// until the game has its first screen to show, so the launch never shows an empty picture. In the
// start scene it stays until that scene goes; in the game scene it takes itself away once a
// screen of the main layer is shown (the level is ready). The loading mark's dots light in turn,
// on the real clock, so they keep going whatever the game's time does.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/ui/image.h"

#include <vector>

namespace Modules::CT::UI {

class TitleCard final : public platform::Behaviour {
    SB_OBJECT(TitleCard)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_dots", _dots);
        v("_dotPeriod", _dotPeriod);
    }
    void Update() override;

private:
    bool GameScreenShown();

    std::vector<platform::Ref<platform::Image>> _dots;
    float _dotPeriod = 0.9f; // seconds for the light to pass along all the dots
};

} // namespace Modules::CT::UI
