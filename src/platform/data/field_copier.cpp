/*
 * Copies the fields of one object onto another of the same type without knowing that type. A
 * Recorder visits the source and appends each value to a tape, then a Player visits the target and
 * takes the values back in order. Field names are ignored, so the result rests on both Fields
 * calls visiting the same kinds in the same sequence. References pass through the remap, which
 * lets the caller decide what the copy points to.
 */
#include "platform/data/field_copier.h"

#include "platform/core/fields.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// One stream per kind: both walks visit the same fields in the same order, so each stream is
// consumed exactly as it was filled.
struct FieldTape {
    std::vector<bool> Bools;
    std::vector<int32_t> Ints;
    std::vector<float> Floats;
    std::vector<double> Doubles;
    std::vector<std::string> Strings;
    std::vector<Object*> References;
    std::vector<std::size_t> Sizes;
    // Clearing a vector keeps its capacity, so a copier used again can record without growing the
    // streams anew.
    void Clear() {
        Bools.clear();
        Ints.clear();
        Floats.clear();
        Doubles.clear();
        Strings.clear();
        References.clear();
        Sizes.clear();
    }
};

namespace {

class Recorder final : public FieldVisitor {
public:
    explicit Recorder(FieldTape& tape) : _tape(tape) {}
    void Bool(const char*, bool& value) override { _tape.Bools.push_back(value); }
    void Int(const char*, int32_t& value) override { _tape.Ints.push_back(value); }
    void Float(const char*, float& value) override { _tape.Floats.push_back(value); }
    void Double(const char*, double& value) override { _tape.Doubles.push_back(value); }
    void String(const char*, std::string& value) override { _tape.Strings.push_back(value); }
    // Enums share the integer stream; Player must draw both from it with the same counter.
    void Enum(const char*, int& value, const EnumTable&) override { _tape.Ints.push_back(value); }
    void Floats(const char*, float* values, int count) override {
        _tape.Floats.insert(_tape.Floats.end(), values, values + count);
    }
    // A null reference is recorded too, as leaving it out would shift every later one.
    void Reference(const char*, RefBinding& ref) override { _tape.References.push_back(ref.Get()); }
    void Struct(const char*, StructBinding& value) override { value.VisitFields(*this); }
    void List(const char*, ListBinding& list) override {
        // The size goes on the tape ahead of the elements. A list of two structs, each with an int
        // and a string, adds one size, two ints and two strings.
        const std::size_t size = list.Size();
        _tape.Sizes.push_back(size);
        for (std::size_t i = 0; i < size; ++i)
            list.VisitElement(*this, i);
    }

private:
    FieldTape& _tape;
};

class Player final : public FieldVisitor {
public:
    // Takes the recorded texts: the tape is cleared before its next recording.
    Player(FieldTape& tape, const ReferenceRemap& remap) : _tape(tape), _remap(remap) {}
    // Here and in the other single-value methods, at() throws if the target asks for more values
    // than were recorded.
    void Bool(const char*, bool& value) override { value = _tape.Bools.at(_bools++); }
    void Int(const char*, int32_t& value) override { value = _tape.Ints.at(_ints++); }
    void Float(const char*, float& value) override { value = _tape.Floats.at(_floats++); }
    void Double(const char*, double& value) override { value = _tape.Doubles.at(_doubles++); }
    void String(const char*, std::string& value) override { value = std::move(_tape.Strings.at(_strings++)); }
    void Enum(const char*, int& value, const EnumTable&) override { value = _tape.Ints.at(_ints++); }
    void Floats(const char*, float* values, int count) override {
        // memcpy has no bounds check of its own: with 5 floats recorded and 3 used, a request for
        // 3 more makes 6 and throws.
        if (_floats + count > _tape.Floats.size())
            throw std::logic_error("field copy: the copy lists more fields than its original");
        std::memcpy(values, _tape.Floats.data() + _floats, sizeof(float) * count);
        _floats += count;
    }
    void Reference(const char*, RefBinding& ref) override {
        Object* target = _tape.References.at(_references++);
        // Same type on both sides, so a remapped target always fits the field.
        ref.Set(target ? _remap(target) : nullptr);
    }
    void Struct(const char*, StructBinding& value) override { value.VisitFields(*this); }
    void List(const char*, ListBinding& list) override {
        const std::size_t size = _tape.Sizes.at(_sizes++);
        // The elements must exist before they are visited. A list inside an element takes its own
        // size from the stream in turn.
        list.Resize(size);
        for (std::size_t i = 0; i < size; ++i)
            list.VisitElement(*this, i);
    }

private:
    FieldTape& _tape;
    const ReferenceRemap& _remap;
    std::size_t _bools = 0, _ints = 0, _floats = 0, _doubles = 0, _strings = 0, _references = 0, _sizes = 0;
};

} // namespace

FieldCopier::FieldCopier() : _tape(std::make_unique<FieldTape>()) {
}

// Defaulted here, where FieldTape is complete, because unique_ptr needs the full type to delete
// it.
FieldCopier::~FieldCopier() = default;

void FieldCopier::Copy(Object& from, Object& to, const ReferenceRemap& remap) {
    // Compares the text of the names, not their addresses. Different types could list different
    // fields and put the streams out of step.
    if (std::strcmp(from.TypeName(), to.TypeName()) != 0)
        throw std::logic_error(std::string("cannot copy the fields of a ") + from.TypeName() + " onto a " +
                               to.TypeName());
    // Also drops what a copy that threw midway left behind. The tape is shared by all calls on
    // this copier, so neither Fields nor remap may start another Copy on it.
    _tape->Clear();
    Recorder recorder(*_tape);
    from.Fields(recorder);
    Player player(*_tape, remap);
    to.Fields(player);
}

void CopyFields(Object& from, Object& to, const ReferenceRemap& remap) {
    // Builds a new tape for each call; a kept FieldCopier suits many copies better.
    FieldCopier().Copy(from, to, remap);
}

} // namespace platform
