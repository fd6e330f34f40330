#pragma once
// Transform: where a scene object is, relative to its parent. Owned by its SceneObject; the
// hierarchy itself (parent, ordered children) lives here too.
//
// World values are kept: computed when first asked for after a change, by the same arithmetic as
// composing them through the parents each time, so they are bit for bit what that would give. A
// change to a transform or to where it hangs marks it and everything below it; each transform that
// goes from up to date to changed moves its ChangeCount on, and so does the count of the thread, so
// a reader that kept a copy of world values can tell cheaply whether any of them may be stale.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& Owner() const { return *_owner; }

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        MarkChanged();
    }
    void SetLocalRotation(const glm::quat& r) {
        _localRotation = r;
        MarkChanged();
    }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        MarkChanged();
    }

    // World-space values, composed through the parents.
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const { return World().Matrix; }
    glm::vec3 Position() const { return World().Position; }
    glm::quat Rotation() const { return World().Rotation; }
    glm::vec3 LossyScale() const { return World().Scale; }
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* Parent() const { return _parent; }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Transform* Child(std::size_t index) const { return _children.at(index); }
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

    // How many times this transform's world values went stale. Asking brings them up to date first,
    // so that the next change counts: a count kept from here moves with any change after it.
    std::uint64_t ChangeCount() const {
        World();
        return _changes;
    }
    // The same over every transform of the calling thread.
    static std::uint64_t ThreadChangeCount() { return _threadChanges; }

private:
    friend class SceneObject;
    struct WorldValues {
        glm::mat4 Matrix;
        glm::vec3 Position;
        glm::quat Rotation;
        glm::vec3 Scale;
    };
    const WorldValues& World() const {
        if (_stale) [[unlikely]]
            Recompute();
        return _world;
    }
    void Recompute() const;
    // Called for every change of local values or of the parent.
    void MarkChanged();

    static thread_local std::uint64_t _threadChanges;
    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // Stale implies every descendant is stale: a child's values are computed from its parent's.
    mutable bool _stale = true;
    mutable WorldValues _world{};
    std::uint64_t _changes = 0;
};

} // namespace platform
