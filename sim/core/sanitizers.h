// Whether this build runs under AddressSanitizer, for the code that must
// act differently under it: GCC says so by a macro, clang by a feature
// test. Defines SIM_ASAN to 1 when it does.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define SIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_ASAN 1
#endif
#endif
