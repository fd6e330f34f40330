#pragma once
// FPSLocker: fixes the frame rate once at start (vertical sync off, the target frame rate on), then
// removes itself.
#include "platform/core/behaviour.h"

namespace Modules::App {

class FPSLocker final : public platform::Behaviour {
    SB_OBJECT(FPSLocker)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

private:
    int32_t _targetFPS = 60;
    bool _lockInEditor = true; // kept for the data files; the game has no editor mode
};

} // namespace Modules::App
