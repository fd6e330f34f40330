/*
 * Maintains the object tree and turns changes in it into lifecycle calls on behaviours. Owning
 * child lists, parent links and the transforms' matching links are edited together. SetActive,
 * SetParent and AddChild lead to RefreshActive, which settles the flags first and then lets
 * Activate and Deactivate call the behaviours.
 */
#include "platform/core/scene_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name) : _engine(&engine), _transform(*this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() = default;

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return o->_scene;
}

SceneObject* SceneObject::Parent() const {
    return _parent;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
}

void SceneObject::SetLayer(int layer) {
    // Throws instead of clamping: 32 is refused and the old layer stays.
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + Name() + "' is not in 0..31");
    _layer = layer;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& child : _children)
        if (child->Name() == name)
            return child.get();
    return nullptr;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        // Moved out before the erase, which would otherwise destroy this object in the middle of
        // its own method.
        std::unique_ptr<SceneObject> self = std::move(*it);
        siblings.erase(it);
        auto& ts = _parent->_transform._children;
        ts.erase(std::find(ts.begin(), ts.end(), &_transform));
        _parent = nullptr;
        _transform._parent = nullptr;
        _transform.MarkChanged();
        return self;
    }
    if (_scene)
        return _scene->TakeRoot(*this);
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent)
        return;
    // Checked before anything moves, so a refused call leaves the tree as it was. A cycle would
    // make every climb along _parent endless.
    if (parent && parent->_transform.IsChildOf(_transform))
        throw std::invalid_argument("cannot parent '" + Name() + "' under its own descendant '" +
                                    parent->Name() + "'");
    // Read before detaching, which clears the links that lead to the scene.
    Scene* scene = GetScene();
    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (parent) {
        _parent = parent;
        _transform._parent = &parent->_transform;
        parent->_children.push_back(std::move(self));
        parent->_transform._children.push_back(&_transform);
        _transform.MarkChanged();
        RefreshActive();
    } else if (scene) {
        scene->AddRoot(std::move(self));
    }
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c._parent = this;
    // Cleared because only roots hold a scene pointer; GetScene climbs to the root for the rest.
    c._scene = nullptr;
    c._transform._parent = &_transform;
    _children.push_back(std::move(child));
    _transform._children.push_back(&c._transform);
    c._transform.MarkChanged();
    c.RefreshActive();
    return c;
}

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b._owner = this;
    _behaviours.push_back(std::move(behaviour));
    // On an inactive object even Awake waits, until the object first becomes active.
    if (_activeInHierarchy)
        Activate(b);
    return b;
}

void SceneObject::Activate(Behaviour& b) {
    if (b._destroyQueued)
        return;
    if (!b._awoken) {
        // Set before the call, so that an Activate reached from inside Awake does not run it
        // twice. Awake comes even to a disabled behaviour, once in its life.
        b._awoken = true;
        b.Awake();
    }
    // The flags are read after Awake, which may have disabled the behaviour or deactivated the
    // object; OnEnable is then held back.
    if (b._enabled && !b._enableDelivered && _activeInHierarchy) {
        b._enableDelivered = true;
        b.OnEnable();
        if (!b._started)
            _engine->QueueStart(b);
    }
}

void SceneObject::Deactivate(Behaviour& b) {
    // OnDisable only answers an OnEnable that was delivered. Routines are stopped in either case,
    // and last, so that those OnDisable starts are covered too.
    if (b._enableDelivered) {
        b._enableDelivered = false;
        b.OnDisable();
    }
    _engine->StopAllRoutines(b);
}

// In two passes, so that every lifecycle call sees the whole hierarchy as it now is (a parent's Awake
// finds its active children): first the flags of this object and those below it that change, then
// the calls, parents before children.
void SceneObject::RefreshActive() {
    std::vector<std::pair<SceneObject*, bool>> changed;
    MarkActive(changed);
    // Destroys are deferred to the end of the frame, so every object collected is still alive here.
    for (auto& [object, active] : changed)
        object->DeliverActive(active);
}

void SceneObject::MarkActive(std::vector<std::pair<SceneObject*, bool>>& changed) {
    const bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene && _scene->IsLive());
    const bool active = _activeSelf && parentActive && !_destroyQueued;
    // Children derive their flag from this one, so no change here means none below. Activating a
    // child of an inactive parent sets _activeSelf, but active stays false and the subtree is
    // skipped.
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    changed.emplace_back(this, active);
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->MarkActive(changed);
}

// Entries can be out of date by their turn. If a parent's Awake deactivates a child collected as
// active, the nested RefreshActive handles that child, and the outer entry (true against a flag
// now false) delivers nothing.
void SceneObject::DeliverActive(bool active) {
    // Indexes, not iterators: a lifecycle call may add behaviours or children.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        if (active != _activeInHierarchy)
            return; // a callback flipped the object again; that call finished the job
        if (active)
            Activate(*_behaviours[i]);
        else
            Deactivate(*_behaviours[i]);
    }
}

} // namespace platform
