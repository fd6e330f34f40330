#include "gameplay/form_buttons/change_form_button.h"

#include "gameplay/controls/change_form_button_down.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Modules::CT {

void ChangeFormButton::Fields(platform::FieldVisitor& v) {
    v("IconImage", IconImage);
    v("BackImage", BackImage);
    v("SecondBackImage", SecondBackImage);
    v("FormSelectedGO", FormSelectedGO);
    v("HintGO", HintGO);
    v("KeyText", KeyText);
}

void ChangeFormButton::OnPointerDown(const platform::PointerEventData&) {
    // Until the row is laid out the button has no kind: a press then would ask for no form at all.
    if (_world && TerrainType != Modules::CT::TerrainType::Null)
        _world->Get<ChangeFormButtonDown>(_world->NewEntity()).TerrainType = TerrainType;
}

void ChangeFormButton::Setup(Modules::CT::TerrainType terrainType, const std::string& icon,
                             const std::string& back) {
    TerrainType = terrainType;
    if (IconImage)
        IconImage->SetSprite(icon);
    if (BackImage)
        BackImage->SetSprite(back);
    if (SecondBackImage)
        SecondBackImage->SetSprite(back);
    // The number row's keys 1 to 5 give the kinds 0 to 4 (PlayerControls).
    if (KeyText && terrainType != Modules::CT::TerrainType::Null)
        KeyText->SetValue(std::to_string(static_cast<int>(terrainType) + 1));
}

void ChangeFormButton::SelectForm() {
    if (FormSelectedGO)
        FormSelectedGO->SetActive(true);
}

void ChangeFormButton::UnselectForm() {
    if (FormSelectedGO)
        FormSelectedGO->SetActive(false);
}

void ChangeFormButton::ShowHint(bool shown) {
    // SetActive is reached only on a real change, so repeating the same value costs nothing.
    if (HintGO && HintGO->ActiveSelf() != shown)
        HintGO->SetActive(shown);
}

bool ChangeFormButton::HintShown() const {
    return HintGO && HintGO->ActiveSelf();
}

void ChangeFormButton::Animate(float time, float deltaTime, bool calm) {
    if (calm) // less motion asked for: the hint stands still, a refusal does not shake (one at rest ends now)
        _shake.EndWithin(deltaTime);
    if (HintShown()) {
        const float pulse =
            calm ? 1.0f : 1.0f + 0.12f * std::sin(time * 2.0f * std::numbers::pi_v<float> * 1.6f);
        HintGO->GetTransform().SetLocalScale(glm::vec3(pulse));
    }
    _shake.Advance(*this, deltaTime);
}

void ChangeFormButtonManager::Init(ecs::World& world, ecs::Entity screen) {
    ChangeFormButtonManagerView& view = world.Get<ChangeFormButtonManagerView>(screen);
    // The fields are reset even if the entity already had a view, so the system hands over the
    // data and lays the row out again.
    view.View = this;
    view.LastLevelSetup = -1;
    view.DataSet = false;
    view.LastFormSelected = Modules::CT::TerrainType::Running;
}

void ChangeFormButtonManager::SetupButtons(const std::vector<int>& terrainTypes) {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        ChangeFormButton* button = _buttons[i].Get();
        if (!button)
            continue;
        // Kinds {0, 2, -1, -1, -1} put Running on the first button and Climb on the second, and
        // hide the rest; slots past the list's end are hidden too.
        if (i >= terrainTypes.size() || terrainTypes[i] < 0) {
            button->Owner().SetActive(false);
            continue;
        }
        button->Owner().SetActive(true);
        const int k = terrainTypes[i];
        std::string icon, back;
        // The loop runs to the end, so of several entries for one kind the last gives the sprites.
        for (const ChangeFormButtonData& data : _buttonsData)
            if (static_cast<int>(data.TerrainType) == k) {
                icon = data.Icon;
                back = data.Back;
            }
        button->Setup(static_cast<Modules::CT::TerrainType>(k), icon, back);
    }
}

void ChangeFormButtonManager::SetCurrentForm(Modules::CT::TerrainType terrainType) {
    for (auto& ref : _buttons)
        if (ChangeFormButton* button = ref.Get()) {
            if (button->TerrainType == terrainType)
                button->SelectForm();
            else
                button->UnselectForm();
        }
}

} // namespace Modules::CT
