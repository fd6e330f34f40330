#pragma once
// SceneObject: a named node of a scene with a transform, a layer, an active flag and an ordered
// list of behaviours. Children are owned by their parent, roots by their scene.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Scene;
class Engine;

class SceneObject final : public Object {
    SB_OBJECT(SceneObject)
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const { return *_engine; }
    Scene* GetScene() const;
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer); // 0..31

    // Reparents under `parent` (nullptr: a root of this object's scene), keeping local values.
    void SetParent(SceneObject* parent);
    // Takes ownership of a new child (builders use this for objects that are in no scene yet).
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    // The first direct child with this name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;

    template <class T, class... A> T& AddBehaviour(A&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *behaviour;
        Attach(std::move(behaviour));
        return ref;
    }
    Behaviour& Attach(std::unique_ptr<Behaviour> behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return _behaviours; }

    template <class T> T* GetComponent() const {
        for (auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->_destroyQueued)
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Depth first, this object included; inactive objects only with includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* found = o->GetComponent<T>())
                return found;
        return nullptr;
    }

    // Marked by Destroy; it goes away at the end of the frame.
    bool IsDestroyQueued() const { return _destroyQueued; }

private:
    friend class Engine;
    friend class Scene;
    template <class T> void CollectOwn(std::vector<T*>& out) const {
        for (auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->_destroyQueued)
                out.push_back(t);
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        CollectOwn(out);
        for (auto& child : _children)
            child->CollectInChildren(out, includeInactive);
    }
    void RefreshActive();
    void MarkActive(std::vector<std::pair<SceneObject*, bool>>& changed);
    void DeliverActive(bool active);
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    std::unique_ptr<SceneObject> DetachFromParent();

    Engine* _engine;
    Scene* _scene = nullptr; // set on roots; children ask their root
    Transform _transform;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
};

// A reference to a scene object's transform that turns null when the object is gone.
class TransformRef {
public:
    TransformRef() = default;
    TransformRef(Transform& transform) : _owner(&transform.Owner()) {}
    Transform* Get() const { return _owner ? &_owner->GetTransform() : nullptr; }
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return static_cast<bool>(_owner); }
    bool operator!() const { return !_owner; }

private:
    Ref<SceneObject> _owner;
};

} // namespace platform
