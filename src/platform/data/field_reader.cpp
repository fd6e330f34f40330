#include "platform/data/field_reader.h"

#include "platform/core/fields.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/template.h"
#include "platform/data/template_field_reader.h" // {"template": path} references
#include "platform/data/template_library.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

class JsonFieldReader final : public FieldVisitor {
public:
    // Object mode: fields are looked up by name in `object`.
    JsonFieldReader(const ReadContext& context, const json& object, const std::string& pointer)
        : _context(context), _object(&object), _root(&pointer) {}
    // The object under the field `name` of `parent`.
    JsonFieldReader(const JsonFieldReader& parent, const json& object, const char* name)
        : _context(parent._context), _object(&object), _parent(&parent), _step(name),
          _templates(parent._templates) {}
    // Element mode: the one unnamed field is `element` itself, element `index` of the list `name`.
    JsonFieldReader(const JsonFieldReader& parent, const json& element, const char* name, std::size_t index)
        : JsonFieldReader(parent, element, name) {
        // The delegated constructor has set up object mode; this switches it over. With _object
        // null, Take() hands out the element whatever name it is asked for.
        _element = &element;
        _object = nullptr;
        _index = index;
        _indexed = true;
    }

    // {"template": path} references are read only with a library.
    void SetTemplates(TemplateLibrary* templates) { _templates = templates; }

    // Example: a type visits "speed" and the JSON is {"speed": 1, "sped": 2}. One member was taken
    // out of two, so the loop runs, passes over "speed" and throws for "sped", listing the visited
    // names as the valid ones.
    void CheckUnknown(const char* typeName) const {
        // Every member was taken by a name: nothing to look for.
        if (!_object || _taken.size() == _object->size())
            return;
        for (auto it = _object->begin(); it != _object->end(); ++it) {
            if (std::any_of(_known.begin(), _known.end(), [&](const char* k) { return it.key() == k; }))
                continue;
            std::string known;
            for (const char* k : _known)
                known += (known.empty() ? "" : ", ") + std::string(k);
            throw DataError(
                _context.File, JsonPointerChild(Pointer(), it.key()),
                std::string(typeName) + " has no field '" + it.key() + "'" +
                    (known.empty() ? std::string(" (it has no fields)") : " (its fields: " + known + ")"));
        }
    }

