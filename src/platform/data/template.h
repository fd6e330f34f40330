#pragma once
// Template: a scene-object hierarchy loaded from data/templates/**.json, kept as a prototype that
// belongs to no scene. It is never live, so no lifecycle call ever reaches it; Instantiate copies
// it into a scene, exactly as it copies a live object. Templates are loaded (once each) by the
// engine's TemplateLibrary, which owns them.
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Ids of a file, as {"ref": "id"} names them: objects and behaviours.
using IdMap = std::map<std::string, Object*, std::less<>>;

class Template final : public Object {
    SB_OBJECT(Template)
public:
    Template(std::string path, std::unique_ptr<SceneObject> root, IdMap ids);
    ~Template() override;

    // Relative to the templates folder, e.g. "racers/racer.json".
    const std::string& Path() const { return _path; }
    // The prototype's root. Read it freely; changing it changes every later copy.
    SceneObject& Root() const { return *_root; }
    Engine& GetEngine() const { return _root->GetEngine(); }
    // Every id of the file, nested templates' ids included as "<node id>/<inner id>".
    const IdMap& Ids() const { return _ids; }
    // The prototype object or behaviour with this id, or nullptr.
    Object* Find(std::string_view id) const;
    // The scene objects in the hierarchy, the root included: what one copy of it makes.
    std::size_t ObjectCount() const { return _objectCount; }

private:
    std::string _path;
    std::unique_ptr<SceneObject> _root;
    IdMap _ids;
    std::size_t _objectCount = 0;
};

} // namespace platform
