#pragma once
// AppStartup: in the start scene; on its first frame schedules the game scene (build index 1) to
// replace the start scene 0.89 s later, once per start.
#include "frame/container/mono_installer.h"

namespace Modules::App {

class AppStartup final : public Modules::Root::ContainerComponentModel::AMonoInstaller {
    SB_OBJECT(AppStartup)
public:
    static constexpr float LOAD_DELAY_SECONDS = 0.89f;
    static constexpr int GAME_SCENE_BUILD_INDEX = 1;

    void Install(Modules::Root::ContainerComponentModel::IContainer&) override {}
    void Start() override;
    void InitCallback();
    void LoadGame();

private:
    bool _loadStarted = false;
};

} // namespace Modules::App
