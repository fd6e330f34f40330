#pragma once
// Instantiate: copies a scene-object hierarchy (a template's prototype or a live object) with its
// names, active flags, layers, local transforms and behaviours with every listed field. References
// that point inside the copied hierarchy (to objects or behaviours) are pointed at the copy;
// references outside it are kept as they are. The copy's lifecycle (Awake, OnEnable) runs once it
// is complete and in place, if it lands in a live scene under an active parent.
// Game code reaches these through Engine::Instantiate.
#include "platform/core/scene_object.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Scene;
class Template;

// Original object or behaviour -> its copy: one open table rather than a node per object.
class CloneMap {
public:
    // Room for `count` entries without growing.
    void Reserve(std::size_t count);
    // The first copy added for an original stays.
    void Add(const Object* original, Object* copy);
    // The copy of `original`, or nullptr when it was not copied.
    Object* Find(const Object* original) const;
    // The same for an original that must have been copied (std::out_of_range otherwise).
    Object& At(const Object* original) const;
    std::size_t Size() const { return _size; }

private:
    std::size_t Slot(const Object* original) const;

    std::vector<std::pair<const Object*, Object*>> _slots; // a power of two of them, at most half full
    std::size_t _size = 0;
};

// A copy of `original` and everything below it, in no scene yet (so no lifecycle has run), made
// for `engine`. Every behaviour type must be registered with engine.Types(); throws
// std::logic_error naming the type otherwise.
std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original, Engine& engine, CloneMap& map);

// The copy becomes a child of `parent` when one is given, else a root of `scene` (default: the
// active scene of the engine, or a new one when there is none). Local values are kept, so the
// copy sits relative to its new parent as the original sat relative to its own.
SceneObject& Instantiate(const Template& original, Scene* scene = nullptr, SceneObject* parent = nullptr);
SceneObject& Instantiate(SceneObject& original, Scene* scene = nullptr, SceneObject* parent = nullptr);
// A copy placed at a world position and rotation, without a parent, before its lifecycle runs (so
// its Awake already sees it there).
SceneObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                         Scene* scene = nullptr);

} // namespace platform
