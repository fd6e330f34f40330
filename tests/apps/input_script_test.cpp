#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "switchback/input_script.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using switchback::InputScript;
using switchback::ParseInputScript;
using switchback::ScriptAction;
using switchback::ScriptError;

TEST(InputScript, ReadsEveryActionAndSkipsCommentsAndBlanks) {
    const auto actions =
        ParseInputScript("# a run\n\n10 key 3\n12 tap 100 200.5  # start\n5 tap @StartButton\n"
                         "20 down 1 2\n21 up 1 2\n",
                         "in.txt");
    ASSERT_EQ(actions.size(), 5u);
    // Frame 5 is written after 10 and 12 but comes first, so index 1 holds the key of frame 10 and
    // index 2 the tap of frame 12.
    EXPECT_EQ(actions[0].What, ScriptAction::Kind::TapObject) << "ordered by frame";
    EXPECT_EQ(actions[0].Name, "StartButton");
    EXPECT_EQ(actions[1].What, ScriptAction::Kind::Key);
    EXPECT_EQ(actions[1].Number, 3);
    EXPECT_FLOAT_EQ(actions[2].Y, 200.5f);
    EXPECT_EQ(actions[4].What, ScriptAction::Kind::Up);
}

TEST(InputScript, AKeyIsANumberFromOneToFiveOrANamedKey) {
    const std::pair<const char*, platform::Key> cases[] = {
        {"1 key 5", platform::Key::Alpha5},    {"1 key enter", platform::Key::Enter},
        {"1 key Space", platform::Key::Space}, {"1 key ESCAPE", platform::Key::Escape},
        {"1 key u", platform::Key::U},         {"1 key c", platform::Key::C},
        {"1 key left", platform::Key::Left},   {"1 key down", platform::Key::Down},
    };
    for (auto& [text, key] : cases) {
        const auto actions = ParseInputScript(text, "in.txt");
        ASSERT_EQ(actions.size(), 1u) << text;
        EXPECT_EQ(actions[0].What, ScriptAction::Kind::Key) << text;
        EXPECT_EQ(actions[0].Which, key) << text;
    }
    for (const char* bad : {"1 key esc", "1 key enter space", "1 key", "1 key 0", "1 key 12"})
        EXPECT_THROW(ParseInputScript(bad, "in.txt"), ScriptError) << bad;

    testing_support::HeadlessEngine engine;
    InputScript script(ParseInputScript("1 key enter\n", "in.txt"), "in.txt");
    script.Apply(1, *engine);
    engine->GetInput().BeginFrame();
    EXPECT_TRUE(engine->GetInput().GetKeyDown(platform::Key::Enter));
    EXPECT_TRUE(engine->GetInput().KeyboardInUse());
    script.Apply(2, *engine);
    engine->GetInput().BeginFrame();
    EXPECT_FALSE(engine->GetInput().GetKey(platform::Key::Enter)) << "up in the next frame";
}

TEST(InputScript, NamesTheFileAndLineOfABadAction) {
    const std::pair<const char*, const char*> cases[] = {
        {"x key 1", "in.txt:1: expected a frame number"},
        {"-1 key 1", "expected a frame number"},
        {"3", "expected an action"},
        {"\n3 key 6", "in.txt:2: expected 'key' and a number key from 1 to 5"},
        {"3 tap 10", "expected 'tap' and two screen coordinates"},
        {"3 jump", "unknown action 'jump'"},
        {"3 state GamePlayState", "unknown action 'state'"},
        {"2e112 key 1", "expected a frame number (a whole number, 0 or more, in decimal digits)"},
        {"0x10 key 1", "expected a frame number"},
        {"1.0 key 1", "expected a frame number"},
        {"9223372036854775808 key 1", "too large (the largest is 9223372036854775807)"},
        {"3 key 0x3", "a number key from 1 to 5"},
        {"3 tap nan 5", "two screen coordinates"},
        {"3 down 1 inf", "two screen coordinates"},
        {"3 await", "expected 'await' and one or more UI objects"},
        {"3 await @Next Retry", "expected a UI object as @name after 'await', found 'Retry'"},
    };
    for (auto& [text, message] : cases) {
        try {
            ParseInputScript(text, "in.txt");
            ADD_FAILURE() << text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << ": " << e.what();
        }
    }
}

TEST(InputScript, TheLargestFrameNumberIsTaken) {
    const auto actions = ParseInputScript("9223372036854775807 key 1\n", "in.txt");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].Frame, std::numeric_limits<int64_t>::max());
}

