#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT {
// Registers the types of the opponents, controls and finish for data files.
void RegisterRaceRulesTypes(platform::TypeRegistry& types);
} // namespace Modules::CT
