#pragma once
// The coroutine machinery routines are built on. The web toolchain's standard library has no
// <coroutine> (only the pre-standard experimental one, which the compiler no longer looks up in
// C++20 mode), so there the few names routines use are defined over the compiler's built-ins.
// Only what routines need: handles, from_promise/promise, done/resume/destroy, the two trivial
// awaiters. No noop_coroutine and no symmetric transfer (that needs tail calls the web lacks).
#if __has_include(<coroutine>)
#include <coroutine>
#elif defined(__clang__)
#include <cstddef>
#include <memory>

namespace std { // NOLINT: the compiler looks these names up in std

template <class Result, class... Args> struct coroutine_traits {
    using promise_type = typename Result::promise_type;
};

template <class Promise = void> struct coroutine_handle;

template <> struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h._frame = address;
        return h;
    }
    constexpr void* address() const noexcept { return _frame; }
    constexpr explicit operator bool() const noexcept { return _frame != nullptr; }
    bool done() const { return __builtin_coro_done(_frame); }
    void resume() const { __builtin_coro_resume(_frame); }
    void operator()() const { resume(); }
    void destroy() const { __builtin_coro_destroy(_frame); }

protected:
    void* _frame = nullptr;
};

template <class Promise> struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h._frame = address;
        return h;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle h;
        h._frame = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return h;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(_frame, alignof(Promise), false));
    }
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

} // namespace std
#else
#error "no <coroutine> header on this toolchain: add the compatibility definitions here"
#endif
