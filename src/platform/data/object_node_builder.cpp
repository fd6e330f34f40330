#include "platform/data/object_node_builder.h"

#include "platform/core/engine.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/template_field_reader.h"
#include "platform/data/template_library.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <string_view>

namespace platform {

namespace {

using nlohmann::json;

std::string KeyList(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys)
        out += (out.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    return out;
}

// The pointer of element `index` of the list whose pointer is the first `listEnd` characters of
// `buffer`: one buffer serves every element of a list.
const std::string& ElementPointer(std::string& buffer, std::size_t listEnd, std::size_t index) {
    // Cutting back to the list's pointer removes the previous index: "/children/9" becomes
    // "/children" and then "/children/10". The result is the buffer itself, so it holds only until
    // the next call.
    buffer.resize(listEnd);
    buffer += '/';
    buffer += std::to_string(index);
    return buffer;
}

// The length picks the few names worth comparing, so a key costs four comparisons at most. A new
// key has to go under the case of its own length, or it stays Unknown.
NodeKey KeyOf(std::string_view key) {
    switch (key.size()) {
    case 2:
        return key == "id" ? NodeKey::Id : NodeKey::Unknown;
    case 4:
        return key == "name" ? NodeKey::Name : key == "type" ? NodeKey::Type : NodeKey::Unknown;
    case 5:
        return key == "layer" ? NodeKey::Layer : key == "scale" ? NodeKey::Scale : NodeKey::Unknown;
    case 6:
        return key == "active" ? NodeKey::Active : key == "fields" ? NodeKey::Fields : NodeKey::Unknown;
    case 7:
        return key == "enabled" ? NodeKey::Enabled : NodeKey::Unknown;
    case 8:
        return key == "template"   ? NodeKey::Template
               : key == "position" ? NodeKey::Position
               : key == "rotation" ? NodeKey::Rotation
               : key == "children" ? NodeKey::Children
                                   : NodeKey::Unknown;
    case 9:
        return key == "overrides" ? NodeKey::Overrides : NodeKey::Unknown;
    case 10:
        return key == "behaviours" ? NodeKey::Behaviours : NodeKey::Unknown;
    default:
        return NodeKey::Unknown;
    }
}

// One bit for each key, so the enumerators must stay below 32 to fit the set.
constexpr std::uint32_t Keys(std::initializer_list<NodeKey> keys) {
    std::uint32_t set = 0;
    for (NodeKey key : keys)
        set |= 1u << static_cast<unsigned>(key);
    return set;
}

// "template" is left out because such nodes are sent to BuildNested() before this set is tested.
// "overrides" is left out too, so on a plain object it is an unknown key.
constexpr std::uint32_t OBJECT_KEYS =
    Keys({NodeKey::Name, NodeKey::Id, NodeKey::Active, NodeKey::Layer, NodeKey::Position, NodeKey::Rotation,
          NodeKey::Scale, NodeKey::Behaviours, NodeKey::Children});
// These name lists only feed the error messages; the sets beside them decide. A key added to one
// must be added to the other.
constexpr std::initializer_list<const char*> NESTED_NAMES = {
    "template", "id", "name", "active", "layer", "position", "rotation", "scale", "overrides"};
// Has no behaviours or children: a nested template brings its own, and the node can change them
// only through overrides.
constexpr std::uint32_t NESTED_KEYS =
    Keys({NodeKey::Template, NodeKey::Id, NodeKey::Name, NodeKey::Active, NodeKey::Layer, NodeKey::Position,
          NodeKey::Rotation, NodeKey::Scale, NodeKey::Overrides});
constexpr std::initializer_list<const char*> OBJECT_OVERRIDE_NAMES = {"name",     "active",   "layer",
                                                                      "position", "rotation", "scale"};
// An override cannot carry an id, since ids are entered while the clone is made.
constexpr std::uint32_t OBJECT_OVERRIDE_KEYS = Keys(
    {NodeKey::Name, NodeKey::Active, NodeKey::Layer, NodeKey::Position, NodeKey::Rotation, NodeKey::Scale});
constexpr std::initializer_list<const char*> BEHAVIOUR_OVERRIDE_NAMES = {"enabled", "fields"};
constexpr std::uint32_t BEHAVIOUR_OVERRIDE_KEYS = Keys({NodeKey::Enabled, NodeKey::Fields});
constexpr std::uint32_t BEHAVIOUR_KEYS =
    Keys({NodeKey::Type, NodeKey::Id, NodeKey::Enabled, NodeKey::Fields});

} // namespace

// The node must be a JSON object and must outlive this, as pointers to its values are kept.
// Several unknown keys share one slot, which loses nothing: only their bit is used, and
// FirstOutside() goes back to the node for the name.
NodeMembers::NodeMembers(const json& node) : _node(node) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const NodeKey key = KeyOf(it.key());
        _present |= Keys({key});
        _values[static_cast<std::size_t>(key)] = &it.value();
    }
}

