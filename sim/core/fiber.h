// A cooperative fiber for the plug-in's script: the host resumes it once per
// frame and the script yields back from inside scriptWait.
//
// Linux uses Boost.Context's fcontext, a switch without system calls (with
// the AddressSanitizer and ThreadSanitizer switch annotations when built
// with one of them); Windows uses Win32 fibers. A fiber that is never resumed
// again is simply dropped: its stack is freed without unwinding, as the real
// host deletes a script's fiber when the script is unregistered.
#pragma once

#include <cstddef>
#include <memory>

namespace sim {

class Fiber {
public:
    using Entry = void (*)(void* arg);

    Fiber(Entry entry, void* arg, std::size_t stackSize = 1024 * 1024);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the fiber until it yields. Called from the host side only.
    void resume();

    // Gives control back to the host side. Called on the fiber only.
    void yield();

    // The fiber that is running now, or null on the host side.
    static Fiber* current();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sim
