// Containers as the game sets them up: from scene and asset files, across a scene load.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "frame/container/app_container.h"
#include "frame/container/container_types.h"
#include "frame/container/mono_container.h"
#include "frame/container/scene_container.h"
#include "platform/core/scene.h"
#include "test_services.h"

#include <gtest/gtest.h>
#include <string>

namespace ContainerTests {
namespace {

using platform::SceneObject;

// The installer is found through its id within the scene, the asset through a path relative to the
// assets folder: "installers/app.json" is the file written as assets/installers/app.json.
constexpr const char* START_SCENE = R"({"objects": [
  {"name": "App", "behaviours": [
    {"type": "WalletsInstaller", "id": "wallets"},
    {"type": "AppContainer", "fields": {
      "_monoInstallers": [{"ref": "wallets"}],
      "_soInstallers": [{"asset": "installers/app.json"}]}}]}
]})";

// Child names Top as its top container instead of taking the default one. ShopView is registered
// in Top alone, so Child can reach it by that link and no other.
constexpr const char* GAME_SCENE = R"({"objects": [
  {"name": "SceneContext", "behaviours": [{"type": "SceneContainer"}]},
  {"name": "Top", "behaviours": [
    {"type": "ShopView", "id": "view"},
    {"type": "MonoContainer", "id": "top", "fields": {"_monoComponents": [{"ref": "view"}]}}]},
  {"name": "Child", "behaviours": [
    {"type": "MonoContainer", "fields": {"_useCustomTopContainer": true, "_topContainer": {"ref": "top"}}}]}
]})";

constexpr const char* APP_INSTALLER = R"({"type": "SOInstaller", "fields": {
  "_components": [{"asset": "configs/shop.json"}]}})";

// Writes the scene and asset files to a temporary folder for each test, so that containers are
// built by the real loading path and not by hand.
class ContainerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instances are static and outlast a test, so both are reset before the engine starts.
        AppContainer::ResetInstanceForTests();
        SceneContainer::ResetInstanceForTests();
        _data.Write("scenes/start.scene.json", START_SCENE);
        _data.Write("scenes/game.scene.json", GAME_SCENE);
        _data.Write("assets/installers/app.json", APP_INSTALLER);
        _data.Write("assets/configs/shop.json", R"({"type": "ShopConfig"})");
    }

    platform::EngineConfig Config() const {
        platform::EngineConfig config;
        config.DataDir = _data.Str();
        // The order matters: LoadScene(1) in the test means the game scene, and the start scene at
        // index 0 is the one Boot opens.
        config.BuildScenes = {"scenes/start.scene.json", "scenes/game.scene.json"};
        return config;
    }

    testing_support::TempDir _data;
};

// Throws instead of returning null, so callers can use the reference directly, and the message
// tells a missing object from a missing container.
MonoContainer& ContainerOn(platform::Scene& scene, const char* name) {
    SceneObject* object = scene.FindRoot(name);
    if (!object)
        throw std::runtime_error(std::string("no root '") + name + "' in " + scene.Name());
    auto* container = object->GetComponent<MonoContainer>();
    if (!container)
        throw std::runtime_error(std::string("no container on '") + name + "'");
    return *container;
}

TEST_F(ContainerSceneTest, TheAppContainerServesEveryLaterScene) {
    testing_support::HeadlessEngine engine(Config());
    // Both sets of types must be known before Boot, because the scene and asset files refer to
    // them by name.
    RegisterContainerTypes(engine->Types());
    RegisterTestTypes(engine->Types());
    engine->Boot();

    AppContainer* app = AppContainer::Instance();
    ASSERT_NE(app, nullptr);
    // The container's object has moved out of the start scene into the persistent one, which is
    // why it outlives the load below.
    EXPECT_EQ(app->Owner().GetScene(), &engine->PersistentScene());
    Wallets* wallets = app->Component<Wallets>();
    ASSERT_NE(wallets, nullptr);
    EXPECT_NE(app->Component<ShopConfig>(), nullptr); // through the data-asset installer

    engine->LoadScene(1);
    // The step lets the requested load take place before the active scene is read.
    engine->Step();
    ASSERT_EQ(AppContainer::Instance(), app);
    platform::Scene& game = *engine->ActiveScene();
    // The three containers reach the same Wallets object by different routes; Child goes through
    // Top.
    for (const char* name : {"SceneContext", "Top", "Child"}) {
        SCOPED_TRACE(name);
        MonoContainer& container = ContainerOn(game, name);
        EXPECT_TRUE(container.IsInstalled());
        EXPECT_EQ(container.Component<Wallets>(), wallets);
    }
    MonoContainer& child = ContainerOn(game, "Child");
    EXPECT_TRUE(child.UseCustomTopContainer());
    ShopView* view = game.FindRoot("Top")->GetComponent<ShopView>();
    EXPECT_EQ(child.Component<ShopView>(), view); // from its custom top
    // The view's own field was filled as well, with the application's Wallets and not a second
    // copy.
    EXPECT_EQ(view->GetWallets(), wallets);
    SceneContainer* first = SceneContainer::Instance();
    EXPECT_EQ(first, &ContainerOn(game, "SceneContext"));

    // A reload replaces the scene container; the application container stays.
    engine->LoadScene(1);
    engine->Step();
    EXPECT_EQ(AppContainer::Instance(), app);
    ASSERT_NE(SceneContainer::Instance(), nullptr);
    // Looked up afresh in the active scene, because the container found before the reload belonged
    // to the scene that was replaced.
    EXPECT_EQ(SceneContainer::Instance(), &ContainerOn(*engine->ActiveScene(), "SceneContext"));
    // The new scene container has linked itself to the surviving application container.
    EXPECT_EQ(SceneContainer::Instance()->Component<Wallets>(), wallets);
}

} // namespace
} // namespace ContainerTests
