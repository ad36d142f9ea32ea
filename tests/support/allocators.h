// Names under which a binary imports a heap allocator: the C allocation
// functions and every form of operator new and new[] (Itanium and MSVC
// manglings). The plug-in allocates nothing, so its imports hold none of them.
#pragma once

#include <string_view>

inline bool isAllocatorImport(std::string_view name) {
    for (std::string_view c : {"malloc", "calloc", "realloc", "_aligned_malloc", "_aligned_realloc", "_recalloc",
                               "aligned_alloc", "posix_memalign", "memalign", "valloc", "pvalloc", "strdup",
                               "_strdup", "__libc_malloc"})
        if (name == c) return true;
    // operator new: _Znwm, _Znam and their nothrow and aligned forms; ??2@ and ??_U@ under MSVC.
    return name.starts_with("_Znw") || name.starts_with("_Zna") || name.starts_with("??2@") ||
           name.starts_with("??_U@");
}