    void Bool(const char* name, bool& value) override {
        if (const json* v = Take(name)) {
            if (!v->is_boolean())
                Fail(name, "expected true or false", *v);
            value = v->get<bool>();
        }
    }
    void Int(const char* name, int32_t& value) override {
        if (const json* v = Take(name))
            value = ToInt(name, *v);
    }
    void Float(const char* name, float& value) override {
        if (const json* v = Take(name)) {
            const std::optional<float> number = FloatOf(*v);
            if (!number)
                Fail(name, v->is_number() ? "expected a number that fits a float" : "expected a number", *v);
            value = *number;
        }
    }
    void Double(const char* name, double& value) override {
        if (const json* v = Take(name)) {
            if (!v->is_number())
                Fail(name, "expected a number", *v);
            value = v->get<double>();
        }
    }
    void String(const char* name, std::string& value) override {
        if (const json* v = Take(name)) {
            if (!v->is_string())
                Fail(name, "expected a text", *v);
            value = v->get<std::string>();
        }
    }
    void Enum(const char* name, int& value, const EnumTable& table) override {
        const json* v = Take(name);
        if (!v)
            return;
        if (v->is_string()) {
            if (!table.Find(v->get<std::string>(), value))
                Fail(name, "expected one of " + Choices(table), *v);
            return;
        }
        int number = ToInt(name, *v);
        if (table.Count && !table.Find(number))
            Fail(name, "expected one of " + Choices(table), *v);
        value = number;
    }
    void Floats(const char* name, float* values, int count) override {
        const json* v = Take(name);
        if (!v)
            return;
        if (!v->is_array() || static_cast<int>(v->size()) != count)
            Fail(name, "expected a list of " + std::to_string(count) + " numbers", *v);
        for (int i = 0; i < count; ++i) {
            const std::optional<float> number = FloatOf((*v)[i]);
            if (!number)
                throw DataError(_context.File, JsonPointerChild(PointerOf(name), static_cast<std::size_t>(i)),
                                "expected a number that fits a float, found " + DescribeJson((*v)[i]));
            values[i] = *number;
        }
    }
    void Reference(const char* name, RefBinding& ref) override {
        const json* v = Take(name);
        if (!v)
            return;
        if (v->is_null()) {
            ref.Set(nullptr);
            return;
        }
        const std::string expected =
            std::string("a reference to ") + ref.ExpectedType() +
            (_templates ? " ({\"ref\": \"id\"}, {\"asset\": \"path\"} or {\"template\": \"path\"})"
                        : " ({\"ref\": \"id\"} or {\"asset\": \"path\"})");
        if (!v->is_object() || v->size() != 1)
            Fail(name, "expected " + expected, *v);
        Object* target = nullptr;
        std::string targetFile; // where a reference to another file leads
        if (auto it = v->find("ref"); it != v->end()) {
            if (!it->is_string())
                Fail(name, "expected " + expected, *v);
            const std::string id = it->get<std::string>();
            if (_context.Ids) {
                auto found = _context.Ids->find(id);
                if (found != _context.Ids->end())
                    target = found->second;
            }
            if (!target)
                throw DataError(_context.File, JsonPointerChild(PointerOf(name), "ref"),
                                "no object or behaviour with id \"" + id + "\" in this file");
        } else if (auto at = v->find("asset"); at != v->end()) {
            if (!at->is_string() || !_context.Assets)
                Fail(name, "expected " + expected, *v);
            const DataSite site{_context.File, JsonPointerChild(PointerOf(name), "asset")};
            target = &_context.Assets->Load(at->get<std::string>(), &site);
            targetFile = " (assets/" + static_cast<DataAsset*>(target)->AssetPath() + ")";
        } else if (auto tp = v->find("template"); tp != v->end() && _templates) {
            // Template references: only where the reader was given the library.
            if (!tp->is_string())
                Fail(name, "expected " + expected, *v);
            target = &_templates->LoadReferenced(tp->get<std::string>(), _context.File,
                                                 JsonPointerChild(PointerOf(name), "template"),
                                                 _context.KeepTemplates);
            targetFile = " (templates/" + static_cast<Template*>(target)->Path() + ")";
        } else {
            Fail(name, "expected " + expected, *v);
        }
        if (!ref.Set(target))
            throw DataError(_context.File, PointerOf(name),
                            std::string("expected a reference to ") + ref.ExpectedType() + ", found a " +
                                target->TypeName() + targetFile);
    }
    void Struct(const char* name, StructBinding& value) override {
        const json* v = Take(name);
        if (!v)
            return;
        if (!v->is_object())
            Fail(name, "expected an object", *v);
        JsonFieldReader inner(*this, *v, name);
        value.VisitFields(inner);
        inner.CheckUnknown(name ? name : "this entry");
    }
    void List(const char* name, ListBinding& list) override {
        const json* v = Take(name);
        if (!v)
            return;
        if (!v->is_array())
            Fail(name, "expected a list", *v);
        list.Resize(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            JsonFieldReader element(*this, (*v)[i], name, i);
            list.VisitElement(element, i);
        }
    }

private:
    // Returns the JSON for a field, or nullptr when there is none. An unnamed field in object mode
    // gets _element, which is null there, and so reads as missing.
    const json* Take(const char* name) {
        if (!name || !_object)
            return _element;
        // Reserved at the first named lookup, so element readers, which return above, allocate
        // nothing for these lists.
        if (_known.empty()) {
            _known.reserve(16);
            _taken.reserve(16);
        }
        // Recorded before the search, so that a field the JSON leaves out still counts as known
        // and shows up in the error's list of fields.
        _known.push_back(name);
        auto it = _object->find(name);
        if (it == _object->end())
            return nullptr;
        // A name listed twice finds the same member twice: count it once.
        if (std::find(_taken.begin(), _taken.end(), &*it) == _taken.end())
            _taken.push_back(&*it);
        return &*it;
    }
    // Spelt out only where it is kept or an error is raised.
    std::string Pointer() const {
        // Example: root "/fields", list "points", third element a struct, field "x". The element
        // reader gives "/fields/points/2", the struct visited without a name adds nothing, and
        // PointerOf("x") makes it "/fields/points/2/x".
        if (!_parent)
            return *_root;
        std::string pointer = _parent->PointerOf(_step);
        return _indexed ? JsonPointerChild(pointer, _index) : pointer;
    }
    // Follows the same rule as Take(): in element mode the name is ignored, because the reader's
    // own place is already that of the element.
    std::string PointerOf(const char* name) const {
        return (name && _object) ? JsonPointerChild(Pointer(), name) : Pointer();
    }
    [[noreturn]] void Fail(const char* name, const std::string& expected, const json& found) const {
        throw DataError(_context.File, PointerOf(name), expected + ", found " + DescribeJson(found));
    }
    int32_t ToInt(const char* name, const json& v) const {
        // A number written with a fraction is refused even if it is whole: 3.0 is stored as a
        // float.
        if (!v.is_number_integer())
            Fail(name, "expected an integer", v);
        const auto wide = v.get<int64_t>();
        // Unsigned values are compared as unsigned, since a huge one wraps when read as int64_t:
        // 18446744073709551615 would turn into -1 and pass the range test below.
        if (v.is_number_unsigned() &&
            v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(name, "expected an integer that fits 32 bits", v);
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            Fail(name, "expected an integer that fits 32 bits", v);
        return static_cast<int32_t>(wide);
    }
    static std::string Choices(const EnumTable& table) {
        std::string out;
        for (std::size_t i = 0; i < table.Count; ++i)
            out += (i ? ", " : "") + std::string("\"") + table.Names[i].Name + "\"";
        return out.empty() ? "an integer" : out;
    }

    const ReadContext& _context;
    // One of _object and _element is set, never both; which one it is decides the mode.
    const json* _object = nullptr;
    const json* _element = nullptr;
    // Set only in the outermost reader; the others have _parent instead, and Pointer() ends its
    // climb here.
    const std::string* _root = nullptr;
    const JsonFieldReader* _parent = nullptr;
    const char* _step = nullptr;
    std::size_t _index = 0;
    bool _indexed = false;
    std::vector<const char*> _known;       // every name looked up; the others in the object are unknown
    std::vector<const json*> _taken;       // the members those names found, each once
    TemplateLibrary* _templates = nullptr; // set: {"template": path} references are read
};

void CheckValues(const Object& target, const std::string& pointer, const ReadContext& context) {
    if (const FieldProblem problem = target.CheckFields())
        throw DataError(context.File, pointer + problem.Pointer, problem.Problem);
}

} // namespace

void ReadFields(Object& target, const nlohmann::json& fields, const std::string& pointer,
                const ReadContext& context) {
    if (!fields.is_object())
        throw DataError(context.File, pointer, "expected an object of fields, found " + DescribeJson(fields));
    JsonFieldReader reader(context, fields, pointer);
    target.Fields(reader);
    reader.CheckUnknown(target.TypeName());
    CheckValues(target, pointer, context);
}

void ReadFields(Object& target, const nlohmann::json& fields, const std::string& pointer,
                const ReadContext& context, TemplateLibrary& templates) {
    if (!fields.is_object())
        throw DataError(context.File, pointer, "expected an object of fields, found " + DescribeJson(fields));
    JsonFieldReader reader(context, fields, pointer);
    reader.SetTemplates(&templates);
    target.Fields(reader);
    reader.CheckUnknown(target.TypeName());
    CheckValues(target, pointer, context);
}

} // namespace platform
