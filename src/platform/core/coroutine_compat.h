#pragma once
// The coroutine machinery routines are built on. Some toolchains we build for ship a standard
// library without <coroutine>; they get a small header of our own over the compiler's built-ins.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#error "no <coroutine> header on this toolchain: add the compatibility definitions here"
#endif
