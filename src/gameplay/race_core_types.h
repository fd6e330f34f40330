#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT {
// Registers the race core's behaviours, templates and data assets for data files: actors and their
// forms, terrain segments, the bulldozer's trigger and the speeds.
void RegisterRaceCoreTypes(platform::TypeRegistry& types);
} // namespace Modules::CT
