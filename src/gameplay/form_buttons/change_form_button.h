#pragma once
// The on-screen form buttons: one per terrain kind of the level, the current form's marked.
// A press posts a ChangeFormButtonDown at once, on touch-down.
#include "ecs/world_ref.h"
#include "gameplay/components/terrain_type.h"
#include "gameplay/form_buttons/change_form_buttons_config.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"
#include "ui/entities/refusal_shake.h"

#include <vector>

namespace Modules::CT {

class ChangeFormButton final : public UICoreECS::AUIEntity {
    SB_OBJECT(ChangeFormButton)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Init(ecs::World& world, ecs::Entity) override { _world = &world; }
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData&) override;
    void Setup(Modules::CT::TerrainType terrainType, const std::string& icon, const std::string& back);
    void SelectForm();
    void UnselectForm();
    // The pulsing pointer over the button: where to press now.
    void ShowHint(bool shown);
    bool HintShown() const;
    // A short sideways shake: the press was refused.
    void Shake() { _shake.Start(); }
    bool Shaking() const { return _shake.Active(); }
    // Moves the hint's pulse and the shake on by `deltaTime`; `time` sets the pulse's phase.
    void Animate(float time, float deltaTime, bool calm = false);

    platform::Ref<platform::Image> IconImage;
    platform::Ref<platform::Image> BackImage;
    platform::Ref<platform::Image> SecondBackImage;
    platform::Ref<platform::SceneObject> FormSelectedGO;
    platform::Ref<platform::SceneObject> HintGO; // optional
    platform::Ref<platform::Text> KeyText;       // optional: the number key of the button's form
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
    UICoreECS::RefusalShake _shake;
};

class ChangeFormButtonManager final : public UICoreECS::AUIEntity {
    SB_OBJECT(ChangeFormButtonManager)
public:
    void Fields(platform::FieldVisitor& v) override { v("_buttons", _buttons); }
    void Init(ecs::World& world, ecs::Entity screen) override;
    void SetData(const std::vector<ChangeFormButtonData>& buttonsData) { _buttonsData = buttonsData; }
    void SetupButtons(const std::vector<int>& terrainTypes);
    void SetCurrentForm(Modules::CT::TerrainType terrainType);
    std::vector<platform::Ref<ChangeFormButton>>& Buttons() { return _buttons; }

private:
    std::vector<platform::Ref<ChangeFormButton>> _buttons;
    std::vector<ChangeFormButtonData> _buttonsData;
};

// On the entity of the screen that holds a manager.
struct ChangeFormButtonManagerView {
    platform::Ref<ChangeFormButtonManager> View;
    int32_t LastLevelSetup = -1; // level number of the last layout; -1 = never
    bool DataSet = false;
    Modules::CT::TerrainType LastFormSelected = Modules::CT::TerrainType::Running;
};

} // namespace Modules::CT
