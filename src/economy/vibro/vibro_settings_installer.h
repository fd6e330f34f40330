#pragma once
// VibroSettingsInstaller: binds the application's one VibroSettings, loaded as it is made.
#include "frame/container/so_installer.h"

namespace Modules::VibroService {

class VibroSettingsInstaller final : public Root::ContainerComponentModel::ASOInstaller {
    SB_OBJECT(VibroSettingsInstaller)
public:
    void Fields(platform::FieldVisitor&) override {}
    void Install(Root::ContainerComponentModel::IContainer& container) override;
};

} // namespace Modules::VibroService
