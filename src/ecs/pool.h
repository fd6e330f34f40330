#pragma once
// Component storage: one pool per component type and world.
//
// A pool is a sparse set over entity indices (`_sparse` maps an index to its place in `_dense`, the
// list used to walk every holder) plus the components themselves, which live in fixed pages
// addressed by entity index. A place counts only when `_dense` points back at the index, so taking
// every holder out leaves `_sparse` as it is instead of writing one scattered entry per holder. A component
// never moves while it exists: adding components to other entities only allocates new pages, and removing
// another entity's component only reorders the index list. So a reference to entity A's component stays valid
// until A's component is removed.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace ecs {

// A component with `void AutoReset()` keeps its slot constructed for the pool's whole life: the
// reset runs once when the slot is first created and again every time the component is removed, so
// a component handed out by Get is always in its reset state.
template <class T>
concept AutoResettable = requires(T& component) {
    { component.AutoReset() } -> std::same_as<void>;
};

namespace detail {

class FilterCache;

class PoolBase {
public:
    explicit PoolBase(std::size_t typeId) : _typeId(typeId) {}
    virtual ~PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    bool Has(std::uint32_t index) const {
        if (index >= _sparse.size())
            return false;
        const std::uint32_t place = _sparse[index];
        return place != 0 && place <= _dense.size() && _dense[place - 1] == index;
    }
    std::size_t Size() const { return _dense.size(); }
    const std::vector<std::uint32_t>& Holders() const { return _dense; }
    std::size_t TypeId() const { return _typeId; }
    // The pool's bit in its world's per-entity masks; 0 for pools made after the bits ran out, whose
    // holders are found through the index alone.
    std::uint64_t Bit() const { return _bit; }
    void SetBit(std::uint64_t bit) { _bit = bit; }

    // Filters to update when a component of this pool is added or removed.
    std::vector<FilterCache*>& IncludedBy() { return _includedBy; }
    std::vector<FilterCache*>& ExcludedBy() { return _excludedBy; }
    bool HasFilters() const { return !_includedBy.empty() || !_excludedBy.empty(); }

