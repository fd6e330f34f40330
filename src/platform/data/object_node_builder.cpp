#include "platform/data/object_node_builder.h"

#include "platform/core/engine.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/template_field_reader.h"
#include "platform/data/template_library.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <iterator>

namespace platform {

namespace {

using nlohmann::json;

bool OneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

std::string KeyList(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys)
        out += (out.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    return out;
}

} // namespace

ObjectNodeBuilder::ObjectNodeBuilder(Engine& engine, std::string file)
    : _engine(engine), _file(std::move(file)) {
}

std::unique_ptr<SceneObject> ObjectNodeBuilder::BuildObject(const json& node, const std::string& at) {
    if (!node.is_object())
        throw DataError(_file, at, "expected a scene object, found " + DescribeJson(node));
    if (node.contains("template"))
        return BuildNested(node, at);
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!OneOf(it.key(), {"name", "id", "active", "layer", "position", "rotation", "scale", "behaviours",
                              "children"}))
            throw DataError(_file, JsonPointerChild(at, it.key()), "unknown key of a scene object");
    auto name = node.find("name");
    if (name == node.end() || !name->is_string())
        throw DataError(_file, JsonPointerChild(at, "name"), "expected the object's name");
    auto object = std::make_unique<SceneObject>(_engine, name->get<std::string>());
    Remember(node, at, *object);
    ApplyObjectValues(*object, node, at);

    if (auto list = node.find("behaviours"); list != node.end()) {
        const std::string where = JsonPointerChild(at, "behaviours");
        if (!list->is_array())
            throw DataError(_file, where, "expected a list of behaviours, found " + DescribeJson(*list));
        for (std::size_t i = 0; i < list->size(); ++i)
            BuildBehaviour(*object, (*list)[i], JsonPointerChild(where, i));
    }
    if (auto list = node.find("children"); list != node.end()) {
        const std::string where = JsonPointerChild(at, "children");
        if (!list->is_array())
            throw DataError(_file, where, "expected a list of objects, found " + DescribeJson(*list));
        for (std::size_t i = 0; i < list->size(); ++i)
            object->AddChild(BuildObject((*list)[i], JsonPointerChild(where, i)));
    }
    return object;
}

std::unique_ptr<SceneObject> ObjectNodeBuilder::BuildNested(const json& node, const std::string& at) {
    static constexpr std::initializer_list<const char*> KEYS = {
        "template", "id", "name", "active", "layer", "position", "rotation", "scale", "overrides"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!OneOf(it.key(), KEYS))
            throw DataError(_file, JsonPointerChild(at, it.key()),
                            "unknown key of a nested template (it has " + KeyList(KEYS) + ")");
    const json& path = node.at("template");
    const std::string pathAt = JsonPointerChild(at, "template");
    if (!path.is_string())
        throw DataError(_file, pathAt, "expected a template path, found " + DescribeJson(path));
    const Template& nested = _engine.Templates().LoadReferenced(path.get<std::string>(), _file, pathAt);

    CloneMap copies;
    std::unique_ptr<SceneObject> object = CloneHierarchy(nested.Root(), _engine, copies);
    if (auto name = node.find("name"); name != node.end()) {
        if (!name->is_string())
            throw DataError(_file, JsonPointerChild(at, "name"), "expected the object's name");
        object->SetName(name->get<std::string>());
    }
    Remember(node, at, *object);
    if (auto id = node.find("id"); id != node.end())
        for (auto& [innerId, original] : nested.Ids())
            RememberId(id->get<std::string>() + "/" + innerId, at, copies.At(original));
    ApplyObjectValues(*object, node, at);
    if (auto overrides = node.find("overrides"); overrides != node.end())
        ApplyOverrides(nested, copies, *overrides, JsonPointerChild(at, "overrides"));
    return object;
}

void ObjectNodeBuilder::ApplyOverrides(const Template& nested, const CloneMap& copies, const json& overrides,
                                       const std::string& at) {
    static constexpr std::initializer_list<const char*> OBJECT_KEYS = {"name",     "active",   "layer",
                                                                       "position", "rotation", "scale"};
    static constexpr std::initializer_list<const char*> BEHAVIOUR_KEYS = {"enabled", "fields"};
    if (!overrides.is_object())
        throw DataError(_file, at,
                        "expected an object of overrides by id (in " + nested.Path() + "), found " +
                            DescribeJson(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string where = JsonPointerChild(at, it.key());
        Object* original = nested.Find(it.key());
        if (!original)
            throw DataError(_file, where,
                            "no object or behaviour with id \"" + it.key() + "\" in templates/" +
                                nested.Path());
        const json& change = it.value();
        if (!change.is_object())
            throw DataError(_file, where, "expected an object of changes, found " + DescribeJson(change));
        Object* target = &copies.At(original);
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            for (auto key = change.begin(); key != change.end(); ++key)
                if (!OneOf(key.key(), OBJECT_KEYS))
                    throw DataError(_file, JsonPointerChild(where, key.key()),
                                    "unknown key of a scene object's override (it has " +
                                        KeyList(OBJECT_KEYS) + ")");
            if (auto name = change.find("name"); name != change.end()) {
                if (!name->is_string())
                    throw DataError(_file, JsonPointerChild(where, "name"),
                                    "expected the object's name, found " + DescribeJson(*name));
                object->SetName(name->get<std::string>());
            }
            ApplyObjectValues(*object, change, where);
            continue;
        }
        auto& behaviour = static_cast<Behaviour&>(*target);
        for (auto key = change.begin(); key != change.end(); ++key)
            if (!OneOf(key.key(), BEHAVIOUR_KEYS))
                throw DataError(_file, JsonPointerChild(where, key.key()),
                                "unknown key of a behaviour's override (it has " + KeyList(BEHAVIOUR_KEYS) +
                                    ")");
        if (auto v = change.find("enabled"); v != change.end())
            behaviour.SetEnabled(Bool(*v, where, "enabled"));
        if (auto fields = change.find("fields"); fields != change.end())
            _pending.push_back({&behaviour, &*fields, JsonPointerChild(where, "fields")});
    }
}

