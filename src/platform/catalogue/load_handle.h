#pragma once
// LoadHandle: the state of one catalogue load, shared by every copy of the handle. Only the
// catalogue changes it, and only on the main thread (when asked, and in the engine's frame poll),
// so reading it from game code needs no locking and sees the same values all through a frame.
#include "platform/core/object.h"

#include <memory>
#include <string>

namespace platform {

class AssetCatalogue;
class Template;

enum class LoadStatus { None, Succeeded, Failed };

struct LoadState {
    const AssetCatalogue* Owner = nullptr;
    std::string Address;
    LoadStatus Status = LoadStatus::None;
    bool Done = false;
    float Percent = 0.0f;
    Ref<Template> Result;
    std::string Error;     // the log line's text, when failed
    bool Released = false; // given back: the handle no longer holds anything
};

class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<LoadState> state) : _state(std::move(state)) {}

    // Made by a catalogue and not released.
    bool IsValid() const { return _state && !_state->Released; }
    const std::string& Address() const;
    // None until the load ends (and again once released).
    LoadStatus Status() const { return IsValid() ? _state->Status : LoadStatus::None; }
    bool IsDone() const { return IsValid() && _state->Done; }
    // 0 when asked for, 0.5 once the file is read and parsed, 1 when done (either way).
    float PercentComplete() const { return IsValid() ? _state->Percent : 0.0f; }
    // The loaded template once succeeded, else nullptr. It stays loaded while a handle holds it.
    Template* Result() const;
    // Why the load failed ("" unless it did).
    const std::string& Error() const;

private:
    friend class AssetCatalogue;
    std::shared_ptr<LoadState> _state;
};

} // namespace platform
