#pragma once
// Object: the base of everything the engine can name, load from data and reference from a field:
// scene objects, behaviours and data assets. References to objects are `Ref<T>`, which turn dead
// (`!ref`) when the object is gone, instead of dangling.
#include <memory>
#include <string>
#include <type_traits>

// Gives an Object type its data-file name: put `SB_OBJECT(MyType)` first in the class body.
#define SB_OBJECT(Type)                                                                                      \
public:                                                                                                      \
    static constexpr const char* StaticTypeName() {                                                          \
        return #Type;                                                                                        \
    }                                                                                                        \
    const char* TypeName() const override {                                                                  \
        return StaticTypeName();                                                                             \
    }

namespace platform {

class FieldVisitor;

// A value an object's fields hold that the object cannot work with, found once they are read.
struct FieldProblem {
    std::string Pointer; // below the object's fields: "/EndZ", "/_values/2"; "" for the whole object
    std::string Problem; // what is wrong and what would do, in a few words
    explicit operator bool() const { return !Problem.empty(); }
};

// Shared by an object and every Ref to it; expires when the object is deleted.
struct ObjectToken {};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static constexpr const char* StaticTypeName() { return "Object"; }
    // The registered type name (the one used in data files).
    virtual const char* TypeName() const = 0;
    // Lists the fields that data files set and that cloning copies.
    virtual void Fields(FieldVisitor& visitor);
    // Asked once a data file has set the fields: the first value the object refuses, or none.
    // The loader reports it as a DataError at the field's place in the file.
    virtual FieldProblem CheckFields() const { return {}; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Made when first asked for: most objects of a level are never referenced, and an object is
    // only ever referenced from the main thread.
    const std::shared_ptr<ObjectToken>& Token() const {
        if (!_token)
            _token = std::make_shared<ObjectToken>();
        return _token;
    }

private:
    std::string _name;
    mutable std::shared_ptr<ObjectToken> _token;
};

// A non-owning reference to an Object that knows when its target is gone.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target)
            _token = static_cast<const Object*>(target)->Token();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when none was set or it has been deleted.
    T* Get() const { return _token.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator!() const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // Whether this reference was ever set (even if the target has died since).
    bool WasSet() const { return _ptr != nullptr; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<ObjectToken> _token;
};

template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace platform
