#include "sound/settings/sound_settings_installer.h"

#include "frame/container/i_container.h"
#include "platform/audio/mix_settings.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "sound/settings/sound_settings.h"

namespace Modules::Sound {

namespace {

std::string AssetFile(const std::string& path) {
    const auto safe = platform::SafeRelativePath(path);
    if (!safe)
        throw platform::DataError("assets/" + path, "",
                                  "a sound file's path must be relative and stay inside the assets folder");
    return "assets/" + *safe;
}

} // namespace

void LoadSounds(platform::Engine& engine, const std::vector<std::string>& files, const std::string& from) {
    for (std::size_t i = 0; i < files.size(); ++i)
        try {
            LoadSounds(engine, {files[i]});
        } catch (platform::DataError& e) {
            e.AddReference(from, platform::JsonPointerChild("/fields/_soundFiles", i));
            throw;
        }
}

void LoadSounds(platform::Engine& engine, const std::vector<std::string>& files) {
    for (const std::string& path : files) {
        const std::string file = AssetFile(path);
        const nlohmann::json document = platform::ReadJsonFile(engine.Config().DataDir, file);
        for (auto& [name, buffer] : platform::SynthesiseFile(document, file))
            engine.Audio().AddSound(name, std::move(buffer));
    }
}

void LoadMix(platform::Engine& engine, const std::string& path) {
    const std::string file = AssetFile(path);
    engine.Audio().SetMix(
        platform::ReadMixSettings(platform::ReadJsonFile(engine.Config().DataDir, file), file));
}

void SoundSettingsInstaller::Install(Root::ContainerComponentModel::IContainer& container) {
    platform::Engine& engine = GetEngine();
    if (!_mixFile.empty())
        LoadMix(engine, _mixFile);
    LoadSounds(engine, _soundFiles, "assets/" + AssetPath());
    container.Bind<SoundSettings>(std::make_shared<SoundSettings>(engine.Prefs(), engine.Audio()));
}

} // namespace Modules::Sound
