// Texts over the scene read on every theme: the shipped game is drawn offscreen on this machine's
// GL ES 3 driver at tap-to-start and in a race, one level of each theme, and the level text and the
// place pill's text are measured against what lies right around them (the pill they sit on).
#include "flow/progress/progression_info.h"
#include "flow/states/game_states.h"
#include "flow/states/state_factory.h"
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "platform/backends/desktop/offscreen_context.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/engine.h"
#include "platform/render/render_collector.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

struct ThemeLevel {
    const char* Theme;
    int Level; // from 0
};
// The first level of each theme.
const ThemeLevel THEMES[] = {{"meadow", 0}, {"desert", 3}, {"snow", 6}, {"dusk", 9}};

double Linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const uint8_t* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Area {
    float X0 = 1e9f, Y0 = 1e9f, X1 = -1e9f, Y1 = -1e9f; // pixels from the bottom left
};

class Frame {
public:
    Frame(int level, bool race) : _engine(Config()) {
        _engine.GetLog().SetConsole(nullptr, false);
        Modules::CT::RegisterGameTypes(_engine.Types());
        _engine.GetScreen().SetSize(WIDTH, HEIGHT);
        _engine.Prefs().SetInt(Modules::PlayerLevel::ProgressionInfo::CURRENT_LEVEL_SAVE_KEY, level);
        _engine.Boot();
        for (int frame = 0; frame < 150; ++frame)
            _engine.Step(); // the game scene loads, the level spawns, tap-to-start slides in
        if (race) {
            auto* startup = Modules::Root::ECS::FindEcsStartup(_engine);
            if (!startup)
                return;
            Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(
                *startup->World());
            for (int frame = 0; frame < 150; ++frame)
                _engine.Step();
        }
        _collector.Collect(_engine, _frame);
    }

    bool Draw(std::string& error) {
        platform::gl::GlRenderer renderer;
        if (!renderer.Init(error))
            return false;
        renderer.Draw(_frame);
        _pixels = renderer.ReadPixels(WIDTH, HEIGHT);
        return true;
    }

    // The glyphs of the first text that `pick` takes.
    std::optional<Area> TextArea(const std::function<bool(const platform::Text&)>& pick,
                                 std::string& value) const {
        Area a;
        const platform::Text* found = nullptr;
        for (const platform::UiQuad& q : _frame.Ui.Quads) {
            if (q.Shape != platform::UiShape::Glyph)
                continue;
            const auto* text = dynamic_cast<const platform::Text*>(q.Source);
            if (!text || !pick(*text) || (found && text != found))
                continue;
            found = text;
            a.X0 = std::min(a.X0, q.Rect.x);
            a.Y0 = std::min(a.Y0, q.Rect.y);
            a.X1 = std::max(a.X1, q.Rect.x + q.Rect.z);
            a.Y1 = std::max(a.Y1, q.Rect.y + q.Rect.w);
        }
        if (!found)
            return std::nullopt;
        value = found->Value();
        return a;
    }

    // The text's own colour (its brightest tenth inside the glyphs' area) against its surroundings
    // (the median of a band a few pixels outside that area).
    double TextContrast(const Area& a) const {
        std::vector<double> inside, around;
        const int band = 6;
        for (int y = int(a.Y0) - band; y <= int(a.Y1) + band; ++y)
            for (int x = int(a.X0) - band; x <= int(a.X1) + band; ++x) {
                if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT)
                    continue;
                // Read back top row first; the areas count from the bottom.
                const uint8_t* p = &_pixels[(std::size_t(HEIGHT - 1 - y) * WIDTH + std::size_t(x)) * 4];
                const bool in = x >= a.X0 && x < a.X1 && y >= a.Y0 && y < a.Y1;
                (in ? inside : around).push_back(Luminance(p));
            }
        if (inside.empty() || around.empty())
            return 0.0;
        std::sort(inside.begin(), inside.end());
        std::sort(around.begin(), around.end());
        const double text = inside[inside.size() * 95 / 100];
        const double behind = around[around.size() / 2];
        return Contrast(text, behind);
    }

private:
    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.DataDir = SB_DATA_DIR;
        c.BuildScenes = {"scenes/start.scene.json", "scenes/game.scene.json"};
        return c;
    }

    platform::Engine _engine;
    platform::RenderCollector _collector;
    platform::RenderFrame _frame;
    std::vector<uint8_t> _pixels;
};

class TextContrast : public ::testing::TestWithParam<ThemeLevel> {
protected:
    void SetUp() override {
        std::string error;
        _context = platform::OffscreenContext::Create(WIDTH, HEIGHT, error);
        if (!_context)
            GTEST_SKIP() << "no offscreen GL ES 3 context here: " << error;
    }
    std::unique_ptr<platform::OffscreenContext> _context;
};

bool LevelText(const platform::Text& text) {
    return text.Value().rfind("LEVEL", 0) == 0;
}

bool PlaceText(const platform::Text& text) {
    const platform::SceneObject* pill = text.Owner().Parent();
    return pill && pill->Name() == "Place" && !text.Value().empty();
}

TEST_P(TextContrast, LevelTextAndPlacePillReadOverTheScene) {
    constexpr double MIN_CONTRAST = 4.5;
    struct Shot {
        bool Race;
        const char* What;
        bool (*Pick)(const platform::Text&);
    };
    for (const Shot shot : {Shot{false, "level text", LevelText}, Shot{true, "level text", LevelText},
                            Shot{true, "place pill", PlaceText}}) {
        const std::string where =
            std::string(GetParam().Theme) + (shot.Race ? " race, " : " tap-to-start, ") + shot.What;
        Frame frame(GetParam().Level, shot.Race);
        std::string error;
        ASSERT_TRUE(frame.Draw(error)) << error;
        std::string value;
        const auto area = frame.TextArea(shot.Pick, value);
        ASSERT_TRUE(area) << where << ": not drawn";
        EXPECT_GE(frame.TextContrast(*area), MIN_CONTRAST) << where << " \"" << value << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, TextContrast, ::testing::ValuesIn(THEMES),
                         [](const ::testing::TestParamInfo<ThemeLevel>& param) {
                             return std::string(param.param.Theme);
                         });

} // namespace
