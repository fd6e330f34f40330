/*
 * Checks the row of form buttons: the kinds it shows, the marked button, what a press posts and
 * how a refused button shakes. Row builds buttons, terrains and a player, and the tests run
 * ChangeFormButtonSystem and read the buttons back. Buttons get their kinds from the first run in
 * play, so that run comes before checks on kinds. Layout also depends on
 * ProgressionInfo::CurrentLevel, which is static and outlives a Row.
 */
#include "common/headless_engine.h"
#include "flow/progress/progression_info.h"
#include "flow/states/state_factory.h"
#include "gameplay/actors/form_view.h"
#include "gameplay/controls/change_form_button_down.h"
#include "gameplay/form_buttons/change_form_button_system.h"
#include "platform/ui/pointer_event_data.h"

#include <gtest/gtest.h>

using namespace Modules::CT;
using testing_support::HeadlessEngine;

namespace {

// Adds nothing to AFormView; the tests only need a form whose TerrainType they can set.
class TestForm final : public AFormView {
    SB_OBJECT(TestForm)
};

// A manager with `buttons` buttons on a screen entity, a level of the given kinds, a player whose
// current form is `form`, and the game in play.
struct Row {
    HeadlessEngine engine;
    ecs::World world;
    ecs::Systems systems{world};
    // The system gets the address of this member, so a test can still fill in ButtonsData after
    // construction, before the first run.
    ChangeFormButtonsConfig config;
    ChangeFormButtonManager* manager = nullptr;
    // Not owned: the buttons belong to their scene objects. The order is that of the manager's
    // list, so an index here is a place in the row.
    std::vector<ChangeFormButton*> buttons;
    TestForm* form = nullptr;
    ecs::Entity player = ecs::Entity::Null();

    Row(int count, std::vector<TerrainType> kinds, TerrainType current = TerrainType::Running) {
        auto& root = engine->CreateObject("row");
        manager = &root.AddBehaviour<ChangeFormButtonManager>();
        for (int i = 0; i < count; ++i) {
            auto& b = root.AddChild(
                std::make_unique<platform::SceneObject>(engine.Get(), "button" + std::to_string(i)));
            // The mark is a child object of its own, so it can be hidden while its button stays
            // visible.
            auto& mark = b.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "selected"));
            auto* button = &b.AddBehaviour<ChangeFormButton>();
            button->FormSelectedGO = &mark;
            button->IconImage = &b.AddBehaviour<platform::Image>();
            buttons.push_back(button);
            manager->Buttons().push_back(button);
        }
        for (TerrainType k : kinds)
            world.Get<Terrain>(world.NewEntity()).TerrainType = k;
        form = &engine->CreateObject("form").AddBehaviour<TestForm>();
        form->TerrainType = current;
        player = world.NewEntity();
        world.Get<Actor>(player).CurrentForm = form;
        world.Get<PlayerTag>(player);
        const ecs::Entity screen = world.NewEntity();
        manager->Init(world, screen);
        for (auto* b : buttons)
            b->Init(world, screen);
        Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(world);
        systems.Add<ChangeFormButtonSystem>(&config);
        systems.Init();
        // Reset here because the value is static: the first layout must not depend on the level an
        // earlier test left behind.
        Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 0;
    }
    // Lists visible buttons from left to right in list order. Before the first layout it reports
    // whatever kinds the buttons were built with.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* b : buttons)
            if (b->Owner().ActiveSelf())
                out.push_back(TerrainTypeName(b->TerrainType));
        return out;
    }
    // Gives the index of the first button whose mark is active, or -1 if there is none.
    int Marked() const {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->FormSelectedGO->ActiveSelf())
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST(FormButtons, ShowOneButtonPerKindOfTheLevelInEnumOrder) {
    // Four terrains hold three different kinds, so the second Running adds no button and two of
    // the five buttons hide.
    Row row(5, {TerrainType::Obstacles, TerrainType::Running, TerrainType::Climb, TerrainType::Running});
    row.systems.Run();
    EXPECT_EQ(row.Shown(), (std::vector<std::string>{"Running", "Climb", "Obstacles"}));
}

TEST(FormButtons, ExtraButtonsHideAndFewerButtonsShowTheFirstKinds) {
    Row many(7, {TerrainType::Running, TerrainType::Water});
    many.systems.Run();
    EXPECT_EQ(many.Shown(), (std::vector<std::string>{"Running", "Water"}));
    // With two buttons for three kinds, Fly is dropped because it comes last in enum order.
    Row few(2, {TerrainType::Running, TerrainType::Water, TerrainType::Fly});
    few.systems.Run();
    EXPECT_EQ(few.Shown(), (std::vector<std::string>{"Running", "Water"}));
}