const std::string* NodeMembers::FirstOutside(std::uint32_t allowed) const {
    // No allowed set contains Unknown, so a misspelt key always leaves a bit here. With {"name":
    // "a", "colour": 1} that bit survives the mask, and the walk below returns "colour". Nodes
    // without such a key never pay for the walk.
    if (!(_present & ~allowed))
        return nullptr;
    for (auto it = _node.begin(); it != _node.end(); ++it)
        if (!(Keys({KeyOf(it.key())}) & allowed))
            return &it.key();
    return nullptr;
}

ObjectNodeBuilder::ObjectNodeBuilder(Engine& engine, std::string file)
    : _engine(engine), _file(std::move(file)) {
}

std::unique_ptr<SceneObject> ObjectNodeBuilder::BuildObject(const json& node, const std::string& at) {
    if (!node.is_object())
        throw DataError(_file, at, "expected a scene object, found " + DescribeJson(node));
    const NodeMembers members(node);
    if (members[NodeKey::Template])
        return BuildNested(members, at);
    if (const std::string* unknown = members.FirstOutside(OBJECT_KEYS))
        throw DataError(_file, JsonPointerChild(at, *unknown), "unknown key of a scene object");
    const json* name = members[NodeKey::Name];
    if (!name || !name->is_string())
        throw DataError(_file, JsonPointerChild(at, "name"), "expected the object's name");
    CountObjects(1, at);
    auto object = std::make_unique<SceneObject>(_engine, name->get<std::string>());
    Remember(members, at, *object);
    ApplyObjectValues(*object, members, at);

    if (const json* list = members[NodeKey::Behaviours]) {
        std::string where = JsonPointerChild(at, "behaviours");
        if (!list->is_array())
            throw DataError(_file, where, "expected a list of behaviours, found " + DescribeJson(*list));
        const std::size_t listEnd = where.size();
        for (std::size_t i = 0; i < list->size(); ++i)
            BuildBehaviour(*object, (*list)[i], ElementPointer(where, listEnd, i));
    }
    if (const json* list = members[NodeKey::Children]) {
        std::string where = JsonPointerChild(at, "children");
        if (!list->is_array())
            throw DataError(_file, where, "expected a list of objects, found " + DescribeJson(*list));
        const std::size_t listEnd = where.size();
        for (std::size_t i = 0; i < list->size(); ++i)
            object->AddChild(BuildObject((*list)[i], ElementPointer(where, listEnd, i)));
    }
    return object;
}

std::unique_ptr<SceneObject> ObjectNodeBuilder::BuildNested(const NodeMembers& members,
                                                            const std::string& at) {
    if (const std::string* unknown = members.FirstOutside(NESTED_KEYS))
        throw DataError(_file, JsonPointerChild(at, *unknown),
                        "unknown key of a nested template (it has " + KeyList(NESTED_NAMES) + ")");
    const json& path = *members[NodeKey::Template];
    const std::string pathAt = JsonPointerChild(at, "template");
    if (!path.is_string())
        throw DataError(_file, pathAt, "expected a template path, found " + DescribeJson(path));
    const Template& nested = _engine.Templates().LoadReferenced(path.get<std::string>(), _file, pathAt);

    CountObjects(nested.ObjectCount(), at);
    CloneMap copies;
    std::unique_ptr<SceneObject> object = CloneHierarchy(nested.Root(), _engine, copies);
    if (const json* name = members[NodeKey::Name]) {
        if (!name->is_string())
            throw DataError(_file, JsonPointerChild(at, "name"), "expected the object's name");
        object->SetName(name->get<std::string>());
    }
    Remember(members, at, *object);
    if (const json* id = members[NodeKey::Id]) {
        // The inner ids come in order and share the prefix, so each goes just after the last.
        std::string key = id->get<std::string>() + "/";
        const std::size_t prefix = key.size();
        IdMap::iterator next = _ids.end();
        for (auto& [innerId, original] : nested.Ids()) {
            key.resize(prefix);
            key += innerId;
            next = RememberId(key, at, copies.At(original), next);
        }
    }
    ApplyObjectValues(*object, members, at);
    if (const json* overrides = members[NodeKey::Overrides])
        ApplyOverrides(nested, copies, *overrides, JsonPointerChild(at, "overrides"));
    return object;
}

