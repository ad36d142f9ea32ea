// Whether this build runs under AddressSanitizer or ThreadSanitizer, for the
// code that must act differently under them: GCC says so by a macro, clang
// by a feature test. Defines SIM_ASAN or SIM_TSAN to 1 when it does.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define SIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_ASAN 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define SIM_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SIM_TSAN 1
#endif
#endif
