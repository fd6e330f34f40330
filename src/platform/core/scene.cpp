/*
 * Keeps the ordered list of roots a scene owns and moves ownership in and out of it. AddRoot and
 * TakeRoot keep each object's scene pointer in step with the list, and GoLive sets the flag that
 * the roots' active state depends on.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace platform {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots)
        out.push_back(r.get());
    return out;
}

bool Scene::RootBefore(const SceneObject& a, const SceneObject& b) const {
    for (auto& r : _roots) {
        // Comparing a root with itself gives false, as a strict order needs.
        if (r.get() == &a)
            return &a != &b;
        if (r.get() == &b)
            return false;
    }
    return false;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (r->Name() == name)
            return r.get();
    return nullptr;
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject& o = *object;
    // Set before RefreshActive, which reads the live flag through this pointer; in a scene not yet
    // live the object ends up inactive until GoLive.
    o._scene = this;
    _roots.push_back(std::move(object));
    o.RefreshActive();
    return o;
}

void Scene::GoLive() {
    if (_live)
        return;
    _live = true;
    // A root's Awake may move it to another scene (or add roots): walk a snapshot, and wake only
    // those still here.
    for (SceneObject* root : RootObjects())
        if (root->_scene == this)
            root->RefreshActive();
}

// Returns null for an object that is not a root here. The active flags stay as they were until the
// next RefreshActive.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it == _roots.end())
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    owned->_scene = nullptr;
    return owned;
}

} // namespace platform
