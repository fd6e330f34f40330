/*
 * Supplies installers, components and plain types that container tests place in scenes or assets.
 * The installers bind freshly made shared services, while the components bind themselves by raw
 * pointer. Each of these writes its name to one shared journal before binding, so a test can
 * compare the order in which they ran. The type registry must know these types before data can
 * name them.
 */
#pragma once
// Small installers, components and services for the container behaviour tests.
#include "frame/container/i_component.h"
#include "frame/container/i_container.h"
#include "frame/container/mono_installer.h"
#include "frame/container/reflector.h"
#include "frame/container/so_installer.h"
#include "platform/core/behaviour.h"
#include "platform/core/data_asset.h"
#include "platform/core/type_registry.h"

#include <memory>
#include <string>
#include <vector>

namespace ContainerTests {

using namespace Modules::Root::ContainerComponentModel;

struct Wallets {
    int Player = 0;
};
struct Vibro {
    bool Enabled = true;
};

// What ran, in order, across every installer and component of a test.
inline std::vector<std::string>& Journal() {
    // A static inside an inline function gives every source file the same vector. It lives as long
    // as the process, so entries of an earlier test stay until they are cleared.
    static std::vector<std::string> journal;
    return journal;
}

class WalletsInstaller final : public AMonoInstaller {
    SB_OBJECT(WalletsInstaller)
public:
    void Install(IContainer& container) override {
        Journal().push_back("WalletsInstaller");
        container.Bind(std::make_shared<Wallets>());
    }
};

class VibroInstaller final : public ASOInstaller {
    SB_OBJECT(VibroInstaller)
public:
    void Install(IContainer& container) override {
        Journal().push_back("VibroInstaller");
        container.Bind(std::make_shared<Vibro>());
    }
};

// Binds itself, and has its wallets injected when its container initialises.
class ShopView final : public platform::Behaviour, public IComponent {
    SB_OBJECT(ShopView)
public:
    // Pairs the field's name with its member pointer, which lets the container fill a private
    // field.
    static void InjectFields(InjectFieldList<ShopView>& f) { f.Add("_wallets", &ShopView::_wallets); }
    void Register(IContainer& container) override {
        Journal().push_back("ShopView");
        container.Bind(this);
    }
    // Null until injection has run.
    Wallets* GetWallets() const { return _wallets; }

private:
    Wallets* _wallets = nullptr;
};

class ShopConfig final : public platform::DataAsset, public IComponent {
    SB_OBJECT(ShopConfig)
public:
    void Register(IContainer& container) override {
        Journal().push_back("ShopConfig");
        container.Bind(this);
    }
};

// Neither an installer nor a component, so it has no hook that could write to the journal.
class PlainBehaviour final : public platform::Behaviour {
    SB_OBJECT(PlainBehaviour)
};

class PlainAsset final : public platform::DataAsset {
    SB_OBJECT(PlainAsset)
};

inline void RegisterTestTypes(platform::TypeRegistry& types) {
    types.Register<WalletsInstaller>();
    types.Register<VibroInstaller>();
    types.Register<ShopView>();
    types.Register<ShopConfig>();
    types.Register<PlainBehaviour>();
    types.Register<PlainAsset>();
}

} // namespace ContainerTests
