/*
 * Sets up objects through a HeadlessEngine in the order the tests need: PlaceObject creates and
 * positions, the Add functions attach a collider or body and return it for further settings, and
 * the test then steps the engine or queries it. ContactProbe is attached to an object in the same
 * way and read afterwards.
 */
#pragma once
// Small builders for physics tests, and a behaviour that writes down every contact event it gets.
#include "common/headless_engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace testing_support {

// Journal lines read "<event> <other object's name>", e.g. "TriggerEnter coin".
class ContactProbe : public platform::Behaviour {
    SB_OBJECT(ContactProbe)
public:
    void OnCollisionEnter(const platform::Collision& c) override {
        Events.push_back("CollisionEnter " + c.OtherObject().Name());
        // Keeps a copy, so the details can be read after the callback has returned. Trigger events
        // add nothing here, so indexes into Collisions do not match those into Events.
        Collisions.push_back(c);
    }
    void OnTriggerEnter(platform::Collider& other) override {
        Events.push_back("TriggerEnter " + other.Owner().Name());
    }
    void OnTriggerStay(platform::Collider& other) override {
        Events.push_back("TriggerStay " + other.Owner().Name());
    }

    // Counts exact matches of the whole line, event and name together; a line that never came
    // gives 0.
    std::size_t Count(const std::string& line) const {
        std::size_t n = 0;
        for (auto& e : Events)
            n += e == line;
        return n;
    }

    std::vector<std::string> Events;
    std::vector<platform::Collision> Collisions;
};

inline platform::SceneObject& PlaceObject(HeadlessEngine& engine, const std::string& name,
                                          const glm::vec3& position, int layer = 0) {
    platform::SceneObject& o = engine->CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    return o;
}

// Size is the full edge length, unlike the half extents of WorldShape::Box: a size of 2 reaches 1
// either side of the centre.
inline platform::BoxCollider& AddBox(platform::SceneObject& o, const glm::vec3& size, bool trigger = false) {
    auto& box = o.AddBehaviour<platform::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

inline platform::SphereCollider& AddSphere(platform::SceneObject& o, float radius, bool trigger = false) {
    auto& sphere = o.AddBehaviour<platform::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
}

// Gravity is on unless turned off, so a dynamic body that should float needs false as its last
// argument.
inline platform::Rigidbody& AddBody(platform::SceneObject& o, bool kinematic = false, bool gravity = true) {
    auto& body = o.AddBehaviour<platform::Rigidbody>();
    body.SetIsKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
}

} // namespace testing_support
