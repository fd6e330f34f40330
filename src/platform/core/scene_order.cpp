/*
 * Orders objects by comparing their paths from the root instead of walking the scenes. The
 * constructor records the scene order once, so a SceneOrder does not notice scenes loaded after it
 * was made. Before compares scene positions first, then the siblings at which the two paths part.
 */
#include "platform/core/scene_order.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<const SceneObject*> PathFromRoot(const SceneObject& object) {
    std::vector<const SceneObject*> path;
    for (const SceneObject* o = &object; o; o = o->Parent())
        path.push_back(o);
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

SceneOrder::SceneOrder(Engine& engine) {
    _scenes.push_back(&engine.PersistentScene());
    for (const Scene* scene : engine.LoadedScenes())
        _scenes.push_back(scene);
}

std::size_t SceneOrder::SceneIndex(const SceneObject& object) const {
    const Scene* scene = object.GetScene();
    // An unlisted scene, or none, gives _scenes.size(), which Walked takes as outside.
    return static_cast<std::size_t>(std::find(_scenes.begin(), _scenes.end(), scene) - _scenes.begin());
}

bool SceneOrder::Walked(const SceneObject& object) const {
    // Ancestors are checked too, since a destroy queued on a parent hides children whose own flag
    // is not set.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (!o->ActiveInHierarchy() || o->IsDestroyQueued())
            return false;
    return SceneIndex(object) < _scenes.size();
}

bool SceneOrder::Before(const SceneObject& a, const SceneObject& b) const {
    if (&a == &b)
        return false;
    if (const std::size_t sa = SceneIndex(a), sb = SceneIndex(b); sa != sb)
        return sa < sb;
    const auto pa = PathFromRoot(a);
    const auto pb = PathFromRoot(b);
    std::size_t depth = 0;
    // Paths R, A, B and R, A, C, D share two entries, so depth stops at 2 and B is compared with C
    // among A's children.
    while (depth < pa.size() && depth < pb.size() && pa[depth] == pb[depth])
        ++depth;
    if (depth == pa.size() || depth == pb.size())
        return pa.size() < pb.size(); // an ancestor comes before what hangs below it
    const SceneObject* x = pa[depth];
    const SceneObject* y = pb[depth];
    if (depth > 0) {
        const SceneObject& parent = *pa[depth - 1];
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            if (&parent.Child(i) == x)
                return true;
            if (&parent.Child(i) == y)
                return false;
        }
        return false;
    }
    // Depth 0 means two different roots of one scene, with no common parent to scan, so the
    // scene's root list decides.
    return x->GetScene()->RootBefore(*x, *y);
}

} // namespace platform
