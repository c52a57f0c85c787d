#pragma once

// The coroutine types routines are made of. The browser toolchain's C++ library still has them only
// under std::experimental; its compiler takes them from there, so they are named in std as well.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
