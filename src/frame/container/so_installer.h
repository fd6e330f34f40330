#pragma once
// ASOInstaller: an installer that is a data asset. SOInstaller registers the IComponents listed
// with it, in list order.
#include "frame/container/i_installer.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <vector>

namespace Modules::Root::ContainerComponentModel {

class ASOInstaller : public platform::DataAsset, public IInstaller {
public:
    static constexpr const char* StaticTypeName() { return "ASOInstaller"; }
};

class SOInstaller : public ASOInstaller {
    SB_OBJECT(SOInstaller)
public:
    void Fields(platform::FieldVisitor& v) override { v("_components", _components); }
    void Install(IContainer& container) override;

    // Set by asset data; open here for assets made in code.
    std::vector<platform::Ref<platform::DataAsset>>& Components() { return _components; }

private:
    std::vector<platform::Ref<platform::DataAsset>> _components;
};

} // namespace Modules::Root::ContainerComponentModel
