#pragma once
// Engine: the object that owns a running game's scenes, clock, routines and services. Tests make
// as many as they like; nothing here is global. `Step()` runs exactly one frame:
//   input -> physics steps (fixed loop) -> pointer events (backend hook, then the UI event system)
//   -> Start/Update -> delayed calls and routines -> tweens -> LateUpdate -> render -> end of frame
//   (deferred destroys, then a requested scene load). Everything a frame saves in the preference
//   store is committed once, at its end, in one transaction (PreferenceBatch).
#include "platform/audio/audio_service.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_operation.h"
#include "platform/core/type_registry.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/report/event_report.h"
#include "platform/tween/tweens.h"
#include "platform/ui/screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AssetDatabase;
class CameraRegistry;  // cameras
class AssetCatalogue;  // templates and catalogue
class Template;        // templates and catalogue
class TemplateLibrary; // templates and catalogue
class LogReportSink;
class PhysicsWorld;  // physics
class UIEventSystem; // UI: platform/ui/event_system.h

struct EngineConfig {
    std::string DataDir = "data";         // scenes/, assets/, templates/ live below it
    std::vector<std::string> BuildScenes; // scene files relative to DataDir, by build index
    double FrameStep = 1.0 / 60.0;        // seconds per Step(); 0 runs on the real clock
    uint64_t Seed = 0x5EED;
};

// What the frame loop asks of a backend; unset stages do nothing.
struct FrameHooks {
    std::function<void()> Input;
    std::function<void()> PointerEvents;
    std::function<void()> Render;
};

// Frame pacing that the game asks for and a windowed backend honours.
struct FrameSettings {
    int TargetFrameRate = -1; // -1: the platform's default
    int VSyncCount = 1;       // 0: off
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& Config() const { return _config; }
    Clock& Time() { return _clock; }
    FrameSettings& Frame() { return _frame; }
    FrameHooks& Hooks() { return _hooks; }
    Input& GetInput() { return _input; }
    Log& GetLog() { return *_log; }
    Random& GetRandom() { return _random; }
    IPreferenceStore& Prefs() { return *_prefs; }
    IHaptics& Haptics() { return *_haptics; }
    // Sound: named sounds, voices, music, volume and mute (platform/audio/audio_service.h).
    AudioService& Audio() { return *_audio; }
    EventReport& Report() { return *_report; }
    TypeRegistry& Types() { return _types; }
    // Cameras: the enabled cameras and virtual cameras, and the main camera (platform/camera/).
    CameraRegistry& Cameras() { return *_cameras; }
    AssetDatabase& Assets() { return *_assets; }
    // Templates and catalogue: platform/data/template_library.h, platform/catalogue/asset_catalogue.h.
    TemplateLibrary& Templates() { return *_templates; }
    AssetCatalogue& Catalogue() { return *_catalogue; }
    PhysicsWorld& Physics() { return *_physics; } // physics: platform/physics/physics_world.h
    // The surface the game draws on: size, orientation, safe area (set by the backend).
    Screen& GetScreen() { return _screen; }
    UIEventSystem& UIEvents() { return *_uiEvents; }
    Tweens& Tweening() { return _tweens; }
    void SetPreferenceStore(std::unique_ptr<IPreferenceStore> store);
    void SetHaptics(std::unique_ptr<IHaptics> haptics);

