#include "platform/core/engine.h"

#include "platform/camera/camera_registry.h"    // cameras
#include "platform/catalogue/asset_catalogue.h" // templates and catalogue
#include "platform/core/platform_types.h"
#include "platform/data/asset_database.h"
#include "platform/data/instantiate.h" // templates and catalogue
#include "platform/data/scene_loader.h"
#include "platform/data/template_library.h" // templates and catalogue
#include "platform/physics/physics_world.h" // physics
#include "platform/prefs/memory_preference_store.h"
#include "platform/report/log_report_sink.h"
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {
// Waits are given in float seconds: 0.1f is a hair above 0.1, and must still end at 0.1 s.
constexpr double WAIT_TOLERANCE = 1e-6;

} // namespace

// A started routine and the wait it is in. OwnerToken expires with the owner and is tested before
// Owner is followed. Stopped only marks the routine: the entry is erased later, so stopping one is
// possible while the list is being walked.
struct Engine::RunningRoutine {
    uint64_t Id;
    Behaviour* Owner;
    std::weak_ptr<ObjectToken> OwnerToken;
    Routine Body;
    double WaitStart = 0.0; // scaled or unscaled time when the current wait began
    int64_t WaitFrame = 0;  // frame in which the current wait began
    bool Stopped = false;
    bool Running = false;
};

// A call waiting for its moment. Due is an absolute point in scaled time, and Order, a running
// number, settles which of two calls with the same Due goes first.
struct Engine::DelayedCall {
    Behaviour* Owner;
    std::weak_ptr<ObjectToken> OwnerToken;
    double Due;
    uint64_t Order;
    std::function<void()> Call;
};

Engine::Engine(EngineConfig config)
    : _config(std::move(config)), _log(std::make_unique<Log>()), _random(_config.Seed),
      _prefs(std::make_unique<MemoryPreferenceStore>()), _haptics(std::make_unique<NullHaptics>()),
      _assets(std::make_unique<AssetDatabase>(*this)), _cameras(std::make_unique<CameraRegistry>()) {
    _report = std::make_unique<EventReport>([this] {
        return ReportStamp{static_cast<long>(std::max<int64_t>(0, _clock.FrameCount())),
                           _clock.TimePrecise()};
    });
    // The report follows the store: what a frame posts once it has asked for a save waits for that
    // save, so no line tells of a balance or a level that a kill would lose.
    _report->HoldWhile([this] { return _prefs && _prefs->SaveDue(); });
    _audio = std::make_unique<AudioService>(*_report);
    _logToReport = std::make_unique<LogReportSink>(*_report);
    _log->AddSink(_logToReport.get());
    RegisterPlatformTypes(_types);
    _persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    _persistent->GoLive();
    _templates = std::make_unique<TemplateLibrary>(*this); // templates and catalogue
    _catalogue = std::make_unique<AssetCatalogue>(*this);
    _physics = std::make_unique<PhysicsWorld>(*this); // physics
    _uiEvents = std::make_unique<UIEventSystem>(*this);
}

Engine::~Engine() {
    // Objects go first, with their OnDisable/OnDestroy, while every service still exists.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        UnloadScene(**it);
    _scenes.clear();
    UnloadScene(*_persistent);
    _catalogue.reset(); // templates and catalogue: the worker is joined, then the prototypes go
    _templates.reset();
    _physics.reset(); // physics: after the scenes, whose colliders leave it in OnDisable
    _cameras.reset(); // cameras: after the scenes, whose cameras leave it in OnDisable
    _routines.clear();
    _delayedCalls.clear();
    // The log was handed a plain pointer to the sink, so it is taken out while both still exist.
    _log->RemoveSink(_logToReport.get());
}

void Engine::SetPreferenceStore(std::unique_ptr<IPreferenceStore> store) {
    _prefs = std::move(store);
}