TEST(InputScript, AFolderOrAnEndlessFileIsNotReadAsAScript) {
    testing_support::TempDir dir;
    // /dev/zero has no end, so the reader must stop at a limit of its own; reading to the end
    // would hang the test.
    const std::pair<std::string, const char*> cases[] = {
        {dir.Str(), "is a folder"},
        {"/dev/zero", "too long for an input script"},
        {(dir.Path() / "none.txt").string(), "cannot read the input script"},
    };
    for (auto& [path, message] : cases) {
        try {
            switchback::ReadInputScriptFile(path);
            ADD_FAILURE() << path;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << path << ": " << e.what();
        }
    }
    // An ordinary file comes back unchanged, line end included.
    dir.Write("in.txt", "1 key 2\n");
    EXPECT_EQ(switchback::ReadInputScriptFile((dir.Path() / "in.txt").string()), "1 key 2\n");
}

TEST(InputScript, APipeWithNoOneWritingEndsTheReadInsteadOfHoldingTheGame) {
    testing_support::TempDir dir;
    const std::string fifo = (dir.Path() / "in.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    try {
        switchback::ReadInputScriptFile(fifo, 1);
        ADD_FAILURE() << "read a pipe no one writes to";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(fifo + ": nothing came for 1 s"), std::string::npos) << e.what();
    }
    // A pipe that is written and closed is read to its end, as a file is.
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string text = "3 key 1\n";
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
    });
    EXPECT_EQ(switchback::ReadInputScriptFile(fifo, 5), "3 key 1\n");
    writer.join();
}

TEST(InputScript, ManyActionsInOneFrameAreAllPressedAndAllReleased) {
    testing_support::HeadlessEngine engine;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "1 key " + std::to_string(1 + i % 5) + "\n2 key 3\n";
    InputScript script(ParseInputScript(text, "in.txt"), "in.txt");
    for (int64_t frame = 0; frame < 4; ++frame) {
        script.Apply(frame, engine.Get());
        engine->Step();
        const bool held = engine->GetInput().GetKey(platform::Key::Alpha3);
        EXPECT_EQ(held, frame == 1 || frame == 2) << "frame " << frame;
        for (platform::Key key : {platform::Key::Alpha1, platform::Key::Alpha5})
            EXPECT_EQ(engine->GetInput().GetKey(key), frame == 1) << "frame " << frame;
    }
}

TEST(InputScript, AKeyGoesDownInItsFrameAndUpInTheNext) {
    testing_support::HeadlessEngine engine;
    InputScript script(ParseInputScript("1 key 2\n", "in.txt"), "in.txt");
    std::vector<std::pair<bool, bool>> seen; // (down, held) per frame
    for (int64_t frame = 0; frame < 3; ++frame) {
        script.Apply(frame, engine.Get());
        engine->Step();
        seen.push_back({engine->GetInput().GetKeyDown(platform::Key::Alpha2),
                        engine->GetInput().GetKey(platform::Key::Alpha2)});
    }
    // Frame 0 sees nothing, frame 1 sees the key go down and held, and frame 2 sees it released
    // without an "up" line in the script.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {false, false}}));
}

TEST(InputScript, AnObjectThatIsNotOnScreenStopsTheRunWithTheLine) {
    testing_support::HeadlessEngine engine;
    InputScript script(ParseInputScript("0 key 1\n1 tap @Nowhere\n", "in.txt"), "in.txt");
    // An empty result means that no such object was found.
    script.LocateObject = [](const std::string&) -> std::optional<std::pair<float, float>> {
        return std::nullopt;
    };
    // Stays outside the try block: the key in frame 0 must work, and the missing object may stop
    // the run only in frame 1.
    script.Apply(0, engine.Get());
    try {
        script.Apply(1, engine.Get());
        ADD_FAILURE();
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("in.txt:2: no UI object named 'Nowhere'"), std::string::npos)
            << e.what();
    }
}

TEST(InputScript, AnAwaitTapsTheFirstNamedObjectOnceItRestsAndHoldsTheActionsAfterIt) {
    testing_support::HeadlessEngine engine;
    InputScript script(ParseInputScript("0 await @Next @Retry\n0 key 3\n", "in.txt"), "in.txt");
    // Retry is not on screen; Next slides in over frames 2 and 3 and rests from frame 4 on.
    int64_t now = 0;
    script.LocateObject = [&now](const std::string& name) -> std::optional<std::pair<float, float>> {
        if (name != "Next" || now < 2)
            return std::nullopt;
        return std::make_pair(100.0f, now < 4 ? 900.0f - 100.0f * static_cast<float>(now) : 500.0f);
    };
    std::vector<std::string> seen; // per frame
    for (now = 0; now < 8; ++now) {
        script.Apply(now, engine.Get());
        engine->Step();
        const auto& input = engine->GetInput();
        seen.push_back(std::string(input.GetPointerDown() ? "down" : "") +
                       (input.GetKeyDown(platform::Key::Alpha3) ? "key" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "", "", "", "downkey", "", ""}))
        << "at rest in frames 4 and 5: the tap in 5, and the key that waited for it with it";
}