void ObjectNodeBuilder::ApplyOverrides(const Template& nested, const CloneMap& copies, const json& overrides,
                                       const std::string& at) {
    if (!overrides.is_object())
        throw DataError(_file, at,
                        "expected an object of overrides by id (in " + nested.Path() + "), found " +
                            DescribeJson(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string where = JsonPointerChild(at, it.key());
        // Keys are the ids as the nested template knows them, without this node's id in front:
        // "handle", not "door/handle".
        Object* original = nested.Find(it.key());
        if (!original)
            throw DataError(_file, where,
                            "no object or behaviour with id \"" + it.key() + "\" in templates/" +
                                nested.Path());
        const json& change = it.value();
        if (!change.is_object())
            throw DataError(_file, where, "expected an object of changes, found " + DescribeJson(change));
        const NodeMembers changes(change);
        // The override changes the copy. The original belongs to the loaded template and must stay
        // as it is for the next clone.
        Object* target = &copies.At(original);
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            if (const std::string* unknown = changes.FirstOutside(OBJECT_OVERRIDE_KEYS))
                throw DataError(_file, JsonPointerChild(where, *unknown),
                                "unknown key of a scene object's override (it has " +
                                    KeyList(OBJECT_OVERRIDE_NAMES) + ")");
            if (const json* name = changes[NodeKey::Name]) {
                if (!name->is_string())
                    throw DataError(_file, JsonPointerChild(where, "name"),
                                    "expected the object's name, found " + DescribeJson(*name));
                object->SetName(name->get<std::string>());
            }
            ApplyObjectValues(*object, changes, where);
            continue;
        }
        // The clone map receives only scene objects and behaviours, so what is not the one must be
        // the other, and the static cast holds.
        auto& behaviour = static_cast<Behaviour&>(*target);
        if (const std::string* unknown = changes.FirstOutside(BEHAVIOUR_OVERRIDE_KEYS))
            throw DataError(_file, JsonPointerChild(where, *unknown),
                            "unknown key of a behaviour's override (it has " +
                                KeyList(BEHAVIOUR_OVERRIDE_NAMES) + ")");
        if (const json* v = changes[NodeKey::Enabled])
            behaviour.SetEnabled(Bool(*v, where, "enabled"));
        // Queued like the fields of a new behaviour, because they may name ids of this file that
        // are not built yet. Fields the override leaves out keep the values cloned from the
        // template.
        if (const json* fields = changes[NodeKey::Fields])
            _pending.push_back({&behaviour, fields, JsonPointerChild(where, "fields")});
    }
}

// A missing key leaves the value alone, which is the default on a new object and the template's
// value on a clone. The same code therefore serves plain nodes, nested templates and overrides.
void ObjectNodeBuilder::ApplyObjectValues(SceneObject& object, const NodeMembers& node,
                                          const std::string& at) {
    if (const json* v = node[NodeKey::Active])
        object.SetActive(Bool(*v, at, "active"));
    if (const json* v = node[NodeKey::Layer]) {
        // The kind is tested first, because reading text as a number would throw an error of the
        // JSON library, without the file and place. An unsigned value beyond int64_t turns
        // negative and fails the lower bound.
        if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 31)
            throw DataError(_file, JsonPointerChild(at, "layer"),
                            "expected a layer from 0 to 31, found " + DescribeJson(*v));
        object.SetLayer(v->get<int>());
    }
    Transform& t = object.GetTransform();
    if (const json* v = node[NodeKey::Position])
        t.SetLocalPosition(Vec3(*v, at, "position"));
    if (const json* v = node[NodeKey::Rotation])
        t.SetLocalRotation(glm::quat(glm::radians(Vec3(*v, at, "rotation"))));
    if (const json* v = node[NodeKey::Scale])
        t.SetLocalScale(Vec3(*v, at, "scale"));
}

void ObjectNodeBuilder::FillFields() {
    // The context points at the live id map, which by now holds the ids of all nodes built.
    // Template references are read as well, since the library is passed along.
    const ReadContext context{_file, &_ids, &_engine.Assets()};
    // The queue is not emptied, so a second call would read every block again.
    for (auto& pending : _pending)
        ReadFields(*pending.Target, *pending.Fields, pending.Pointer, context, _engine.Templates());
}