void Engine::SetHaptics(std::unique_ptr<IHaptics> haptics) {
    _haptics = std::move(haptics);
}

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    // With no scene given and none active, CreateScene makes "Untitled" and, as there is no active
    // scene, also makes it the active one. Later calls then reuse it.
    if (!scene)
        scene = _activeScene ? _activeScene : &CreateScene("Untitled");
    return scene->AddRoot(std::make_unique<SceneObject>(*this, std::move(name)));
}

void Engine::Destroy(SceneObject& object) {
    if (object._destroyQueued)
        return;
    // The flag makes a second Destroy of the same object do nothing. The object itself lives on
    // until EndOfFrame.
    object._destroyQueued = true;
    _destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Behaviour& behaviour) {
    if (behaviour._destroyQueued)
        return;
    // The flag also turns IsActiveAndEnabled false, so the behaviour is skipped by the update
    // phases for the rest of the frame although it is deleted only in EndOfFrame.
    behaviour._destroyQueued = true;
    _destroyQueue.emplace_back(&behaviour);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    // Scenes own only roots, so asking for a child moves the whole tree it belongs to.
    while (root->Parent())
        root = root->Parent();
    Scene* from = root->GetScene();
    if (!from || from == _persistent.get())
        return;
    std::unique_ptr<SceneObject> owned = from->TakeRoot(*root);
    owned->_scene = _persistent.get();
    _persistent->_roots.push_back(std::move(owned));
}

// Templates and catalogue.
SceneObject& Engine::Instantiate(const Template& original, Scene* scene, SceneObject* parent) {
    // A given scene is passed on as it is. Without one, a parent means that no scene is passed,
    // and the active scene is used only when there is neither.
    return platform::Instantiate(original, scene ? scene : parent ? nullptr : _activeScene, parent);
}

SceneObject& Engine::Instantiate(SceneObject& original, Scene* scene, SceneObject* parent) {
    return platform::Instantiate(original, scene ? scene : parent ? nullptr : _activeScene, parent);
}

SceneObject& Engine::Instantiate(const Template& original, const glm::vec3& position,
                                 const glm::quat& rotation, Scene* scene) {
    return platform::Instantiate(original, position, rotation, scene ? scene : _activeScene);
}

std::size_t Engine::UnloadUnusedAssets() {
    return _catalogue->UnloadUnusedAssets();
}

bool Engine::IncrementalCollect(double budgetMilliseconds) {
    return _catalogue->IncrementalCollect(budgetMilliseconds);
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes)
        out.push_back(s.get());
    return out;
}

Scene& Engine::CreateScene(std::string name) {
    // The build index -1 marks a scene that does not come from the build list.
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), -1));
    Scene& scene = *_scenes.back();
    scene.GoLive();
    if (!_activeScene)
        _activeScene = &scene;
    return scene;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildSceneCount())
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                                " (the build has " + std::to_string(BuildSceneCount()) + ")");
    // Only noted here: EndOfFrame does the load, so the calling object outlives its own call. A
    // second request in the same frame replaces the first.
    _pendingSceneLoad = buildIndex;
}

void Engine::Boot() {
    // Loads at once instead of waiting for the end of a frame. With an empty build list, at() in
    // LoadSceneNow throws std::out_of_range.
    LoadSceneNow(0);
}

void Engine::LoadSceneNow(int buildIndex) {
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        UnloadScene(**it);
    _scenes.clear();
    // Cleared before anything below can throw, so a failed load does not leave a pointer to a
    // deleted scene.
    _activeScene = nullptr;
    const std::string& file = _config.BuildScenes.at(buildIndex);
    std::string name = std::filesystem::path(file).filename().string();
    // Cut at the first dot, not the last: "scenes/arena.scene.json" gives "arena".
    name = name.substr(0, name.find('.'));
    _scenes.push_back(std::make_unique<Scene>(*this, name, buildIndex));
    Scene& scene = *_scenes.back();
    _activeScene = &scene;
    LoadSceneFile(*this, file, scene);
    // Posted before GoLive, so this event comes ahead of those that going live may cause.
    _report->Post("scene_loaded", {{"index", buildIndex}, {"name", scene.Name()}});
    scene.GoLive();
}

