#pragma once
// ReadFields, with {"template": "path"} references (for `Ref<Template>` fields) resolved through
// `templates`. Defined in field_reader.cpp beside the other reading rules; files that may name
// templates (scenes, templates) read their fields through this one.
#include "platform/data/field_reader.h"

namespace platform {

class TemplateLibrary;

void ReadFields(Object& target, const nlohmann::json& fields, const std::string& pointer,
                const ReadContext& context, TemplateLibrary& templates);

} // namespace platform