void ObjectNodeBuilder::ApplyObjectValues(SceneObject& object, const json& node, const std::string& at) {
    if (auto v = node.find("active"); v != node.end())
        object.SetActive(Bool(*v, at, "active"));
    if (auto v = node.find("layer"); v != node.end()) {
        if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 31)
            throw DataError(_file, JsonPointerChild(at, "layer"),
                            "expected a layer from 0 to 31, found " + DescribeJson(*v));
        object.SetLayer(v->get<int>());
    }
    Transform& t = object.GetTransform();
    if (auto v = node.find("position"); v != node.end())
        t.SetLocalPosition(Vec3(*v, at, "position"));
    if (auto v = node.find("rotation"); v != node.end())
        t.SetLocalRotation(glm::quat(glm::radians(Vec3(*v, at, "rotation"))));
    if (auto v = node.find("scale"); v != node.end())
        t.SetLocalScale(Vec3(*v, at, "scale"));
}

void ObjectNodeBuilder::FillFields() {
    const ReadContext context{_file, &_ids, &_engine.Assets()};
    for (auto& pending : _pending)
        ReadFields(*pending.Target, *pending.Fields, pending.Pointer, context, _engine.Templates());
}

void ObjectNodeBuilder::BuildBehaviour(SceneObject& object, const json& node, const std::string& at) {
    if (!node.is_object())
        throw DataError(_file, at, "expected a behaviour, found " + DescribeJson(node));
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!OneOf(it.key(), {"type", "id", "enabled", "fields"}))
            throw DataError(_file, JsonPointerChild(at, it.key()),
                            "unknown key of a behaviour (it has \"type\", \"id\", \"enabled\", \"fields\")");
    auto type = node.find("type");
    if (type == node.end() || !type->is_string())
        throw DataError(_file, JsonPointerChild(at, "type"), "expected the behaviour's type name");
    std::unique_ptr<Object> made = _engine.Types().Create(type->get<std::string>());
    if (!made)
        throw DataError(_file, JsonPointerChild(at, "type"),
                        "unknown type \"" + type->get<std::string>() + "\"");
    if (!dynamic_cast<Behaviour*>(made.get()))
        throw DataError(_file, JsonPointerChild(at, "type"),
                        "\"" + type->get<std::string>() + "\" is a data asset type, not a behaviour");
    std::unique_ptr<Behaviour> behaviour(static_cast<Behaviour*>(made.release()));
    if (auto v = node.find("enabled"); v != node.end())
        behaviour->SetEnabled(Bool(*v, at, "enabled"));
    Remember(node, at, *behaviour);
    if (auto fields = node.find("fields"); fields != node.end())
        _pending.push_back({behaviour.get(), &*fields, JsonPointerChild(at, "fields")});
    object.Attach(std::move(behaviour));
}

void ObjectNodeBuilder::Remember(const json& node, const std::string& at, Object& object) {
    auto id = node.find("id");
    if (id == node.end())
        return;
    if (!id->is_string())
        throw DataError(_file, JsonPointerChild(at, "id"), "expected a text id, found " + DescribeJson(*id));
    RememberId(id->get<std::string>(), at, object);
}

void ObjectNodeBuilder::RememberId(const std::string& id, const std::string& at, Object& object) {
    if (!_ids.emplace(id, &object).second)
        throw DataError(_file, JsonPointerChild(at, "id"), "the id \"" + id + "\" is used twice");
}

glm::vec3 ObjectNodeBuilder::Vec3(const json& v, const std::string& at, const char* key) const {
    const bool three = v.is_array() && v.size() == 3;
    const std::optional<float> x = three ? FloatOf(v[0]) : std::nullopt;
    const std::optional<float> y = three ? FloatOf(v[1]) : std::nullopt;
    const std::optional<float> z = three ? FloatOf(v[2]) : std::nullopt;
    if (!x || !y || !z)
        throw DataError(_file, JsonPointerChild(at, key),
                        "expected a list of 3 numbers that fit a float, found " + DescribeJson(v));
    return {*x, *y, *z};
}

bool ObjectNodeBuilder::Bool(const json& v, const std::string& at, const char* key) const {
    if (!v.is_boolean())
        throw DataError(_file, JsonPointerChild(at, key), "expected true or false, found " + DescribeJson(v));
    return v.get<bool>();
}

} // namespace platform
