#pragma once
// SoundSettingsInstaller: builds the game's sounds from their descriptions (`_soundFiles`, paths
// under data/assets/, e.g. "audio/effects.json") into the engine's audio, then binds the
// application's one SoundSettings, loaded as it is made. `_mixFile` (e.g. "audio/mix.json") says
// how the voices are mixed and what the master bus does; without one the mixer's defaults hold. A
// bad description stops the start with a DataError naming the file and the place.
#include "frame/container/so_installer.h"

#include <string>
#include <vector>

namespace Modules::Sound {

class SoundSettingsInstaller final : public Root::ContainerComponentModel::ASOInstaller {
    SB_OBJECT(SoundSettingsInstaller)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_soundFiles", _soundFiles);
        v("_mixFile", _mixFile);
    }
    void Install(Root::ContainerComponentModel::IContainer& container) override;

private:
    std::vector<std::string> _soundFiles;
    std::string _mixFile;
};

// Synthesises every sound of the files (paths under DataDir/assets/) into `engine`'s audio.
void LoadSounds(platform::Engine& engine, const std::vector<std::string>& files);
// Reads the mix file (a path under DataDir/assets/) into `engine`'s audio.
void LoadMix(platform::Engine& engine, const std::string& path);
// The same for the files an asset lists under _soundFiles: errors name `from` as where each was named.
void LoadSounds(platform::Engine& engine, const std::vector<std::string>& files, const std::string& from);

} // namespace Modules::Sound
