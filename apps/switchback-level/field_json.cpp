/*
 * Turns one field of an engine object into JSON by having the object visit its fields with a
 * writer. FieldToJson starts a writer that keeps the wanted field alone; the callbacks pass their
 * values to Put, which drops other names and stores the rest in Result. Nested records and list
 * items get a fresh writer without a filter, whose Result is then moved into the outer one. Found
 * tells a field that was visited from one the object does not have.
 */
#include "switchback-level/field_json.h"

#include "platform/core/fields.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace switchback_level {

namespace {

using nlohmann::ordered_json;

ordered_json FloatJson(float value) {
    // nlohmann dumps inf and nan as null, so without this test the number would vanish from the
    // text unnoticed.
    if (!std::isfinite(value))
        throw std::logic_error("a field holds " + std::to_string(value) + ", which JSON cannot hold");
    // The shortest text of the float, read back as a double, dumps as that same short text.
    char text[64];
    // to_chars writes no terminating zero; written.ptr is the only mark of where the text ends.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double wide = 0.0;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

class JsonFieldWriter final : public platform::FieldVisitor {
public:
    // With `only`, the top level keeps that one field; nested records and list items keep all.
    explicit JsonFieldWriter(const char* only = nullptr) : _only(only) {}

    void Bool(const char* name, bool& value) override { Put(name, value); }
    void Int(const char* name, int32_t& value) override { Put(name, value); }
    void Float(const char* name, float& value) override { Put(name, FloatJson(value)); }
    void Double(const char* name, double& value) override { Put(name, value); }
    void String(const char* name, std::string& value) override { Put(name, value); }
    void Enum(const char* name, int& value, const platform::EnumTable& table) override {
        if (const char* named = table.Find(value))
            Put(name, std::string(named));
        else
            Put(name, value);
    }
    void Floats(const char* name, float* values, int count) override {
        // Put would drop an unwanted field too, but only after the conversion, where a nan in it
        // would throw.
        if (!Wanted(name))
            return;
        ordered_json list = ordered_json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(FloatJson(values[i]));
        Put(name, std::move(list));
    }
    // Throws for a wanted field alone, so an object with references elsewhere can still give its
    // plain fields. Inside a nested record or a list everything is wanted.
    void Reference(const char* name, platform::RefBinding&) override {
        if (Wanted(name))
            throw std::logic_error(std::string("'") + (name ? name : "an item") +
                                   "' holds a reference, which this tool does not write");
    }
    void Struct(const char* name, platform::StructBinding& value) override {
        if (!Wanted(name))
            return;
        JsonFieldWriter inner;
        // Starting from an object makes a record without fields come out as {} and not as null.
        inner.Result = ordered_json::object();
        value.VisitFields(inner);
        Put(name, std::move(inner.Result));
    }
    void List(const char* name, platform::ListBinding& list) override {
        if (!Wanted(name))
            return;
        ordered_json items = ordered_json::array();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            JsonFieldWriter item;
            list.VisitElement(item, i);
            items.push_back(std::move(item.Result));
        }
        Put(name, std::move(items));
    }

    ordered_json Result;
    bool Found = false;

private:
    // The null test comes first because a string_view cannot be made from a null pointer.
    bool Wanted(const char* name) const { return !_only || (name && std::string_view(name) == _only); }
    void Put(const char* name, ordered_json value) {
        if (!Wanted(name))
            return;
        Found = true;
        if (_only || !name)
            Result = std::move(value); // the one chosen field, or a list item
        else
            Result[name] = std::move(value);
    }

    // Borrowed, not copied: the text must outlive the writer.
    const char* _only;
};

} // namespace

ordered_json FieldToJson(platform::Object& object, const std::string& field) {
    JsonFieldWriter writer(field.c_str());
    object.Fields(writer);
    if (!writer.Found)
        throw std::invalid_argument(std::string(object.TypeName()) + " has no field '" + field + "'");
    return writer.Result;
}

} // namespace switchback_level