    // Removes the component of a holder (auto-reset or destructor); the index must be a holder.
    virtual void Remove(std::uint32_t index) = 0;
    // Removes every component, then frees all memory, including auto-reset slots.
    virtual void Release() = 0;

protected:
    // Reserves the sparse entry and a dense place first so that nothing can throw afterwards.
    void PrepareInsert(std::uint32_t index) {
        if (index >= _sparse.size() || _dense.size() == _dense.capacity()) [[unlikely]]
            Grow(index);
    }
    [[gnu::noinline]] void Grow(std::uint32_t index) {
        if (index >= _sparse.size())
            _sparse.resize(static_cast<std::size_t>(index) + 1, 0);
        if (_dense.size() == _dense.capacity())
            _dense.reserve(_dense.empty() ? 64 : _dense.capacity() * 2);
    }
    void Insert(std::uint32_t index) {
        _dense.push_back(index);
        _sparse[index] = static_cast<std::uint32_t>(_dense.size());
    }
    void Erase(std::uint32_t index) {
        const std::uint32_t place = _sparse[index] - 1;
        const std::uint32_t last = _dense.back();
        _dense[place] = last;
        _sparse[last] = place + 1;
        _dense.pop_back();
        _sparse[index] = 0;
    }
    // Takes every holder out, the last first, calling then(index) once each is out; then(index) sees
    // the earlier holders still in. `release(index)` frees the component.
    template <class R, class F> void EraseAll(R&& release, F&& then) {
        while (!_dense.empty()) {
            const std::uint32_t index = _dense.back();
            _dense.pop_back();
            release(index);
            then(index);
        }
    }
    void ClearIndex() {
        _dense.clear();
        _sparse.clear();
    }

private:
    std::size_t _typeId;
    std::uint64_t _bit = 0;
    std::vector<std::uint32_t> _sparse; // entity index -> place in _dense + 1 (checked by Has)
    std::vector<std::uint32_t> _dense;  // holders' entity indices
    std::vector<FilterCache*> _includedBy;
    std::vector<FilterCache*> _excludedBy;
};

template <class T> class Pool final : public PoolBase {
    struct alignas(T) RawSlot {
        std::byte Bytes[sizeof(T)];
    };

public:
    static constexpr std::uint32_t PAGE_SHIFT = 8;
    static constexpr std::uint32_t PAGE_SLOTS = 1u << PAGE_SHIFT;
    static constexpr std::uint32_t PAGE_MASK = PAGE_SLOTS - 1;

    using PoolBase::PoolBase;
    ~Pool() override { Release(); }

    // The index must be a holder.
    T& Get(std::uint32_t index) { return *Slot(index); }

    // Finds components as Get does for a walk whose indices mostly stay in one page: the page is
    // looked up again only when the index leaves it. Pages never move or go away while the pool
    // lives, so a cursor stays valid across any change to the world.
    class Cursor {
    public:
        explicit Cursor(Pool& pool) : _pool(pool) {}
        T& Get(std::uint32_t index) {
            if ((index >> PAGE_SHIFT) != _page) [[unlikely]] {
                _page = index >> PAGE_SHIFT;
                _slots = _pool._pages[_page].get();
            }
            return *std::launder(reinterpret_cast<T*>(_slots[index & PAGE_MASK].Bytes));
        }

    private:
        Pool& _pool;
        std::uint32_t _page = ~0u;
        RawSlot* _slots = nullptr;
    };
    T* TryGet(std::uint32_t index) { return Has(index) ? Slot(index) : nullptr; }

    // The index must not be a holder.
    T& Add(std::uint32_t index) {
        PrepareInsert(index);
        EnsurePage(index >> PAGE_SHIFT);
        T* slot = Slot(index);
        if constexpr (AutoResettable<T>) {
            if (!_built[index]) {
                ::new (static_cast<void*>(slot)) T();
                _built[index] = 1;
                slot->AutoReset();
            }
        } else {
            ::new (static_cast<void*>(slot)) T();
        }
        Insert(index);
        return *slot;
    }

    void Remove(std::uint32_t index) override {
        Erase(index);
        if constexpr (AutoResettable<T>)
            Slot(index)->AutoReset();
        else
            Slot(index)->~T();
    }

    // Removes every component, the last holder first, calling then(index) after each.
    template <class F> void RemoveAll(F&& then) {
        EraseAll(
            [&](std::uint32_t index) {
                if constexpr (AutoResettable<T>)
                    Slot(index)->AutoReset();
                else if constexpr (!std::is_trivially_destructible_v<T>)
                    Slot(index)->~T();
            },
            then);
    }

    void Release() override {
        if constexpr (AutoResettable<T>) {
            for (std::uint32_t index : Holders())
                Slot(index)->AutoReset();
            for (std::size_t index = 0; index < _built.size(); ++index)
                if (_built[index])
                    Slot(static_cast<std::uint32_t>(index))->~T();
            _built.clear();
            _built.shrink_to_fit();
        } else {
            for (std::uint32_t index : Holders())
                Slot(index)->~T();
        }
        ClearIndex();
        _pages.clear();
    }

private:
    T* Slot(std::uint32_t index) {
        return std::launder(reinterpret_cast<T*>(_pages[index >> PAGE_SHIFT][index & PAGE_MASK].Bytes));
    }

    void EnsurePage(std::uint32_t page) {
        if (page < _pages.size() && _pages[page]) [[likely]]
            return;
        AddPage(page);
    }
    [[gnu::noinline]] void AddPage(std::uint32_t page) {
        if (page >= _pages.size())
            _pages.resize(static_cast<std::size_t>(page) + 1);
        if (!_pages[page])
            _pages[page].reset(new RawSlot[PAGE_SLOTS]);
        if constexpr (AutoResettable<T>)
            if (_built.size() < (static_cast<std::size_t>(page) + 1) * PAGE_SLOTS)
                _built.resize((static_cast<std::size_t>(page) + 1) * PAGE_SLOTS, 0);
    }

    std::vector<std::unique_ptr<RawSlot[]>> _pages;
    std::vector<std::uint8_t> _built; // auto-reset types only: slot holds a constructed component
};

} // namespace detail
} // namespace ecs
