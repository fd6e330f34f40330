// The broad phase must never hide a collider: casts and trigger contacts through the z-sorted order
// are checked against testing every live collider, over a track whose colliders move, leave,
// come back and arrive.
#include "physics_fixture.h"
#include "platform/physics/contact.h"
#include "platform/physics/shape_cast.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>

using namespace testing_support;

namespace {

class TrackWorld {
public:
    // The fixed seed lets the same build replay the same world. All random choices share this one
    // generator, so adding or removing a draw changes everything after it.
    TrackWorld() : _random(20240611) {
        for (int i = 0; i < 600; ++i)
            AddStatic();
        for (int i = 0; i < 12; ++i) {
            // Each sensor is a kinematic trigger sphere with a probe that records the contacts it
            // is told about.
            auto& o = PlaceObject(engine, "sensor" + std::to_string(i), RandomPoint());
            AddSphere(o, Uniform(0.3f, 2.0f), true);
            AddBody(o, true, false);
            _sensors.push_back(&o.AddBehaviour<ContactProbe>());
        }
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
    // The track is about 320 long in z but only 12 wide and 4 high, so z is the axis on which
    // sorting separates the colliders.
    glm::vec3 RandomPoint() { return {Uniform(-6, 6), Uniform(-2, 2), Uniform(-10, 310)}; }

    void AddStatic() {
        // The number keeps names unique, since statics are switched off but never taken out of the
        // list. CheckSensors relies on that, because it compares sets of names.
        auto& o = PlaceObject(engine, "static" + std::to_string(_statics.size()), RandomPoint());
        // A turn about the vertical means that a long box's extent in z is not simply its length.
        o.GetTransform().SetLocalRotation(glm::angleAxis(Uniform(0, 6.3f), glm::vec3(0, 1, 0)));
        // One in twenty is a long ground piece, far longer than the broad phase's window.
        const float length = Uniform(0, 1) < 0.05f ? Uniform(40, 120) : Uniform(0.2f, 4);
        if (Uniform(0, 1) < 0.3f)
            AddSphere(o, Uniform(0.2f, 1.5f));
        else
            AddBox(o, {Uniform(0.2f, 3), Uniform(0.2f, 3), length});
        _statics.push_back(&o);
    }

    // Moves, switches off, switches on and adds some statics; moves every sensor.
    void Shuffle() {
        // The same object can be picked more than once, so two toggles may cancel out, and a
        // static added here can be picked later in the same loop. An inactive one can also be
        // moved and come back somewhere else.
        for (int i = 0; i < 30; ++i) {
            platform::SceneObject& o = *_statics[_random() % _statics.size()];
            switch (_random() % 3) {
            case 0:
                o.GetTransform().SetPosition(o.GetTransform().Position() + glm::vec3(0, 0, Uniform(-20, 20)));
                for (auto* c : o.GetComponents<platform::Collider>())
                    c->SyncTransform();
                break;
            case 1:
                o.SetActive(!o.ActiveSelf());
                break;
            default:
                AddStatic();
            }
        }
        MoveSensors();
    }
    void MoveSensors() {
        for (ContactProbe* s : _sensors)
            s->GetTransform().SetPosition(s->GetTransform().Position() +
                                          glm::vec3(Uniform(-1, 1), 0, Uniform(-8, 8)));
    }

    std::vector<platform::Collider*> Live() const {
        std::vector<platform::Collider*> out;
        // Each static has exactly one collider, so one lookup is enough. Sensors are never
        // switched off and need no activity check.
        for (auto* o : _statics)
            if (o->ActiveInHierarchy())
                out.push_back(o->GetComponent<platform::Collider>());
        for (auto* s : _sensors)
            out.push_back(s->Owner().GetComponent<platform::Collider>());
        return out;
    }

    void CheckCasts(int count) {
        const auto live = Live();
        for (int i = 0; i < count; ++i) {
            const glm::vec3 origin = RandomPoint();
            // Most casts run nearly along z, through much of the sorted order; the rest point
            // anywhere. The direction is not unit length, and SphereCast gets it as it is, while
            // the reference below normalises it.
            const glm::vec3 dir = Uniform(0, 1) < 0.7f
                                      ? glm::vec3(Uniform(-0.2f, 0.2f), 0, Uniform(0, 1) < 0.8f ? 1 : -1)
                                      : glm::vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            // A radius of zero makes the cast a plain ray.
            const float radius = Uniform(0, 1) < 0.3f ? 0.0f : Uniform(0.05f, 1.0f);
            const float reach =
                Uniform(0, 1) < 0.2f ? std::numeric_limits<float>::infinity() : Uniform(2, 80);

            // The nearest hit so far becomes the limit for the colliders still to be tested. With
            // a reach of 50 and a hit at 30, later ones are searched only up to 30 and replace it
            // only if strictly nearer. The first hit is taken whatever its distance, so one
            // exactly at the reach still counts.
            float best = reach;
            platform::Collider* expected = nullptr;
            for (platform::Collider* c : live) {
                platform::CastResult r;
                if (platform::CastSphere(c->ComputeWorldShape(), origin, glm::normalize(dir), radius, best,
                                         r) &&
                    (!expected || r.Distance < best)) {
                    best = r.Distance;
                    expected = c;
                }
            }
            platform::RaycastHit hit;
            const bool found =
                engine->Physics().SphereCast(origin, dir, radius, reach, platform::ALL_LAYERS, hit);
            SCOPED_TRACE("cast " + std::to_string(i));
            ASSERT_EQ(found, expected != nullptr);
            // Distances are compared rather than colliders, because two colliders may lie equally
            // near and either is then a right answer.
            if (found) {
                EXPECT_NEAR(hit.Distance, best, 1e-4f);
                platform::CastResult own; // and the collider named is the one at that distance
                ASSERT_TRUE(platform::CastSphere(hit.HitCollider->ComputeWorldShape(), origin,
                                                 glm::normalize(dir), radius, reach, own));
                EXPECT_NEAR(own.Distance, hit.Distance, 1e-4f);
            }
        }
    }

    // Every sensor was told about exactly the colliders it overlaps now.
    void CheckSensors() {
        const auto live = Live();
        for (ContactProbe* s : _sensors) {
            // A sensor can overlap other sensors too, so only its own collider is left out. A
            // separation of exactly zero counts as contact.
            auto* own = s->Owner().GetComponent<platform::Collider>();
            std::set<std::string> expected, told;
            for (platform::Collider* c : live)
                if (c != own &&
                    platform::FindContact(own->ComputeWorldShape(), c->ComputeWorldShape()).Separation <= 0)
                    expected.insert(c->Owner().Name());
            for (const std::string& e : s->Events)
                told.insert(e.substr(e.find(' ') + 1));
            EXPECT_EQ(told, expected) << s->Owner().Name();
            // Cleared so that the next round sees only what its own step reported.
            s->Events.clear();
        }
    }

    HeadlessEngine engine;

private:
    std::mt19937 _random;
    std::vector<platform::SceneObject*> _statics;
    std::vector<ContactProbe*> _sensors;
};

} // namespace

TEST(BroadPhase, FindsWhatCheckingEveryColliderFinds) {
    TrackWorld world;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        world.Shuffle();
        // One direct step, with no frames around it, so the events belong to the positions that
        // CheckSensors then measures. That check has to come before MoveSensors, which would
        // change the overlaps.
        world.engine->Physics().Step(0.02f);
        world.CheckSensors();
        world.MoveSensors(); // moved by game code after the step: casts must still see them there
        world.CheckCasts(300);
    }
}
