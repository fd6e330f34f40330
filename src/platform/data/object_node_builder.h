#pragma once
// Builds scene objects from the object nodes that scene files and template files share:
//   {"name": "Racer", "id": "racer", "active": true, "layer": 0,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "behaviours": [{"type": "Mover", "id": "mover", "enabled": true, "fields": {...}}],
//    "children": [ ...object nodes... ]}
// or, in place of an object, a copy of another template:
//   {"template": "racers/racer.json", "id": "p1", "name": "Player", "position": [0, 0, 5],
//    "overrides": {"<id inside that template>": {"fields": {...}} | {"active": false} | ...}}
// "rotation" is Euler angles in degrees; only "name" is required (a nested template keeps its
// root's name unless given one). Ids are unique in the file and are what {"ref": "id"} names; the
// ids of a nested template are reachable as "<node id>/<inner id>" (so "p1/body", and deeper
// "p1/rider/helmet"), and only when the nested node has an id. An override names an id of the
// nested template as that template's file spells it: an object takes "name", "active", "layer",
// "position", "rotation", "scale"; a behaviour takes "enabled" and "fields" (only the fields given
// change; references in them are ids of the overriding file).
#include "platform/data/instantiate.h"
#include "platform/data/template.h"

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class Engine;

// The keys an object node, a nested template, a behaviour or an override may have.
enum class NodeKey : unsigned {
    Template,
    Id,
    Name,
    Active,
    Layer,
    Position,
    Rotation,
    Scale,
    Behaviours,
    Children,
    Overrides,
    Type,
    Enabled,
    Fields,
    Unknown,
};

// A node's members by key, sorted out in one pass over them.
class NodeMembers {
public:
    explicit NodeMembers(const nlohmann::json& node);
    const nlohmann::json* operator[](NodeKey key) const { return _values[static_cast<std::size_t>(key)]; }
    // The node's first key (in its order) that is not in `allowed`, a set of 1 << NodeKey, or nullptr.
    const std::string* FirstOutside(std::uint32_t allowed) const;

private:
    const nlohmann::json& _node;
    std::array<const nlohmann::json*, static_cast<std::size_t>(NodeKey::Unknown) + 1> _values{};
    std::uint32_t _present = 0;
};

// The most scene objects one file may build, nested templates' copies included: a level of a
// hundred thousand racers would otherwise take all memory before anything could refuse it.
inline constexpr std::size_t MAX_FILE_OBJECTS = 50000;
// How far from its parent an object's "position" may lie, in world units: farther, a float's
// steps grow past what the physics and the track's checks can tell apart.
inline constexpr float MAX_LOCAL_POSITION = 100000.0f;

class ObjectNodeBuilder {
public:
    // `file` is relative to the data folder, for messages.
    ObjectNodeBuilder(Engine& engine, std::string file);

    // One object node and everything below it, in no scene. `at` is its JSON pointer.
    std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& node, const std::string& at);
    // Reads every behaviour's fields; call once the whole file is built, as references may point
    // at objects that come later in the file.
    void FillFields();
    const IdMap& Ids() const { return _ids; }
    IdMap TakeIds() { return std::move(_ids); }

private:
    struct PendingFields {
        Object* Target;
        const nlohmann::json* Fields;
        std::string Pointer;
    };

    std::unique_ptr<SceneObject> BuildNested(const NodeMembers& node, const std::string& at);
    void BuildBehaviour(SceneObject& object, const nlohmann::json& node, const std::string& at);
    void ApplyObjectValues(SceneObject& object, const NodeMembers& node, const std::string& at);
    void ApplyOverrides(const Template& nested, const CloneMap& copies, const nlohmann::json& overrides,
                        const std::string& at);
    void Remember(const NodeMembers& node, const std::string& at, Object& object);
    // `at` is the object whose "id" key gave the id; its pointer is spelt out only for an error.
    // `hint`: where the id probably goes; the place after it is returned.
    IdMap::iterator RememberId(const std::string& id, const std::string& at, Object& object,
                               IdMap::iterator hint);
    // The value under `key` of the object at `at`.
    glm::vec3 Vec3(const nlohmann::json& v, const std::string& at, const char* key) const;
    bool Bool(const nlohmann::json& v, const std::string& at, const char* key) const;

    // Counts `count` more objects built, or throws at `at` past MAX_FILE_OBJECTS.
    void CountObjects(std::size_t count, const std::string& at);

    Engine& _engine;
    std::string _file;
    std::size_t _objects = 0;
    IdMap _ids;
    std::vector<PendingFields> _pending;
};

} // namespace platform