    // A new active object, a root of `scene` (default: the active scene).
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Removes the object (with its children) or behaviour at the end of this frame.
    void Destroy(SceneObject& object);
    void Destroy(Behaviour& behaviour);
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    // Templates and catalogue: a copy of a template or of a live object, with references inside it
    // pointed at the copy (platform/data/instantiate.h). Default scene: the active one.
    SceneObject& Instantiate(const Template& original, Scene* scene = nullptr, SceneObject* parent = nullptr);
    SceneObject& Instantiate(SceneObject& original, Scene* scene = nullptr, SceneObject* parent = nullptr);
    // A copy at a world position and rotation, a root of `scene`, placed before its Awake runs.
    SceneObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                             Scene* scene = nullptr);
    // Drops the templates that no catalogue handle holds and nothing references any more (those
    // loaded with Templates().Load stay); returns how many went. See TemplateLibrary::DropUnused.
    std::size_t UnloadUnusedAssets();
    // The same, within a time budget; true when nothing unused is left.
    bool IncrementalCollect(double budgetMilliseconds);

    // Scenes. A scene load replaces every loaded scene except the persistent one, at the end of the
    // frame in which it was asked for (the last request of a frame wins).
    int BuildSceneCount() const { return static_cast<int>(_config.BuildScenes.size()); }
    void LoadScene(int buildIndex);
    // Loads the build-index-0 scene now (before the first frame).
    void Boot();
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    Scene& PersistentScene() { return *_persistent; }
    std::vector<Scene*> LoadedScenes() const;
    // An empty live scene made at run time (build index -1); becomes active when none is.
    Scene& CreateScene(std::string name);
    // Additive scenes, by name: the build-list scene of that name, else data/scenes/<name>.scene.json.
    // A load adds the scene next to those loaded (it becomes active only when none is); an unload
    // removes it. Both complete over the next frames; the load's progress passes 0.5 once its file
    // is read. Unloading a scene that is not loaded, or the last loaded scene, is refused: nullptr
    // and a warning in the log.
    std::shared_ptr<SceneOperation> LoadSceneAdditiveAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    // The first loaded scene (persistent one excluded) with this name, or nullptr.
    Scene* FindScene(const std::string& name) const;

    void Step();
    int64_t FrameCount() const { return _clock.FrameCount(); }
    // The game asks to be closed; the program that runs the frames ends its loop when it sees it
    // (a page, which cannot close itself, leaves it unanswered).
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Used by Behaviour; game code calls the Behaviour members.
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Behaviour& owner);
    void Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds);
    void CancelInvokes(const Behaviour& owner);
    void QueueStart(Behaviour& behaviour);
    std::size_t RunningRoutineCount() const;

private:
    struct RunningRoutine;
    struct DelayedCall;
    template <class F> void ForEachActive(F&& call);
    void RunFrame();
    void RunPendingStarts();
    void RunRoutines();
    void Advance(RunningRoutine& routine);
    void RunDelayedCalls();
    void EndOfFrame();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Behaviour& behaviour);
    void TearDown(SceneObject& object);
    void UnloadScene(Scene& scene);
    void LoadSceneNow(int buildIndex);
    void AdvanceSceneOperations();
    std::string SceneFileForName(const std::string& name) const;
    double FrameDelta();

    EngineConfig _config;
    Clock _clock;
    FrameSettings _frame;
    FrameHooks _hooks;
    Input _input;
    std::unique_ptr<Log> _log;
    Random _random;
    std::unique_ptr<IPreferenceStore> _prefs;
    std::unique_ptr<IHaptics> _haptics;
    std::unique_ptr<EventReport> _report;
    std::unique_ptr<AudioService> _audio; // after _report, which it posts to
    std::unique_ptr<LogReportSink> _logToReport;
    TypeRegistry _types;
    std::unique_ptr<AssetDatabase> _assets;
    std::unique_ptr<CameraRegistry> _cameras;    // cameras
    std::unique_ptr<TemplateLibrary> _templates; // templates and catalogue
    std::unique_ptr<AssetCatalogue> _catalogue;  // after _templates: its worker is joined first
    std::unique_ptr<PhysicsWorld> _physics;      // physics
    Screen _screen;
    std::unique_ptr<UIEventSystem> _uiEvents;
    Tweens _tweens;

    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    int _pendingSceneLoad = -1;
    bool _quitRequested = false;
    std::vector<std::shared_ptr<SceneOperation>> _sceneOperations;

    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    std::vector<DelayedCall> _delayedCalls;
    uint64_t _nextRoutineId = 1;
    uint64_t _nextCallOrder = 0;
    std::vector<Behaviour*> _scratch;
    double _lastRealTime = -1.0;
};

} // namespace platform
