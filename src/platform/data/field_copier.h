#pragma once
// Copies every listed field of one object onto another of the same type, through the Fields()
// visitor: the source is walked once into typed streams, then the copy is walked in the same order
// and takes its values from them. References go through `remap`, so a copied hierarchy can point
// its references at its own objects.
#include "platform/core/object.h"

#include <functional>
#include <memory>

namespace platform {

// Where a copied reference points: the target itself, or its counterpart in the copy.
using ReferenceRemap = std::function<Object*(Object* target)>;

struct FieldTape;

// Keeps its streams between copies, so copying many objects allocates little.
class FieldCopier {
public:
    FieldCopier();
    ~FieldCopier();
    // `from` and `to` must be of the same type. `from` is only read, although Fields() is not const.
    void Copy(Object& from, Object& to, const ReferenceRemap& remap);

private:
    std::unique_ptr<FieldTape> _tape;
};

// One copy, with a copier of its own.
void CopyFields(Object& from, Object& to, const ReferenceRemap& remap);

} // namespace platform
