#pragma once
// FileReadWorker: reads and parses JSON files on a thread of its own, so a big template does not
// stall a frame. It touches no engine object: it gets a folder and a file name, and hands back a
// parsed document or the error's text. The thread starts with the first read and is joined when
// the worker is destroyed. Without threads (set so, or when none can be started) each read happens
// when its result is asked for, on the asking thread.
#include "platform/data/data_error.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class FileReadWorker {
public:
    struct Result {
        nlohmann::json Document;
        std::string Error;                // a DataError's text; empty when the file was read and parsed
        std::optional<DataError> Failure; // the DataError itself, when it was one
    };
    struct Job;

    explicit FileReadWorker(bool threaded = true) : _threaded(threaded) {}
    ~FileReadWorker();
    FileReadWorker(const FileReadWorker&) = delete;
    FileReadWorker& operator=(const FileReadWorker&) = delete;

    // Queues DataDir/file (relative to the data folder, already checked by the caller).
    std::shared_ptr<Job> Submit(std::string dataDir, std::string file);
    // The result once the read is over (moved out: ask once), else nullopt; `wait` blocks until then.
    std::optional<Result> Take(Job& job, bool wait);

    // Whether reads run on the worker thread. Change it before the first read.
    void SetThreaded(bool threaded) { _threaded = threaded; }
    bool Threaded() const { return _threaded; }

private:
    void Run();
    static Result ReadNow(const std::string& dataDir, const std::string& file);

    bool _threaded;
    std::mutex _mutex;
    std::condition_variable _wake;     // a job was queued, or the worker must stop
    std::condition_variable _finished; // a job's read is over
    std::deque<std::shared_ptr<Job>> _queue;
    bool _stop = false;
    std::thread _thread;
};

} // namespace platform
