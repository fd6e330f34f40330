#pragma once
// Filter<Inc<A, B>, Exc<C>>: the entities of a world that have every included component and none of
// the excluded ones.
//
// A filter is a light view: default-constructed it is unbound (usable as a system member, filled by
// injection); Bind(world) connects it. Binding creates the pools of its types, so a filter bound
// before any such component exists still sees the ones added later. All filters of the same types
// in a world share one list, which the world keeps up to date; walking never searches.
//
// Order: entities are visited in the order in which they came to match (the moment the last missing
// included component was added or the last excluded one removed). Entities that matched already when
// the first filter of these types was bound come first, by ascending index. The same operations on a
// world therefore always give the same order, and removals never reorder the others.
//
// Changing the world during a walk (`for (ecs::Entity e : filter)`) is safe, under one rule: a walk
// visits the entities that matched when it began and kept matching, without a break, until reached.
// So entities that come to match during the walk are not visited by it (a later walk sees them);
// entities that stop matching before being reached (component added or removed, entity deleted) are
// skipped; nothing is visited twice, even if it stops and starts matching again. Walks of the same
// filter nest.
// Filters and walks must not outlive their world.
#include "ecs/entity.h"
#include "ecs/error.h"
#include "ecs/filter_cache.h"
#include "ecs/world.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ecs {

template <class... T> struct Inc {};
template <class... T> struct Exc {};

template <class IncList, class ExcList = Exc<>> class Filter;

namespace detail {

template <class T, class... List> inline constexpr bool CONTAINS = (std::is_same_v<T, List> || ...);

// Keeps a walk registered with its list for its whole length, exceptions included.
class WalkGuard {
public:
    explicit WalkGuard(FilterCache& cache) : _cache(cache) { _cache.BeginWalk(); }
    ~WalkGuard() { _cache.EndWalk(); }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    FilterCache& _cache;
};

// The parameter list of a walk's callable, read from its call operator.
template <class... A> struct Args {};
template <class F> struct CallArgs : CallArgs<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class C, class R, class... A> struct CallArgs<R (C::*)(A...) const> { using Type = Args<A...>; };
template <class C, class R, class... A> struct CallArgs<R (C::*)(A...)> { using Type = Args<A...>; };
template <class C, class R, class... A> struct CallArgs<R (C::*)(A...) const noexcept> {
    using Type = Args<A...>;
};
template <class C, class R, class... A> struct CallArgs<R (C::*)(A...) noexcept> { using Type = Args<A...>; };

// Marks the end of a walk; the walk's own bound lives in the iterator.
struct FilterEnd {};

class FilterIterator {
public:
    using value_type = Entity;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;

    explicit FilterIterator(FilterCache& cache) : _cache(&cache), _end(cache.Size()) {
        _cache->BeginWalk();
        SkipHoles();
    }
    FilterIterator(const FilterIterator& other) : _cache(other._cache), _pos(other._pos), _end(other._end) {
        _cache->BeginWalk();
    }
    FilterIterator& operator=(const FilterIterator& other) {
        FilterIterator copy(other);
        std::swap(_cache, copy._cache);
        std::swap(_pos, copy._pos);
        std::swap(_end, copy._end);
        return *this;
    }
    ~FilterIterator() { _cache->EndWalk(); }

    Entity operator*() const { return _cache->Entries()[_pos]; }
    FilterIterator& operator++() {
        ++_pos;
        SkipHoles();
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(FilterEnd) const { return _pos >= Bound(); }

private:
    // Entries only grow during a walk, except when the world is destroyed, which empties them.
    std::size_t Bound() const { return _end < _cache->Size() ? _end : _cache->Size(); }
    void SkipHoles() {
        while (_pos < Bound() && _cache->Entries()[_pos].IsNull())
            ++_pos;
    }

    FilterCache* _cache;
    std::size_t _pos = 0;
    std::size_t _end;
};

} // namespace detail

template <class... I, class... E> class Filter<Inc<I...>, Exc<E...>> {
    static_assert(sizeof...(I) > 0, "a filter needs at least one included component type");
    static_assert(!(detail::CONTAINS<E, I...> || ...), "a type cannot be both included and excluded");

public:
    Filter() = default;
    explicit Filter(World& world) { Bind(world); }

    // Throws EcsError when the world is destroyed.
    void Bind(World& world) {
        if (world.IsDestroyed())
            throw EcsError("binding a filter to a destroyed world; bind it to a live World");
        _pools = std::tuple<detail::Pool<I>*...>(&world.PoolOf<I>()...);
        (world.PoolOf<E>(), ...);
        _cache = &world.CacheFor({detail::TypeIdOf<I>()...}, {detail::TypeIdOf<E>()...});
        _world = &world;
    }
    bool IsBound() const { return _cache != nullptr; }
    World* GetWorld() const { return _world; }

    // Using an unbound filter throws EcsError.
    detail::FilterIterator begin() const { return detail::FilterIterator(Cache()); }
    detail::FilterEnd end() const { return {}; }
    std::size_t Count() const { return Cache().Count(); }
    bool IsEmpty() const { return Count() == 0; }
    // The entity the next walk would visit first; Null when empty.
    Entity First() const { return Cache().First(); }
    // Grows whenever an entity joins or leaves, so a reader can tell that its copy is out of date.
    std::uint64_t Changes() const { return Cache().Changes(); }

    // The typed walk (see the top of this file). Using an unbound filter throws EcsError.
    template <class F> void Each(F&& f) const { EachWith(f, typename detail::CallArgs<F>::Type{}); }

private:
    template <class A> using Component = std::remove_cvref_t<A>;
    template <class T> using Cursor = typename detail::Pool<T>::Cursor;

    template <class F, class First, class... Rest> void EachWith(F& f, detail::Args<First, Rest...>) const {
        if constexpr (std::is_same_v<Component<First>, Entity>)
            EachOf<true, Component<Rest>...>(f, std::index_sequence_for<Rest...>{});
        else
            EachOf<false, Component<First>, Component<Rest>...>(f, std::index_sequence_for<First, Rest...>{});
    }

    template <bool WITH_ENTITY, class... C, class F, std::size_t... N>
    void EachOf(F& f, std::index_sequence<N...>) const {
        std::tuple<Cursor<C>...> at{Cursor<C>(Pool<C>())...};
        if constexpr (WITH_ENTITY)
            Walk([&](Entity e) { f(e, std::get<N>(at).Get(e.Index)...); });
        else
            Walk([&](Entity e) { f(std::get<N>(at).Get(e.Index)...); });
    }

    template <class T> detail::Pool<T>& Pool() const {
        static_assert(detail::CONTAINS<T, I...>,
                      "a walk's parameters are the entity and included components");
        return *std::get<detail::Pool<T>*>(_pools);
    }

    // The iterator's walk without its bookkeeping: the bound and the entries are read again after
    // each visit because a visit may add entities (the list grows) or remove them (holes).
    template <class V> void Walk(V&& visit) const {
        detail::FilterCache& cache = Cache();
        detail::WalkGuard guard(cache);
        const std::size_t end = cache.Size();
        for (std::size_t i = 0; i < end && i < cache.Size(); ++i) {
            const Entity e = cache.Entries()[i];
            if (!e.IsNull())
                visit(e);
        }
    }

    detail::FilterCache& Cache() const {
        if (!_cache) [[unlikely]]
            throw EcsError(
                "a filter was used before being bound; list it in the system's Inject or call Bind");
        return *_cache;
    }

    World* _world = nullptr;
    detail::FilterCache* _cache = nullptr;
    std::tuple<detail::Pool<I>*...> _pools{};
};

} // namespace ecs
