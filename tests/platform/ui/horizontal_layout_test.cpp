/*
 * Hides and shows cells in a row and checks that those still active stay evenly spaced about the
 * row's centre, x = 40 + 1000 / 2 = 540.
 */
#include "platform/ui/horizontal_layout.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

using testing_support::UiScene;

TEST(HorizontalLayout, KeepsTheShownChildrenCentredAsTheyComeAndGo) {
    UiScene ui;
    platform::SceneObject& canvas = ui.Canvas("ui");
    platform::SceneObject& row = ui.Box(canvas, "row", {40, 100, 1000, 200}, false);
    auto& layout = row.AddBehaviour<platform::HorizontalLayout>();
    // Centres lie 200 apart: five cells start at 540 - 400 = 140, four at 540 - 300 = 240. All
    // cells are created at 540, so the layout has to spread them.
    layout.SetCellWidth(200);
    std::vector<platform::SceneObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&ui.Box(row, "cell" + std::to_string(i), {490, 150, 100, 100}));

    // Centres of the shown cells, in pixels from the left of the screen.
    auto centres = [&] {
        // Lets a frame pass so the layout can take up the latest change.
        ui.engine.Steps(1);
        std::vector<float> out;
        for (auto* c : cells)
            if (c->ActiveSelf())
                out.push_back(c->GetComponent<platform::RectTransform>()->ScreenRect().Center().x);
        return out;
    };
    EXPECT_EQ(centres(), (std::vector<float>{140, 340, 540, 740, 940}));
    cells[1]->SetActive(false);
    cells[4]->SetActive(false);
    EXPECT_EQ(centres(), (std::vector<float>{340, 540, 740})) << "three left, still about the row's centre";
    cells[1]->SetActive(true);
    EXPECT_EQ(centres(), (std::vector<float>{240, 440, 640, 840}));
}
