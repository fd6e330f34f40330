#pragma once
// Handles to a service for what may outlive it (a wallet, a settings object): the owner keeps a
// Presence, each holder a PresenceRef, which reads as null once the owner is gone instead of
// dangling. Cheap to copy; not thread-safe.
#include <memory>
#include <utility>

namespace platform {

template <class T> class PresenceRef;

template <class T> class Presence {
public:
    explicit Presence(T* owner) : _owner(std::make_shared<T*>(owner)) {}
    ~Presence() { *_owner = nullptr; }
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;

private:
    friend class PresenceRef<T>;
    std::shared_ptr<T*> _owner;
};

template <class T> class PresenceRef {
public:
    PresenceRef() = default;
    PresenceRef(const Presence<T>& presence) : _owner(presence._owner) {} // NOLINT: as a reference
    // For owners that hand out their presence: PresenceRef<Store>(store).
    template <class U, class = decltype(std::declval<U&>().Presence())>
    PresenceRef(U& owner) : PresenceRef(owner.Presence()) {} // NOLINT

    T* Get() const { return _owner ? *_owner : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    std::shared_ptr<T*> _owner;
};

} // namespace platform
