/*
 * Clones a hierarchy in two passes: the first makes every object and behaviour and enters each
 * original with its copy in a CloneMap, the second copies the behaviours' fields and looks their
 * references up in that map. The caller owns the finished copy until Place() gives it to a parent
 * or a scene, so a failure in either pass destroys it before a scene has seen it. CloneMap is a
 * hash table keyed by address, with linear probing, so the originals must stay where they are
 * while it is in use.
 */
#include "platform/data/instantiate.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/field_copier.h"
#include "platform/data/template.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Copies objects and behaviours without their fields, which are copied once every copy exists.
class StructureCopier {
public:
    StructureCopier(Engine& engine, CloneMap& map, std::vector<std::pair<Behaviour*, Behaviour*>>& behaviours)
        : _engine(engine), _map(map), _behaviours(behaviours) {}

    // Copies an object, then its behaviours, then its children by recursion, keeping the order of
    // both lists.
    std::unique_ptr<SceneObject> Copy(const SceneObject& original) {
        auto copy = std::make_unique<SceneObject>(_engine, original.Name());
        _map.Add(&original, copy.get());
        // The copy is in no scene, so these change flags only: no lifecycle runs yet.
        copy->SetActive(original.ActiveSelf());
        copy->SetLayer(original.Layer());
        const Transform& from = original.GetTransform();
        Transform& to = copy->GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        for (auto& b : original.Behaviours()) {
            std::unique_ptr<Object> made = Make(*b);
            // An unregistered type gives a null `made`, and the cast of null is null, so one test
            // covers both a missing factory and a type that is no behaviour. `made` keeps
            // ownership until the test has passed, so the throw leaks nothing.
            auto* typed = dynamic_cast<Behaviour*>(made.get());
            if (!typed)
                throw std::logic_error("cannot copy '" + original.Name() + "': its behaviour type " +
                                       b->TypeName() + " is not registered (Types().Register<" +
                                       b->TypeName() + ">())");
            made.release();
            std::unique_ptr<Behaviour> behaviour(typed);
            behaviour->SetName(b->Name());
            behaviour->SetEnabled(b->Enabled());
            _map.Add(b.get(), behaviour.get());
            // Raw pointers are noted before Attach() takes the ownership; the behaviour itself
            // does not move, so they stay good as long as the copy lives.
            _behaviours.emplace_back(b.get(), behaviour.get());
            copy->Attach(std::move(behaviour));
        }
        for (std::size_t i = 0; i < original.ChildCount(); ++i)
            copy->AddChild(Copy(original.Child(i)));
        return copy;
    }

private:
    // A hierarchy holds many behaviours of few types: each type's factory is looked up by name
    // once, then found by the address of its name.
    std::unique_ptr<Object> Make(const Behaviour& original) {
        const char* type = original.TypeName();
        // Compares addresses, not text. The same name at two addresses only costs a second entry,
        // and a failed lookup is remembered as a null factory.
        for (auto& [name, factory] : _factories)
            if (name == type)
                return factory ? (*factory)() : nullptr;
        const TypeRegistry::Factory* factory = _engine.Types().Find(type);
        _factories.emplace_back(type, factory);
        return factory ? (*factory)() : nullptr;
    }

    Engine& _engine;
    CloneMap& _map;
    std::vector<std::pair<Behaviour*, Behaviour*>>& _behaviours;
    std::vector<std::pair<const char*, const TypeRegistry::Factory*>> _factories;
};

// Objects and behaviours below `object`, itself included.
std::size_t CountEntries(const SceneObject& object) {
    // Example: a root with two behaviours and one child with one behaviour gives 3 + 2 = 5.
    std::size_t count = 1 + object.Behaviours().size();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        count += CountEntries(object.Child(i));
    return count;
}

Scene& TargetScene(Engine& engine, Scene* scene) {
    if (scene)
        return *scene;
    if (engine.ActiveScene())
        return *engine.ActiveScene();
    return engine.CreateScene("Untitled");
}

SceneObject& Place(std::unique_ptr<SceneObject> copy, Scene* scene, SceneObject* parent) {
    if (parent) {
        // A given parent decides where the copy goes; the scene is then only checked against it.
        if (scene && parent->GetScene() != scene)
            throw std::invalid_argument("cannot instantiate '" + copy->Name() + "' under '" + parent->Name() +
                                        "': that parent is in another scene");
        return parent->AddChild(std::move(copy));
    }
    // Fetched before the move, after which `copy` no longer points at the object.
    Engine& engine = copy->GetEngine();
    return TargetScene(engine, scene).AddRoot(std::move(copy));
}

