#pragma once
// InjectTarget: an object to inject, with the field list that applies to it.
//
// The rule for `Inject(obj)` (the run-time type): for an object of a polymorphic class, the fields
// of its run-time type are used when Reflector knows that type, that is when it has been reflected,
// registered with `Reflector::Register<T>()`, bound into a container as that type, or injected by
// its exact static type before. Otherwise the fields of the static type are used. `Inject<T>(obj)`
// always uses the fields of T.
#include "frame/container/reflector.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Modules::Root::ContainerComponentModel {

class InjectTarget {
public:
    template <class T>
    requires(!std::is_const_v<T> && !std::same_as<T, InjectTarget>)
        InjectTarget(T& obj) { // NOLINT: implicit, so that Inject(obj) takes any object
        if constexpr (std::is_polymorphic_v<T>) {
            if (const InjectFieldArray* fields = Reflector::Reflect(std::type_index(typeid(obj)))) {
                _self = dynamic_cast<void*>(std::addressof(obj));
                _fields = fields;
                return;
            }
        }
        _self = static_cast<void*>(std::addressof(obj));
        _fields = &Reflector::Reflect<T>();
    }

    template <class T>
    requires(!std::is_const_v<T>) static InjectTarget Exactly(T& obj) {
        return InjectTarget(static_cast<void*>(std::addressof(obj)), Reflector::Reflect<T>());
    }

    void* Self() const { return _self; }
    const InjectFieldArray& Fields() const { return *_fields; }

private:
    InjectTarget(void* self, const InjectFieldArray& fields) : _self(self), _fields(&fields) {}

    void* _self;
    const InjectFieldArray* _fields;
};

// How a container turns a stored service back into an injection target (made where the type is known).
using InjectTargetOf = InjectTarget (*)(void* component);

} // namespace Modules::Root::ContainerComponentModel
