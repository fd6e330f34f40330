#pragma once
// SoundSettingsInstaller: builds the game's sounds from their descriptions (`_soundFiles`, paths
// under data/assets/, e.g. "audio/effects.json") into the engine's audio, then binds the
// application's one SoundSettings, loaded as it is made. A bad description stops the start with a
// DataError naming the file and the place.
#include "frame/container/so_installer.h"

#include <string>
#include <vector>

namespace Modules::Sound {

class SoundSettingsInstaller final : public Root::ContainerComponentModel::ASOInstaller {
    SB_OBJECT(SoundSettingsInstaller)
public:
    void Fields(platform::FieldVisitor& v) override { v("_soundFiles", _soundFiles); }
    void Install(Root::ContainerComponentModel::IContainer& container) override;

private:
    std::vector<std::string> _soundFiles;
};

// Synthesises every sound of the files (paths under DataDir/assets/) into `engine`'s audio.
void LoadSounds(platform::Engine& engine, const std::vector<std::string>& files);
// The same for the files an asset lists under _soundFiles: errors name `from` as where each was named.
void LoadSounds(platform::Engine& engine, const std::vector<std::string>& files, const std::string& from);

} // namespace Modules::Sound