Scene* Engine::FindScene(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

std::string Engine::SceneFileForName(const std::string& name) const {
    // A build scene whose file name up to its first dot matches wins, whatever folder it is in.
    // Otherwise the name must be plain: "arena" becomes "scenes/arena.scene.json", while a name
    // with a slash or a dot gives "", which LoadSceneAdditiveAsync turns into an exception.
    for (auto& file : _config.BuildScenes) {
        std::string stem = std::filesystem::path(file).filename().string();
        if (stem.substr(0, stem.find('.')) == name)
            return file;
    }
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    return plain ? "scenes/" + name + ".scene.json" : std::string();
}

std::shared_ptr<SceneOperation> Engine::LoadSceneAdditiveAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, name);
    op->_file = SceneFileForName(name);
    if (op->_file.empty())
        throw std::invalid_argument("'" + name + "' is not a scene name (letters, digits, '_' and '-' only)");
    _sceneOperations.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> Engine::UnloadSceneAsync(const std::string& name) {
    // Both refusals return a null operation, so callers must test the pointer before using it.
    if (!FindScene(name)) {
        _log->Warning("cannot unload scene '" + name + "': it is not loaded");
        return nullptr;
    }
    if (_scenes.size() < 2) {
        _log->Warning("cannot unload scene '" + name + "': it is the only loaded scene");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, name);
    _sceneOperations.push_back(op);
    return op;
}

// One step per operation per frame, in the order they were asked for: a load reads its file in one
// frame and builds the scene in the next; an unload tears the scene down in one frame.
void Engine::AdvanceSceneOperations() {
    std::vector<std::shared_ptr<SceneOperation>> ops;
    // Operations asked for by callbacks during this pass land in the emptied list and wait for the
    // next frame, as do loads put back after their first stage.
    ops.swap(_sceneOperations);
    for (auto& op : ops) {
        if (op->GetKind() == SceneOperation::Kind::Load) {
            if (op->_stage == 0) {
                // The first pass only sets the progress to 0.5 and puts the operation back;
                // LoadSceneFile runs on the second.
                op->_stage = 1;
                op->_progress = 0.5f;
                _sceneOperations.push_back(op);
                continue;
            }
            _scenes.push_back(std::make_unique<Scene>(*this, op->SceneName(), -1));
            Scene& scene = *_scenes.back();
            try {
                LoadSceneFile(*this, op->_file, scene);
            } catch (...) {
                // A half-built scene is torn down and removed before the error goes on. The
                // operation is marked done, so code waiting for it does not wait for ever, but it
                // gets no result.
                UnloadScene(scene);
                _scenes.pop_back();
                op->_done = true;
                throw;
            }
            if (!_activeScene)
                _activeScene = &scene;
            // GoLive comes after the scene has been filled and, if there was none, made active.
            _report->Post("scene_loaded", {{"index", -1}, {"name", scene.Name()}});
            scene.GoLive();
            op->_result = &scene;
        } else if (Scene* scene = FindScene(op->SceneName())) {
            // Looked up again by name, because the scene may have gone since the unload was asked
            // for; the operation then simply ends as done.
            UnloadScene(*scene);
            // The active pointer is dropped before the scene is deleted, and the first scene left
            // takes its place.
            if (_activeScene == scene)
                _activeScene = nullptr;
            std::erase_if(_scenes, [&](auto& s) { return s.get() == scene; });
            if (!_activeScene && !_scenes.empty())
                _activeScene = _scenes.front().get();
            _report->Post("scene_unloaded", {{"name", op->SceneName()}});
        }
        op->_progress = 1.0f;
        op->_done = true;
    }
}

void Engine::UnloadScene(Scene& scene) {
    // The list is read afresh on every pass, so roots that callbacks add during TearDown are torn
    // down too. The pointer returned by TakeRoot is dropped at once, which deletes the tree.
    while (!scene._roots.empty()) {
        SceneObject& root = *scene._roots.back();
        TearDown(root);
        scene.TakeRoot(root);
    }
}

