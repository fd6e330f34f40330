#include "platform/data/scene_loader.h"

#include "platform/core/engine.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_files.h"
#include "platform/data/field_reader.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

struct PendingFields {
    Object* Target;
    const json* Fields;
    std::string Pointer;
};

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, std::string file) : _engine(engine), _file(std::move(file)) {}

    std::unique_ptr<SceneObject> BuildObject(const json& node, const std::string& at) {
        if (!node.is_object())
            throw DataError(_file, at, "expected a scene object, found " + DescribeJson(node));
        static const char* const keys[] = {"name",     "id",    "active",     "layer",   "position",
                                           "rotation", "scale", "behaviours", "children"};
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::find_if(std::begin(keys), std::end(keys),
                             [&](const char* k) { return it.key() == k; }) == std::end(keys))
                throw DataError(_file, JsonPointerChild(at, it.key()), "unknown key of a scene object");
        auto name = node.find("name");
        if (name == node.end() || !name->is_string())
            throw DataError(_file, JsonPointerChild(at, "name"), "expected the object's name");
        auto object = std::make_unique<SceneObject>(_engine, name->get<std::string>());
        Remember(node, at, *object);
        if (auto v = node.find("active"); v != node.end()) {
            if (!v->is_boolean())
                throw DataError(_file, JsonPointerChild(at, "active"),
                                "expected true or false, found " + DescribeJson(*v));
            object->SetActive(v->get<bool>());
        }
        if (auto v = node.find("layer"); v != node.end()) {
            if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 31)
                throw DataError(_file, JsonPointerChild(at, "layer"),
                                "expected a layer from 0 to 31, found " + DescribeJson(*v));
            object->SetLayer(v->get<int>());
        }
        Transform& t = object->GetTransform();
        if (auto v = node.find("position"); v != node.end())
            t.SetLocalPosition(Vec3(*v, JsonPointerChild(at, "position")));
        if (auto v = node.find("rotation"); v != node.end())
            t.SetLocalRotation(glm::quat(glm::radians(Vec3(*v, JsonPointerChild(at, "rotation")))));
        if (auto v = node.find("scale"); v != node.end())
            t.SetLocalScale(Vec3(*v, JsonPointerChild(at, "scale")));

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

    void FillFields() {
        const ReadContext context{_file, &_ids, &_engine.Assets()};
        for (auto& pending : _pending)
            ReadFields(*pending.Target, *pending.Fields, pending.Pointer, context);
    }

private:
    void BuildBehaviour(SceneObject& object, const json& node, const std::string& at) {
        if (!node.is_object())
            throw DataError(_file, at, "expected a behaviour, found " + DescribeJson(node));
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "type" && it.key() != "id" && it.key() != "enabled" && it.key() != "fields")
                throw DataError(
                    _file, JsonPointerChild(at, it.key()),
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
        if (auto v = node.find("enabled"); v != node.end()) {
            if (!v->is_boolean())
                throw DataError(_file, JsonPointerChild(at, "enabled"),
                                "expected true or false, found " + DescribeJson(*v));
            behaviour->SetEnabled(v->get<bool>());
        }
        Remember(node, at, *behaviour);
        if (auto fields = node.find("fields"); fields != node.end())
            _pending.push_back({behaviour.get(), &*fields, JsonPointerChild(at, "fields")});
        object.Attach(std::move(behaviour));
    }

    void Remember(const json& node, const std::string& at, Object& object) {
        auto id = node.find("id");
        if (id == node.end())
            return;
        if (!id->is_string())
            throw DataError(_file, JsonPointerChild(at, "id"),
                            "expected a text id, found " + DescribeJson(*id));
        if (!_ids.emplace(id->get<std::string>(), &object).second)
            throw DataError(_file, JsonPointerChild(at, "id"),
                            "the id \"" + id->get<std::string>() + "\" is used twice");
    }

    glm::vec3 Vec3(const json& v, const std::string& at) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw DataError(_file, at, "expected a list of 3 numbers, found " + DescribeJson(v));
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    Engine& _engine;
    std::string _file;
    std::map<std::string, Object*, std::less<>> _ids;
    std::vector<PendingFields> _pending;
};

} // namespace

void LoadSceneFile(Engine& engine, const std::string& relativePath, Scene& scene) {
    const json doc = ReadJsonFile(engine.Config().DataDir, relativePath);
    if (!doc.is_object())
        throw DataError(relativePath, "", "expected an object with \"objects\", found " + DescribeJson(doc));
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            throw DataError(relativePath, JsonPointerChild("", it.key()),
                            "unknown key (a scene has \"objects\")");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        throw DataError(relativePath, "/objects", "expected a list of scene objects");
    SceneBuilder builder(engine, relativePath);
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (std::size_t i = 0; i < objects->size(); ++i)
        roots.push_back(builder.BuildObject((*objects)[i], JsonPointerChild("/objects", i)));
    builder.FillFields();
    for (auto& root : roots)
        scene.AddRoot(std::move(root));
}

} // namespace platform
