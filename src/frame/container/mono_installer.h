#pragma once
// AMonoInstaller: an installer that is a behaviour on a scene object. MonoInstaller registers the
// IComponents listed with it: its behaviours, then its data assets, in list order.
#include "frame/container/i_installer.h"
#include "platform/core/behaviour.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <vector>

namespace Modules::Root::ContainerComponentModel {

class AMonoInstaller : public platform::Behaviour, public IInstaller {
public:
    static constexpr const char* StaticTypeName() { return "AMonoInstaller"; }
};

class MonoInstaller : public AMonoInstaller {
    SB_OBJECT(MonoInstaller)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_behaviours", _behaviours);
        v("_dataAssets", _dataAssets);
    }
    void Install(IContainer& container) override;

    // Set by scene data; open here for scenes built in code.
    std::vector<platform::Ref<platform::Behaviour>>& Behaviours() { return _behaviours; }
    std::vector<platform::Ref<platform::DataAsset>>& DataAssets() { return _dataAssets; }

private:
    std::vector<platform::Ref<platform::Behaviour>> _behaviours;
    std::vector<platform::Ref<platform::DataAsset>> _dataAssets;
};

} // namespace Modules::Root::ContainerComponentModel