// Lifecycle ends for an object and everything below it: OnDisable, routines stopped, OnDestroy.
void Engine::TearDown(SceneObject& object) {
    // Marked first, so a Destroy of this object from one of the callbacks below is ignored and not
    // queued.
    object._destroyQueued = true;
    // Children end before their parent's own behaviours. Both loops go by index and read the size
    // each time, since a callback may add to these lists and make them reallocate.
    for (std::size_t i = 0; i < object._children.size(); ++i)
        TearDown(*object._children[i]);
    for (std::size_t i = 0; i < object._behaviours.size(); ++i) {
        Behaviour& b = *object._behaviours[i];
        object.Deactivate(b);
        CancelInvokes(b);
        // OnDestroy is the counterpart of Awake: a behaviour whose object was never active gets
        // neither.
        if (b._awoken)
            b.OnDestroy();
        b._destroyQueued = true;
    }
    object._activeInHierarchy = false;
}

void Engine::DestroyNow(SceneObject& object) {
    // The callbacks run while the object still hangs in its hierarchy, so they can reach its
    // parent and scene.
    TearDown(object);
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    // `owned` deletes the object and its children here; their Refs turn dead.
}

void Engine::DestroyNow(Behaviour& behaviour) {
    SceneObject& owner = behaviour.Owner();
    owner.Deactivate(behaviour);
    CancelInvokes(behaviour);
    if (behaviour._awoken)
        behaviour.OnDestroy();
    auto& list = owner._behaviours;
    // Searched for only after the callbacks, which may have changed the list and moved its
    // entries.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& b) { return b.get() == &behaviour; });
    if (it != list.end())
        list.erase(it);
}

void Engine::QueueStart(Behaviour& behaviour) {
    // Keeps a behaviour from being queued twice when it is disabled and enabled again before its
    // Start.
    if (behaviour._startQueued)
        return;
    behaviour._startQueued = true;
    _pendingStarts.emplace_back(&behaviour);
}

void Engine::RunPendingStarts() {
    // Repeats until the queue stays empty, so a behaviour queued by another one's Start is started
    // in the same call.
    while (!_pendingStarts.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(_pendingStarts);
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b)
                continue;
            // Cleared even when Start is then skipped, so that a behaviour disabled in the
            // meantime can be queued again when it is next enabled.
            b->_startQueued = false;
            if (!b->_started && b->IsActiveAndEnabled()) {
                // Set before the call, so that a Start which disables and enables its own
                // behaviour does not get queued a second time.
                b->_started = true;
                b->Start();
            }
        }
    }
}

template <class F> void Engine::ForEachActive(F&& call) {
    // Collect first: callbacks may create or destroy objects. Destroyed ones end at frame end, so
    // the pointers stay valid through the phase; inactive ones are skipped at call time.
    _scratch.clear();
    // The lambda gets itself as a parameter because it cannot name itself to recurse. An inactive
    // object ends the walk for its whole subtree.
    auto collect = [&](auto& self, SceneObject& o) -> void {
        if (!o.ActiveInHierarchy())
            return;
        for (auto& b : o._behaviours)
            if (b->_started && b->_enabled && !b->_destroyQueued)
                _scratch.push_back(b.get());
        for (auto& c : o._children)
            self(self, *c);
    };
    for (auto& r : _persistent->_roots)
        collect(collect, *r);
    for (auto& s : _scenes)
        for (auto& r : s->_roots)
            collect(collect, *r);
    std::vector<Behaviour*> list;
    // The list is moved out of _scratch before the calls, so a nested ForEachActive cannot
    // overwrite it. It is swapped back empty afterwards to keep its memory for the next phase.
    list.swap(_scratch);
    for (Behaviour* b : list)
        if (b->IsActiveAndEnabled())
            call(*b);
    list.clear();
    _scratch.swap(list);
}

double Engine::FrameDelta() {
    // A configured step makes every frame the same length whatever the real time. Otherwise the
    // steady clock is used, and the first frame has no earlier reading to subtract, so it gets 0.
    if (_config.FrameStep > 0.0)
        return _config.FrameStep;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double delta = _lastRealTime < 0.0 ? 0.0 : now - _lastRealTime;
    _lastRealTime = now;
    return delta;
}

