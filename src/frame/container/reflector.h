#pragma once
// Reflector: finds and caches the injectable fields of each type.
//
// A type lists its injectable fields once, in a public static function:
//
//     static void InjectFields(InjectFieldList<Self>& f) {
//         f.Inherit<Base>();            // the base's marked fields, when it has any
//         f.Add("_wallets", &Self::_wallets);
//     }
//
// A field is `T*` or `std::shared_ptr<T>`; its declared T is the key it is resolved under. A type
// that derives from one with InjectFields must declare its own (calling Inherit), or reflecting it
// fails to compile: fields are never silently lost along a hierarchy.
//
// Main thread only: the cache is shared state without locking.
#include "frame/container/inject_field.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Modules::Root::ContainerComponentModel {

template <class Self> class InjectFieldList;

template <class T>
concept DeclaresInjectFields = requires(InjectFieldList<T>& f) {
    T::InjectFields(f);
};

template <class T>
concept InheritsInjectFieldsOnly = !DeclaresInjectFields<T> && requires {
    &T::InjectFields;
};

class Reflector {
public:
    // The marked fields of T, base fields first when T lists Inherit first; found once per type.
    template <class T> static const InjectFieldArray& Reflect();
    // The fields of a type that was reflected or registered before, or nullptr when it never was.
    static const InjectFieldArray* Reflect(std::type_index type);
    // Makes T known by its run-time type, for Inject(obj) on an object whose static type is a base.
    template <class T> static void Register() { (void)Reflect<T>(); }

private:
    template <class Self> friend class InjectFieldList;
    // Discovery appends to one scratch list (capacity 1024), so finding a type's fields allocates
    // only the resulting array. Nested discovery (Inherit) works on the tail past `begin`.
    static InjectFieldArray& ReusableList();
    static const InjectFieldArray& Store(std::type_index type, std::size_t begin);
};

template <class Self> class InjectFieldList {
public:
    explicit InjectFieldList(InjectFieldArray& out) : _out(out) {}

    template <class F> void Add(const char* name, F* Self::*field) {
        _out.push_back({name, TypeKey::Of<F>(), [field](void* self, const std::shared_ptr<void>& value) {
                            static_cast<Self*>(self)->*field = static_cast<F*>(value.get());
                        }});
    }
    template <class F> void Add(const char* name, std::shared_ptr<F> Self::*field) {
        _out.push_back({name, TypeKey::Of<F>(), [field](void* self, const std::shared_ptr<void>& value) {
                            static_cast<Self*>(self)->*field = std::static_pointer_cast<F>(value);
                        }});
    }
    template <class Base>
    requires std::derived_from<Self, Base>
    void Inherit() {
        for (const InjectField& field : Reflector::Reflect<Base>())
            _out.push_back({field.Name, field.Key,
                            [assign = field.Assign](void* self, const std::shared_ptr<void>& value) {
                                assign(static_cast<Base*>(static_cast<Self*>(self)), value);
                            }});
    }

private:
    InjectFieldArray& _out;
};

template <class T> const InjectFieldArray& Reflector::Reflect() {
    using Type = std::remove_cv_t<T>;
    static_assert(!InheritsInjectFieldsOnly<Type>,
                  "this type inherits InjectFields from a base: declare its own "
                  "`static void InjectFields(InjectFieldList<Self>& f)` that calls f.Inherit<Base>()");
    if (const InjectFieldArray* cached = Reflect(std::type_index(typeid(Type))))
        return *cached;
    InjectFieldArray& scratch = ReusableList();
    const std::size_t begin = scratch.size();
    if constexpr (DeclaresInjectFields<Type>) {
        InjectFieldList<Type> list(scratch);
        Type::InjectFields(list);
    }
    return Store(std::type_index(typeid(Type)), begin);
}

} // namespace Modules::Root::ContainerComponentModel
