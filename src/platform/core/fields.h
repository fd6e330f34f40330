#pragma once
// The field list of a type: one visitor that data loading, cloning and debugging all walk.
// A type lists its fields in `Fields(FieldVisitor& v)` as `v("_speed", _speed);` and the visitor
// sees each through one of a few kinds (scalars, enums, vectors, references, structs, lists).
#include "platform/core/object.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Names of an enum's values, for data files: specialise with
//   template <> struct EnumNames<MyEnum> { static constexpr EnumName Names[] = {{"A", 0}, {"B", 1}}; };
struct EnumName {
    const char* Name;
    int Value;
};
template <class E> struct EnumNames;

struct EnumTable {
    const EnumName* Names = nullptr;
    std::size_t Count = 0;
    const char* Find(int value) const;
    bool Find(std::string_view name, int& value) const;
};

// A reference field, seen without its template type.
struct RefBinding {
    virtual ~RefBinding() = default;
    virtual Object* Get() const = 0;
    // False when the object is not of the field's type (the field is left unchanged).
    virtual bool Set(Object* target) = 0;
    virtual const char* ExpectedType() const = 0;
};

// A list field, seen without its element type.
struct ListBinding {
    virtual ~ListBinding() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual void VisitElement(FieldVisitor& visitor, std::size_t index) = 0;
};

// A nested plain struct with its own `void Fields(FieldVisitor&)`.
struct StructBinding {
    virtual ~StructBinding() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T> void operator()(const char* name, T& field);

    virtual void Bool(const char* name, bool& value) = 0;
    virtual void Int(const char* name, int32_t& value) = 0;
    virtual void Float(const char* name, float& value) = 0;
    virtual void Double(const char* name, double& value) = 0;
    virtual void String(const char* name, std::string& value) = 0;
    virtual void Enum(const char* name, int& value, const EnumTable& table) = 0;
    // glm vectors, quaternions (x, y, z, w) and colours (r, g, b, a), as `count` floats.
    virtual void Floats(const char* name, float* values, int count) = 0;
    virtual void Reference(const char* name, RefBinding& ref) = 0;
    virtual void Struct(const char* name, StructBinding& value) = 0;
    virtual void List(const char* name, ListBinding& list) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Names;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

template <class T> struct TypedRefBinding final : RefBinding {
    explicit TypedRefBinding(Ref<T>& ref) : _ref(ref) {}
    Object* Get() const override { return _ref.Get(); }
    bool Set(Object* target) override {
        if (!target) {
            _ref = Ref<T>();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed)
            return false;
        _ref = Ref<T>(typed);
        return true;
    }
    const char* ExpectedType() const override { return T::StaticTypeName(); }
    Ref<T>& _ref;
};

template <class T> struct TypedListBinding final : ListBinding {
    explicit TypedListBinding(std::vector<T>& list) : _list(list) {}
    std::size_t Size() const override { return _list.size(); }
    void Resize(std::size_t size) override { _list.resize(size); }
    void VisitElement(FieldVisitor& visitor, std::size_t index) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool value = _list[index];
            visitor(nullptr, value);
            _list[index] = value;
        } else {
            visitor(nullptr, _list[index]);
        }
    }
    std::vector<T>& _list;
};

template <class T> struct TypedStructBinding final : StructBinding {
    explicit TypedStructBinding(T& value) : _value(value) {}
    void VisitFields(FieldVisitor& visitor) override { _value.Fields(visitor); }
    T& _value;
};

template <class T> void FieldVisitor::operator()(const char* name, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        Bool(name, field);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        Int(name, field);
    } else if constexpr (std::is_same_v<T, float>) {
        Float(name, field);
    } else if constexpr (std::is_same_v<T, double>) {
        Double(name, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        String(name, field);
    } else if constexpr (std::is_enum_v<T>) {
        int value = static_cast<int>(field);
        EnumTable table;
        if constexpr (NamedEnum<T>) {
            table.Names = EnumNames<T>::Names;
            table.Count = std::size(EnumNames<T>::Names);
        }
        Enum(name, value, table);
        field = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        Floats(name, &field[0], T::length());
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        float xyzw[4] = {field.x, field.y, field.z, field.w};
        Floats(name, xyzw, 4);
        field = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    } else if constexpr (IsRef<T>::value) {
        TypedRefBinding<typename IsRef<T>::Target> binding(field);
        Reference(name, binding);
    } else if constexpr (IsVector<T>::value) {
        TypedListBinding<typename IsVector<T>::Element> binding(field);
        List(name, binding);
    } else if constexpr (HasFields<T>) {
        TypedStructBinding<T> binding(field);
        Struct(name, binding);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be listed; add a kind to FieldVisitor");
    }
}

} // namespace platform