void Engine::Step() {
    {
        // Whatever one frame saves (a won round's level and coins, a purchase) is one transaction.
        PreferenceBatch frame(*_prefs);
        RunFrame();
    }
    _report->WriteHeld();
}

void Engine::RunFrame() {
    _clock.BeginFrame(FrameDelta());
    _tweens.BeginFrame();
    _catalogue->Poll(); // templates and catalogue: finished loads are built before input
    AdvanceSceneOperations();
    if (_hooks.Input)
        _hooks.Input();
    _input.BeginFrame();
    RunPendingStarts();
    while (_clock.FixedStepDue()) {
        ForEachActive([](Behaviour& b) { b.FixedUpdate(); });
        _physics->Step(_clock.FixedDeltaTime()); // physics
        _clock.AdvanceFixedStep();
    }
    if (_hooks.PointerEvents)
        _hooks.PointerEvents();
    _uiEvents->Process(_input.PointerEvents());
    RunPendingStarts();
    ForEachActive([](Behaviour& b) { b.Update(); });
    RunDelayedCalls();
    RunRoutines();
    _tweens.Advance(static_cast<float>(_clock.DeltaTime()), static_cast<float>(_clock.UnscaledDeltaTime()));
    ForEachActive([](Behaviour& b) { b.LateUpdate(); });
    _audio->Update();
    if (_hooks.Render)
        _hooks.Render();
    EndOfFrame();
}

void Engine::EndOfFrame() {
    // Repeats because an OnDisable or OnDestroy may queue further objects, which then also go in
    // this frame.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(_destroyQueue);
        for (auto& ref : batch) {
            // Null when the object has already been deleted, for example together with a parent
            // earlier in the batch.
            Object* o = ref.Get();
            if (!o)
                continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                DestroyNow(*so);
            else if (auto* b = dynamic_cast<Behaviour*>(o))
                DestroyNow(*b);
        }
    }
    if (_pendingSceneLoad >= 0) {
        const int index = _pendingSceneLoad;
        // Reset before the load, so a LoadScene called while the new scene comes up is kept for
        // the end of the next frame and not wiped here.
        _pendingSceneLoad = -1;
        LoadSceneNow(index);
    }
    std::erase_if(_routines, [](auto& r) { return r->Stopped || r->OwnerToken.expired(); });
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.Valid())
        return {};
    if (!owner._owner || !owner._owner->ActiveInHierarchy())
        throw std::logic_error("cannot start a routine on '" + owner.Owner().Name() +
                               "': its object is inactive");
    auto running = std::make_unique<RunningRoutine>();
    running->Id = _nextRoutineId++;
    running->Owner = &owner;
    running->OwnerToken = owner.Token();
    running->Body = std::move(routine);
    // Stays valid if the body starts more routines, because the vector holds pointers and its
    // growth does not move the routine itself. It is listed before it first runs, so
    // StopAllRoutines called from the body reaches it.
    RunningRoutine* self = running.get();
    _routines.push_back(std::move(running));
    const RoutineHandle handle{self->Id};
    // Runs at once up to its first wait, as a routine started in code expects.
    Advance(*self);
    return handle;
}

// Runs a routine up to its next wait (or its end) and notes when that wait began.
void Engine::Advance(RunningRoutine& r) {
    // Keeps the clean-up in RunRoutines from deleting a routine whose body is still executing.
    r.Running = true;
    r.WaitFrame = _clock.FrameCount();
    try {
        r.Body.Resume();
    } catch (...) {
        // A routine that threw is stopped and not resumed again; the exception goes on to whoever
        // started or advanced it.
        r.Running = false;
        r.Stopped = true;
        throw;
    }
    r.Running = false;
    // The kind of the new wait is known only once the body has been resumed, so the matching clock
    // is chosen afterwards.
    r.WaitStart =
        r.Body.Wait().Kind == WaitKind::SecondsRealtime ? _clock.UnscaledTimePrecise() : _clock.TimePrecise();
    if (r.Body.Done())
        r.Stopped = true;
}

