#include "platform/core/object.h"

#include "platform/core/fields.h"

namespace platform {

Object::Object() : _token(std::make_shared<ObjectToken>()) {
}

Object::~Object() = default;

void Object::Fields(FieldVisitor&) {
}

} // namespace platform
