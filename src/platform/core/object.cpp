/*
 * Gives objects an empty field list unless their type overrides it.
 */
#include "platform/core/object.h"

#include "platform/core/fields.h"

namespace platform {

Object::Object() = default;

Object::~Object() = default;

void Object::Fields(FieldVisitor&) {
}

} // namespace platform