// The copy is made for the engine of the place it will land in, and the original's engine counts
// only when no place is given.
Engine& EngineFor(Engine& fallback, Scene* scene, SceneObject* parent) {
    if (parent)
        return parent->GetEngine();
    if (scene)
        return scene->GetEngine();
    return fallback;
}

} // namespace

void CloneMap::Reserve(std::size_t count) {
    // Example: 20 entries need 40 slots, so 16 doubles to 32 and then 64.
    std::size_t capacity = 16;
    while (capacity < 2 * count)
        capacity *= 2;
    if (capacity <= _slots.size())
        return;
    // After the swap `old` holds the entries and _slots the larger empty table. A slot depends on
    // the table's size, so each entry is added afresh, and _size restarts because Add() counts it
    // again.
    std::vector<std::pair<const Object*, Object*>> old(capacity, {nullptr, nullptr});
    old.swap(_slots);
    _size = 0;
    for (auto& [original, copy] : old)
        if (original)
            Add(original, copy);
}

// Gives the slot that holds `original`, or the free one where it would go. The table must not be
// empty, and a free slot must exist or the probe would never end; keeping it half full at most
// ensures that.
std::size_t CloneMap::Slot(const Object* original) const {
    const std::size_t mask = _slots.size() - 1;
    // The low four bits of an address vary little because of alignment, so they are dropped. The
    // multiplication spreads the rest, and the mask works in place of a remainder because the size
    // is a power of two.
    std::size_t at = (reinterpret_cast<std::uintptr_t>(original) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (_slots[at].first && _slots[at].first != original)
        at = (at + 1) & mask;
    return at;
}

void CloneMap::Add(const Object* original, Object* copy) {
    // Grows before the slot is looked up, since growing moves the entries. With 8 entries in 16
    // slots, 18 exceeds 16 and Reserve(18) makes 64 slots. `original` must not be null, as null
    // marks a free slot.
    if (2 * (_size + 1) > _slots.size())
        Reserve(2 * (_size + 1));
    auto& slot = _slots[Slot(original)];
    if (slot.first)
        return;
    slot = {original, copy};
    ++_size;
}

Object* CloneMap::Find(const Object* original) const {
    if (_slots.empty() || !original)
        return nullptr;
    // For an unknown original the probe stops at a free slot, whose copy is null.
    return _slots[Slot(original)].second;
}

Object& CloneMap::At(const Object* original) const {
    Object* copy = Find(original);
    if (!copy)
        throw std::out_of_range("CloneMap: that object was not copied");
    return *copy;
}

std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original, Engine& engine, CloneMap& map) {
    std::vector<std::pair<Behaviour*, Behaviour*>> behaviours;
    // Counts objects as well as behaviours, so it is exact for the map and an upper bound for the
    // behaviour list.
    const std::size_t count = CountEntries(original);
    map.Reserve(map.Size() + count);
    behaviours.reserve(count);
    std::unique_ptr<SceneObject> copy = StructureCopier(engine, map, behaviours).Copy(original);
    // Fields last: a reference may point at any object of the copy, later siblings included.
    const ReferenceRemap remap = [&map](Object* target) {
        Object* counterpart = map.Find(target);
        return counterpart ? counterpart : target;
    };
    FieldCopier copier;
    for (auto& [from, to] : behaviours)
        copier.Copy(*from, *to, remap);
    return copy;
}

SceneObject& Instantiate(const Template& original, Scene* scene, SceneObject* parent) {
    CloneMap map;
    Engine& engine = EngineFor(original.GetEngine(), scene, parent);
    return Place(CloneHierarchy(original.Root(), engine, map), scene, parent);
}

SceneObject& Instantiate(SceneObject& original, Scene* scene, SceneObject* parent) {
    CloneMap map;
    Engine& engine = EngineFor(original.GetEngine(), scene, parent);
    return Place(CloneHierarchy(original, engine, map), scene, parent);
}

SceneObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                         Scene* scene) {
    CloneMap map;
    Engine& engine = EngineFor(original.GetEngine(), scene, nullptr);
    std::unique_ptr<SceneObject> copy = CloneHierarchy(original.Root(), engine, map);
    // The copy becomes a root, so its local position and rotation are its world ones; the scale
    // stays that of the prototype.
    copy->GetTransform().SetLocalPosition(position);
    copy->GetTransform().SetLocalRotation(rotation);
    return Place(std::move(copy), scene, nullptr);
}

} // namespace platform
