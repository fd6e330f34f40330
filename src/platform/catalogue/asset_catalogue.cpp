#include "platform/catalogue/asset_catalogue.h"

#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/template_library.h"

#include <stdexcept>

namespace platform {

namespace {
constexpr std::string_view TEMPLATES_FOLDER = "templates/";
constexpr float READ_DONE = 0.5f;
} // namespace

AssetCatalogue::AssetCatalogue(Engine& engine)
    : _engine(engine), _waitForReads(engine.Config().FrameStep > 0.0) {
}

AssetCatalogue::~AssetCatalogue() = default;

const CatalogueIndex& AssetCatalogue::Index() {
    // Read once and then kept, so later edits to the index file are not seen. If the read throws,
    // nothing is stored and the next load tries again.
    if (!_index)
        _index = CatalogueIndex::Read(_engine.Config().DataDir);
    return *_index;
}

LoadHandle AssetCatalogue::Load(std::string address) {
    auto state = std::make_shared<LoadState>();
    state->Owner = this;
    state->Address = std::move(address);
    const CatalogueIndex& index = Index();
    const std::optional<std::string> entry = index.Find(state->Address);
    if (!entry)
        return Fail(state, "no address \"" + state->Address + "\" in " + CatalogueIndex::FILE_NAME +
                               (index.FileFound() ? "" : " (the data folder has none)"));
    const std::optional<std::string> safe = SafeRelativePath(*entry);
    // Both checks are needed: a path can be a valid relative one and still point to another folder
    // of the data directory.
    if (!safe || !safe->starts_with(TEMPLATES_FOLDER))
        return Fail(state, "the entry of \"" + state->Address + "\" in " + CatalogueIndex::FILE_NAME +
                               " is not a path into the templates folder; nothing was read");
    PendingLoad load;
    load.State = state;
    // The library's keys leave out the folder: "templates/ui/menu.json" becomes "ui/menu.json".
    load.TemplatePath = safe->substr(TEMPLATES_FOLDER.size());
    load.Held = _holdLoads;
    // A template that is already loaded needs no read, but its load is still queued, so it too
    // completes in Poll and not here.
    if (!_engine.Templates().Find(load.TemplatePath))
        load.Read = _worker.Submit(_engine.Config().DataDir, *safe);
    _pending.push_back(std::move(load));
    return LoadHandle(state);
}

LoadHandle AssetCatalogue::Fail(std::shared_ptr<LoadState> state, const std::string& problem) {
    state->Status = LoadStatus::Failed;
    state->Done = true;
    state->Percent = 1.0f;
    state->Error = "asset catalogue: " + problem;
    _engine.GetLog().Error(state->Error);
    return LoadHandle(std::move(state));
}

void AssetCatalogue::Poll() {
    for (std::size_t i = 0; i < _pending.size();) {
        PendingLoad& load = _pending[i];
        if (load.State->Released) {
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (load.Read) {
            load.Output = _worker.Take(*load.Read, _waitForReads);
            if (!load.Output) {
                ++i;
                continue;
            }
            load.Read.reset();
        }
        load.State->Percent = READ_DONE;
        if (load.Held) {
            ++i;
            continue;
        }
        TemplateLibrary& templates = _engine.Templates();
        Template* loaded = templates.Find(load.TemplatePath);
        std::string problem;
        // The catalogue's entry is where the template was named: it closes the chain.
        const auto named = [&](DataError e) {
            e.AddReference(CatalogueIndex::FILE_NAME, JsonPointerChild("/addresses", load.State->Address));
            return std::string(e.what());
        };
        if (!loaded && load.Output && !load.Output->Error.empty()) {
            problem = load.Output->Failure ? named(*load.Output->Failure) : load.Output->Error;
        } else if (!loaded && load.Output) {
            try {
                loaded = &templates.Build(load.TemplatePath, load.Output->Document);
            } catch (const DataError& e) {
                problem = named(e);
            }
        } else if (!loaded) {
            // It was loaded when asked for, and dropped since: read it after all.
            load.Read =
                _worker.Submit(_engine.Config().DataDir, std::string(TEMPLATES_FOLDER) + load.TemplatePath);
            load.State->Percent = 0.0f;
            ++i;
            continue;
        }
        PendingLoad done = std::move(load);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        Finish(done, loaded, problem);
    }
}

void AssetCatalogue::Finish(PendingLoad& load, Template* loaded, const std::string& problem) {
    LoadState& state = *load.State;
    if (!loaded) {
        Fail(load.State, "cannot load \"" + state.Address + "\": " + problem);
        return;
    }
    state.Status = LoadStatus::Succeeded;
    state.Done = true;
    state.Percent = 1.0f;
    state.Result = Ref<Template>(loaded);
    // One count per succeeded load: two loads of the same template make 2, and it stays held until
    // both are released.
    ++_holds[loaded];
}

void AssetCatalogue::Release(LoadHandle& handle) {
    LoadState* state = handle._state.get();
    if (!state || state->Released)
        return;
    if (state->Owner != this)
        throw std::invalid_argument("the load of \"" + state->Address + "\" belongs to another catalogue");
    if (state->Status == LoadStatus::Succeeded) {
        // The count is found through Result, so this must run before Result is cleared below. The
        // entry goes at zero because Held reports every key in the map.
        auto it = _holds.find(state->Result.Get());
        if (it != _holds.end() && --it->second == 0)
            _holds.erase(it);
    }
    // Copies of the handle share this state, so a second release through another copy returns
    // early and cannot lower the count twice. A pending entry stays queued until the next Poll
    // sees the flag.
    state->Released = true;
    state->Status = LoadStatus::None;
    state->Done = false;
    state->Percent = 0.0f;
    state->Result = nullptr;
}

std::set<const Template*> AssetCatalogue::Held() const {
    std::set<const Template*> held;
    for (auto& [loaded, count] : _holds)
        held.insert(loaded);
    return held;
}

std::size_t AssetCatalogue::UnloadUnusedAssets() {
    ++_unloads;
    return _engine.Templates().DropUnused(Held()).Dropped;
}

bool AssetCatalogue::IncrementalCollect(double budgetMilliseconds) {
    ++_collects;
    return _engine.Templates().DropUnused(Held(), budgetMilliseconds).Finished;
}

void AssetCatalogue::SetHoldLoads(bool hold) {
    _holdLoads = hold;
    if (!hold)
        ReleaseHeldLoads();
}

void AssetCatalogue::ReleaseHeldLoads() {
    for (auto& load : _pending)
        load.Held = false;
}

} // namespace platform
