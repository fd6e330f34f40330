#pragma once
// Registers the sound module's behaviours and data assets.
namespace platform {
class TypeRegistry;
}

namespace Modules::Sound {

void RegisterSoundTypes(platform::TypeRegistry& types);

} // namespace Modules::Sound
