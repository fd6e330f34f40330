/*
 * Fires an event whose wired calls name a target and a method as text, and reads the outcome from
 * a shared journal and the engine's log. Invoke goes through the wired calls first, answered by
 * the target's CallMethod, then through the listeners. No frame is needed between wiring and
 * invoking; the one step here serves a destroy.
 */
#include "common/headless_engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/wired_event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::HeadlessEngine;
using Journal = std::vector<std::string>;

namespace {

// Offers "Show" and "Hide" to wiring; journal lines read "<method> <object name>".
class Panel : public platform::Behaviour {
    SB_OBJECT(Panel)
public:
    explicit Panel(Journal& journal) : _journal(journal) {}
    // False means the method is not offered, which the event turns into a warning. It is returned
    // before anything is written, so a refused call leaves no journal line.
    bool CallMethod(std::string_view method) override {
        if (method != "Show" && method != "Hide")
            return false;
        _journal.push_back(std::string(method) + " " + Owner().Name());
        return true;
    }

private:
    Journal& _journal;
};

struct Wiring {
    Panel& Add(const char* name) { return engine->CreateObject(name).AddBehaviour<Panel>(journal); }
    HeadlessEngine engine;
    Journal journal;
    platform::WiredEvent event;
};

} // namespace

TEST(WiredEvent, WiredCallsInListOrderThenListenersInTheOrderAdded) {
    Wiring w;
    Panel& shop = w.Add("shop");
    Panel& hud = w.Add("hud");
    w.event.Calls = {{&hud, "Hide"}, {&shop, "Show"}, {&hud, "Show"}};
    w.event.AddListener([&] { w.journal.push_back("listener 1"); });
    w.event.AddListener([&] { w.journal.push_back("listener 2"); });
    w.event.Invoke();
    EXPECT_EQ(w.journal, (Journal{"Hide hud", "Show shop", "Show hud", "listener 1", "listener 2"}));

    // A listener that rewires the event mid-call changes the next call, not this one.
    w.journal.clear();
    w.event.RemoveAllListeners();
    w.event.AddListener([&] {
        w.event.Calls.clear();
        // The inner lambda outlives this call, but what it refers to is w, which belongs to the
        // test and not to the outer lambda.
        w.event.AddListener([&] { w.journal.push_back("added late"); });
    });
    w.event.Invoke();
    EXPECT_EQ(w.journal, (Journal{"Hide hud", "Show shop", "Show hud"}));
    w.event.Invoke();
    EXPECT_EQ(w.journal.back(), "added late");
    EXPECT_TRUE(w.engine.Log.Lines.empty());
}

TEST(WiredEvent, ACallWhoseTargetIsGoneIsSkippedQuietly) {
    Wiring w;
    Panel& gone = w.Add("gone");
    Panel& kept = w.Add("kept");
    w.event.Calls = {{&gone, "Show"}, {&kept, "Show"}, {nullptr, "Show"}};
    w.engine->Destroy(gone.Owner());
    // The destroy takes effect at the end of this frame; from here on `gone` must not be used.
    w.engine.Steps(1);
    w.event.Invoke();
    EXPECT_EQ(w.journal, (Journal{"Show kept"}));
    EXPECT_TRUE(w.engine.Log.Lines.empty());
}

TEST(WiredEvent, AMethodTheTargetDoesNotOfferIsAWarningNamingIt) {
    Wiring w;
    Panel& panel = w.Add("settings");
    w.event.Calls = {{&panel, "Sparkle"}, {&panel, "Show"}};
    w.event.Invoke();
    EXPECT_EQ(w.journal, (Journal{"Show settings"})) << "the calls after it still run";
    // An assert, because the next line reads the last log entry, which has to exist.
    ASSERT_EQ(w.engine.Log.Count(platform::LogLevel::Warning), 1u);
    const std::string& text = w.engine.Log.Lines.back().Text;
    EXPECT_NE(text.find("'Sparkle'"), std::string::npos) << text;
    EXPECT_NE(text.find("'settings'"), std::string::npos) << text;
    EXPECT_NE(text.find("Panel"), std::string::npos) << text;
}
