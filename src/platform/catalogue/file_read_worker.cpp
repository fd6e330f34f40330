#include "platform/catalogue/file_read_worker.h"

#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <system_error>

namespace platform {

// Inputs are set before the job is queued and never change; the rest is guarded by the worker's mutex.
struct FileReadWorker::Job {
    std::string DataDir;
    std::string File;
    bool Finished = false;
    bool Taken = false;
    Result Output;
};

FileReadWorker::~FileReadWorker() {
    {
        // Set under the mutex so that Run cannot test its condition, miss the change and then
        // sleep through the notification. A read under way is finished before the join returns;
        // jobs still queued are not read.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
}

std::shared_ptr<FileReadWorker::Job> FileReadWorker::Submit(std::string dataDir, std::string file) {
    auto job = std::make_shared<Job>();
    job->DataDir = std::move(dataDir);
    job->File = std::move(file);
    if (_threaded && !_thread.joinable()) {
        try {
            _thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            _threaded = false; // a platform without threads: read on demand instead
        }
    }
    if (_threaded) {
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(job);
        }
        _wake.notify_one();
    }
    return job;
}

std::optional<FileReadWorker::Result> FileReadWorker::Take(Job& job, bool wait) {
    std::unique_lock lock(_mutex);
    if (job.Taken)
        return std::nullopt;
    if (!job.Finished && !_threaded) {
        // The lock is not held during the read, which may be long.
        lock.unlock();
        Result read = ReadNow(job.DataDir, job.File);
        lock.lock();
        job.Output = std::move(read);
        job.Finished = true;
    }
    if (!job.Finished && wait)
        _finished.wait(lock, [&] { return job.Finished; });
    if (!job.Finished)
        return std::nullopt;
    job.Taken = true;
    return std::move(job.Output);
}

void FileReadWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_stop)
            return;
        // The shared pointer keeps the job alive during the read even if the asker has dropped its
        // own.
        std::shared_ptr<Job> job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        Result read = ReadNow(job->DataDir, job->File);
        lock.lock();
        job->Output = std::move(read);
        job->Finished = true;
        _finished.notify_all();
    }
}

FileReadWorker::Result FileReadWorker::ReadNow(const std::string& dataDir, const std::string& file) {
    Result result;
    try {
        result.Document = ReadJsonFile(dataDir, file);
    } catch (const DataError& e) {
        result.Error = e.what();
        result.Failure = e;
    } catch (const std::exception& e) {
        result.Error = file + ": " + e.what();
    }
    return result;
}

} // namespace platform