TEST(FormButtons, TheLaterEntryOfAKindGivesItsSpritesAndTheMarkFollowsTheForm) {
    Row row(5, {TerrainType::Running, TerrainType::Water}, TerrainType::Water);
    // Two entries for Running: the later one overwrites the earlier, so its icon is "second".
    row.config.ButtonsData = {{TerrainType::Running, "first", "b"}, {TerrainType::Running, "second", "b"}};
    row.systems.Run();
    EXPECT_EQ(row.buttons[0]->IconImage->Sprite(), "second");
    EXPECT_EQ(row.Marked(), 1)
        << "laid out with Running marked, then moved to the player's form in the same frame";
    // The level is unchanged, so this run only moves the mark, from 1 back to 0.
    row.form->TerrainType = TerrainType::Running;
    row.systems.Run();
    EXPECT_EQ(row.Marked(), 0);
}

TEST(FormButtons, APressPostsItsKindAtOnce) {
    Row row(5, {TerrainType::Running, TerrainType::Climb});
    row.systems.Run();
    row.buttons[1]->OnPointerDown({});
    // No system runs between the press and this check, so the entity must come from OnPointerDown
    // itself.
    ecs::Filter<ecs::Inc<ChangeFormButtonDown>> presses(row.world);
    ASSERT_EQ(presses.Count(), 1u);
    EXPECT_EQ(row.world.Get<ChangeFormButtonDown>(presses.First()).TerrainType, TerrainType::Climb);
}

TEST(FormButtons, APressBeforeTheRowIsLaidOutAsksForNothing) {
    // The race screen can take a tap in the frame it appears, before the first layout has given
    // its buttons their kinds.
    Row row(5, {TerrainType::Running, TerrainType::Water});
    row.buttons[0]->OnPointerDown({});
    EXPECT_EQ(row.world.CountOf<ChangeFormButtonDown>(), 0u);
    row.systems.Run();
    // The early press left no entity, so the single one counted next belongs to this press.
    row.buttons[0]->OnPointerDown({});
    EXPECT_EQ(row.world.CountOf<ChangeFormButtonDown>(), 1u) << "once laid out, it works";
}

TEST(FormButtons, ARefusedButtonShakesSidewaysAndComesBackToRest) {
    Row row(2, {TerrainType::Running});
    ChangeFormButton& button = *row.buttons[0];
    button.Shake();
    float widest = 0.0f;
    // 30 frames of 1/60 s make half a second, by which time the shake has to be over.
    for (int frame = 0; frame < 30; ++frame) {
        button.Animate(0.0f, 1.0f / 60.0f);
        // Taken as an absolute value, since the button may swing to either side.
        widest = std::max(widest, std::abs(button.Owner().GetTransform().LocalPosition().x));
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_FALSE(button.Shaking());
    // Compared exactly: the end of the shake must put x back to 0, not just come close to it.
    EXPECT_EQ(button.Owner().GetTransform().LocalPosition().x, 0.0f);
}

TEST(FormButtons, TheRowIsLaidOutOncePerLevelAndOnlyInPlay) {
    Row row(5, {TerrainType::Running, TerrainType::Climb});
    row.world.DelAll<Modules::EventGroup::GamePlayState>();
    // Before a layout the visible buttons are whatever construction left, so the test compares
    // with that state rather than a fixed list.
    const std::vector<std::string> before = row.Shown();
    row.systems.Run();
    EXPECT_EQ(row.Shown(), before) << "out of play nothing is laid out";

    Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(row.world);
    row.systems.Run();
    EXPECT_EQ(row.Shown(), (std::vector<std::string>{"Running", "Climb"}));
    // Water joins the world but not the row, because a layout is made again only when the level
    // number changes.
    row.world.Get<Terrain>(row.world.NewEntity()).TerrainType = TerrainType::Water;
    row.systems.Run();
    EXPECT_EQ(row.Shown(), (std::vector<std::string>{"Running", "Climb"})) << "the same level: laid out once";

    row.world.DelAll<Modules::EventGroup::GamePlayState>();
    // The form changes while out of play, so the mark stays on Running at 0 until play resumes.
    row.form->TerrainType = TerrainType::Climb;
    row.systems.Run();
    EXPECT_EQ(row.Marked(), 0) << "out of play the mark stays";

    Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(row.world);
    // The new number brings a fresh layout that now finds Water. It goes between Running and Climb
    // by enum order, so Climb moves from index 1 to 2 and the mark, following the form, with it.
    Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 1;
    row.systems.Run();
    EXPECT_EQ(row.Shown(), (std::vector<std::string>{"Running", "Water", "Climb"})) << "a new level";
    EXPECT_EQ(row.Marked(), 2);
    // Puts the static level back for tests that do not build a Row.
    Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 0;
}