void Engine::StopRoutine(RoutineHandle handle) {
    // Only marks the routine, so a body may stop itself or others while RunRoutines walks the
    // list. An unknown id changes nothing.
    for (auto& r : _routines)
        if (r->Id == handle.Id)
            r->Stopped = true;
}

void Engine::StopAllRoutines(const Behaviour& owner) {
    for (auto& r : _routines)
        if (r->Owner == &owner)
            r->Stopped = true;
}

std::size_t Engine::RunningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(
        _routines.begin(), _routines.end(), [](auto& r) { return !r->Stopped && !r->OwnerToken.expired(); }));
}

void Engine::RunRoutines() {
    // Routines started during this phase already ran up to their first wait; they wait for a later frame.
    const std::size_t count = _routines.size();
    // Goes by index and fetches the entry each time, since a resumed routine may start others and
    // make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine* r = _routines[i].get();
        // A disabled behaviour's routines go on; deactivating its object stops them.
        if (r->Stopped || r->OwnerToken.expired() || !r->Owner->Owner().ActiveInHierarchy())
            continue;
        const RoutineWait& wait = r->Body.Wait();
        bool ready = false;
        switch (wait.Kind) {
        case WaitKind::None:
        case WaitKind::Frame:
            // A wait begun in frame 7 ends in frame 8, and not later in frame 7. A routine that
            // has named no wait is treated the same way.
            ready = _clock.FrameCount() > r->WaitFrame;
            break;
        case WaitKind::Seconds:
            // Uses scaled time, so the wait stands still while the time scale is 0. One of 0.5 s
            // begun at 2.0 s ends in the first frame whose time reaches 2.5 s, give or take the
            // tolerance.
            ready = _clock.TimePrecise() - r->WaitStart >= wait.Amount - WAIT_TOLERANCE;
            break;
        case WaitKind::SecondsRealtime:
            ready = _clock.UnscaledTimePrecise() - r->WaitStart >= wait.Amount - WAIT_TOLERANCE;
            break;
        case WaitKind::Until:
            // Tested once a frame; a wait without a condition counts as met.
            ready = !wait.Condition || wait.Condition();
            break;
        }
        if (!ready)
            continue;
        Advance(*r);
    }
    // Erased only after the loop, so the indexes used above stay right.
    std::erase_if(_routines, [](auto& r) { return !r->Running && (r->Stopped || r->OwnerToken.expired()); });
}

void Engine::Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds) {
    // A negative delay counts as 0. A call asked for from Update with no delay still runs in the
    // same frame, since RunDelayedCalls comes after it.
    _delayedCalls.push_back({&owner, owner.Token(), _clock.TimePrecise() + std::max(0.0f, delaySeconds),
                             _nextCallOrder++, std::move(call)});
}

void Engine::CancelInvokes(const Behaviour& owner) {
    std::erase_if(_delayedCalls, [&](const DelayedCall& c) { return c.Owner == &owner; });
}

void Engine::RunDelayedCalls() {
    const double now = _clock.TimePrecise();
    // Due calls are moved out before any of them runs, because a call may use Invoke and change
    // _delayedCalls. One added that way waits for a later frame, even with no delay.
    std::vector<DelayedCall> due;
    for (auto it = _delayedCalls.begin(); it != _delayedCalls.end();) {
        if (it->OwnerToken.expired()) {
            it = _delayedCalls.erase(it);
        } else if (it->Due <= now + WAIT_TOLERANCE) {
            due.push_back(std::move(*it));
            it = _delayedCalls.erase(it);
        } else {
            ++it;
        }
    }
    // Several calls can fall due in one frame. Those due at 1.00 s and 1.01 s both run in a frame
    // at 1.02 s, in that order whichever was asked for first.
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order; });
    // The owner is checked again just before its call, as an earlier call in this batch may have
    // disabled it.
    for (auto& c : due)
        if (!c.OwnerToken.expired() && c.Owner->IsActiveAndEnabled())
            c.Call();
}

} // namespace platform
