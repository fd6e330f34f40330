#pragma once
// AssetCatalogue: loads templates by address. Addresses resolve through the catalogue's index
// (data/catalogue.json, see catalogue_index.h) only, never a path taken from data as it stands: an
// entry must be a relative path into the templates folder.
//
// A load's file is read and parsed on a worker thread; the engine polls at the start of each frame
// (Engine::Step) and builds finished loads there, on the main thread (templates they nest that are
// not loaded yet are read then, on the main thread too).
// A load's handle changes only during that poll (and on Load / Release), so it reads the same all
// through a frame. Runs on a fixed frame step wait for reads in flight at each poll, so a load asked
// for in one frame is done at the start of the next on every run (headless runs stay deterministic).
//
// A failed load (unknown address, an entry outside the templates folder, a missing or bad file)
// ends with status Failed and one error line in the engine's log.
#include "platform/catalogue/catalogue_index.h"
#include "platform/catalogue/file_read_worker.h"
#include "platform/catalogue/load_handle.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Engine;

class AssetCatalogue {
public:
    explicit AssetCatalogue(Engine& engine);
    ~AssetCatalogue(); // joins the worker
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // Starts loading the template at `address`. A bad catalogue.json throws DataError (it is read
    // at the first load); every other problem fails the handle.
    LoadHandle Load(std::string address);
    // Gives the handle (and every copy of it) back: its template may be dropped by
    // UnloadUnusedAssets once no handle holds it. A pending load is abandoned.
    void Release(LoadHandle& handle);
    // Builds the loads whose reads are over. The engine calls it at the start of each frame.
    void Poll();

    // Drops the templates that nothing holds any more (see TemplateLibrary::DropUnused); returns
    // how many went.
    std::size_t UnloadUnusedAssets();
    // The same, stopping once `budgetMilliseconds` is spent; true when nothing unused is left.
    // Scene objects are freed when destroyed, so there is no other garbage to collect.
    bool IncrementalCollect(double budgetMilliseconds);
    // How often each of the two has run, for checks that a clean-up does both.
    std::size_t UnloadCount() const { return _unloads; }
    std::size_t CollectCount() const { return _collects; }

    // Tests: while held, loads are read but not built, so they stay not done (at 0.5).
    void SetHoldLoads(bool hold);
    // Lets every load held so far finish at the next poll (hold stays as it was for later loads).
    void ReleaseHeldLoads();
    // Whether each poll waits for the reads in flight (default: on a fixed frame step).
    void SetWaitForReads(bool wait) { _waitForReads = wait; }
    // Reads on a worker thread (default) or, for a platform without threads, during the poll.
    void SetThreaded(bool threaded) { _worker.SetThreaded(threaded); }

    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct PendingLoad {
        std::shared_ptr<LoadState> State;
        std::string TemplatePath; // relative to the templates folder
        std::shared_ptr<FileReadWorker::Job> Read;
        std::optional<FileReadWorker::Result> Output;
        bool Held = false;
    };
    const CatalogueIndex& Index();
    LoadHandle Fail(std::shared_ptr<LoadState> state, const std::string& problem);
    void Finish(PendingLoad& load, Template* loaded, const std::string& problem);
    std::set<const Template*> Held() const;

    Engine& _engine;
    FileReadWorker _worker;
    std::optional<CatalogueIndex> _index;
    std::vector<PendingLoad> _pending;
    std::map<const Template*, int> _holds; // succeeded handles not yet released
    bool _holdLoads = false;
    bool _waitForReads;
    std::size_t _unloads = 0, _collects = 0;
};

} // namespace platform
