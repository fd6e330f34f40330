#pragma once
// ProgressionInfoSaveDataLoader: loads the level progress record when its object is created, then
// removes itself, its object, or nothing.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace Modules::PlayerLevel {

enum class AfterLoadAction { RemoveComponent = 0, RemoveSceneObject = 1, DoNothing = 2 };

class ProgressionInfoSaveDataLoader final : public platform::Behaviour {
    SB_OBJECT(ProgressionInfoSaveDataLoader)
public:
    void Fields(platform::FieldVisitor& v) override { v("_afterLoad", _afterLoad); }
    void Awake() override;
    void SetAfterLoad(AfterLoadAction action) { _afterLoad = action; }

private:
    AfterLoadAction _afterLoad = AfterLoadAction::RemoveComponent;
};

} // namespace Modules::PlayerLevel

template <> struct platform::EnumNames<Modules::PlayerLevel::AfterLoadAction> {
    static constexpr EnumName Names[] = {{"RemoveComponent", 0}, {"RemoveSceneObject", 1}, {"DoNothing", 2}};
};