// Creates the behaviour by its type name, sets its enabled flag and its id, queues its fields and
// attaches it last.
void ObjectNodeBuilder::BuildBehaviour(SceneObject& object, const json& node, const std::string& at) {
    if (!node.is_object())
        throw DataError(_file, at, "expected a behaviour, found " + DescribeJson(node));
    const NodeMembers members(node);
    if (const std::string* unknown = members.FirstOutside(BEHAVIOUR_KEYS))
        throw DataError(_file, JsonPointerChild(at, *unknown),
                        "unknown key of a behaviour (it has \"type\", \"id\", \"enabled\", \"fields\")");
    const json* type = members[NodeKey::Type];
    if (!type || !type->is_string())
        throw DataError(_file, JsonPointerChild(at, "type"), "expected the behaviour's type name");
    // Taken by reference, which works only on text; the test above must come first.
    const std::string& typeName = type->get_ref<const std::string&>();
    std::unique_ptr<Object> made = _engine.Types().Create(typeName);
    if (!made)
        throw DataError(_file, JsonPointerChild(at, "type"), "unknown type \"" + typeName + "\"");
    // Tested while `made` still owns the object, so a data asset type is destroyed by the throw.
    // After it, the static cast below cannot miss.
    if (!dynamic_cast<Behaviour*>(made.get()))
        throw DataError(_file, JsonPointerChild(at, "type"),
                        "\"" + typeName + "\" is a data asset type, not a behaviour");
    std::unique_ptr<Behaviour> behaviour(static_cast<Behaviour*>(made.release()));
    if (const json* v = members[NodeKey::Enabled])
        behaviour->SetEnabled(Bool(*v, at, "enabled"));
    Remember(members, at, *behaviour);
    // The queued address outlives the move into Attach(), which passes on the ownership and leaves
    // the behaviour where it is.
    if (const json* fields = members[NodeKey::Fields])
        _pending.push_back({behaviour.get(), fields, JsonPointerChild(at, "fields")});
    object.Attach(std::move(behaviour));
}

// An id is optional; a node without one simply cannot be referenced by id.
void ObjectNodeBuilder::Remember(const NodeMembers& node, const std::string& at, Object& object) {
    const json* id = node[NodeKey::Id];
    if (!id)
        return;
    if (!id->is_string())
        throw DataError(_file, JsonPointerChild(at, "id"), "expected a text id, found " + DescribeJson(*id));
    RememberId(id->get_ref<const std::string&>(), at, object, _ids.end());
}

// Returns the position just after the new entry, which is the best hint for the next larger id. A
// poor hint only costs time, never the order of the map.
IdMap::iterator ObjectNodeBuilder::RememberId(const std::string& id, const std::string& at, Object& object,
                                              IdMap::iterator hint) {
    // emplace_hint does not say whether it inserted; for a known id it returns the old entry. An
    // unchanged size is the sign of a duplicate, and the first object keeps the id.
    const std::size_t before = _ids.size();
    auto it = _ids.emplace_hint(hint, id, &object);
    if (_ids.size() == before)
        throw DataError(_file, JsonPointerChild(at, "id"), "the id \"" + id + "\" is used twice");
    return std::next(it);
}

void ObjectNodeBuilder::CountObjects(std::size_t count, const std::string& at) {
    _objects += count;
    if (_objects > MAX_FILE_OBJECTS)
        throw DataError(_file, at,
                        "this object takes the file past " + std::to_string(MAX_FILE_OBJECTS) +
                            " scene objects (nested templates' copies counted), the most one file may build");
}

glm::vec3 ObjectNodeBuilder::Vec3(const json& v, const std::string& at, const char* key) const {
    const bool three = v.is_array() && v.size() == 3;
    const std::optional<float> x = three ? FloatOf(v[0]) : std::nullopt;
    const std::optional<float> y = three ? FloatOf(v[1]) : std::nullopt;
    const std::optional<float> z = three ? FloatOf(v[2]) : std::nullopt;
    if (!x || !y || !z)
        throw DataError(_file, JsonPointerChild(at, key),
                        "expected a list of 3 numbers that fit a float, found " + DescribeJson(v));
    if (std::string_view(key) == "position")
        for (int i = 0; i < 3; ++i)
            if (std::fabs(v[i].get<double>()) > MAX_LOCAL_POSITION)
                throw DataError(
                    _file, JsonPointerChild(JsonPointerChild(at, key), static_cast<std::size_t>(i)),
                    "expected a position within " + std::to_string(static_cast<int>(MAX_LOCAL_POSITION)) +
                        " units of its parent, found " + DescribeJson(v[i]));
    return {*x, *y, *z};
}

bool ObjectNodeBuilder::Bool(const json& v, const std::string& at, const char* key) const {
    // Strict on purpose of the format: 0, 1 and "true" are all refused, as no conversion takes
    // place.
    if (!v.is_boolean())
        throw DataError(_file, JsonPointerChild(at, key), "expected true or false, found " + DescribeJson(v));
    return v.get<bool>();
}

} // namespace platform
