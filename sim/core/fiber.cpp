#include "core/fiber.h"
#include "core/sanitizers.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <boost/context/detail/fcontext.hpp>
namespace fcontext = boost::context::detail;
#endif

#if defined(SIM_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(SIM_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

namespace sim {

namespace {
thread_local Fiber* runningFiber = nullptr;
}

Fiber* Fiber::current() { return runningFiber; }

#if defined(_WIN32)

struct Fiber::Impl {
    Entry entry;
    void* arg;
    LPVOID fiber = nullptr;
    LPVOID hostFiber = nullptr;
    bool convertedThread = false;

    static VOID CALLBACK start(LPVOID self) {
        auto* impl = static_cast<Impl*>(self);
        impl->entry(impl->arg);
        // A fiber routine must never return: returning would end the thread.
        for (;;) SwitchToFiber(impl->hostFiber);
    }
};

Fiber::Fiber(Entry entry, void* arg, std::size_t stackSize) : impl_(new Impl{entry, arg}) {
    impl_->fiber = CreateFiber(stackSize, &Impl::start, impl_.get());
    if (impl_->fiber == nullptr) throw std::runtime_error("CreateFiber failed");
}

Fiber::~Fiber() {
    if (impl_->fiber != nullptr) DeleteFiber(impl_->fiber);
}

namespace {
// MinGW's inline GetCurrentFiber reads the TEB through a small constant
// address, which GCC 12 takes for an out-of-bounds access.
LPVOID runningWin32Fiber() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    return GetCurrentFiber();
#pragma GCC diagnostic pop
}
}  // namespace

void Fiber::resume() {
    if (!IsThreadAFiber()) {
        ConvertThreadToFiber(nullptr);
    }
    impl_->hostFiber = runningWin32Fiber();
    Fiber* previous = runningFiber;
    runningFiber = this;
    SwitchToFiber(impl_->fiber);
    runningFiber = previous;
}

void Fiber::yield() { SwitchToFiber(impl_->hostFiber); }

#else

// Boost.Context's fcontext: a switch saves and restores the callee-saved
// registers and the stack pointer, and nothing else. glibc's swapcontext
// also saves and restores the signal mask, two system calls a switch (four
// a frame); nothing here changes the mask on the fiber, so there is none to
// keep.
struct Fiber::Impl {
    Entry entry;
    void* arg;
    std::size_t stackSize;
    void* stack = nullptr;
    fcontext::fcontext_t context = nullptr;      // where the fiber goes on when resumed
    fcontext::fcontext_t hostContext = nullptr;  // where the host goes on when the fiber yields
#if defined(SIM_ASAN)
    void* fakeStack = nullptr;
    const void* hostStackBottom = nullptr;
    std::size_t hostStackSize = 0;
#endif
#if defined(SIM_TSAN)
    void* tsanFiber = nullptr;
    void* tsanHost = nullptr;
#endif

    static void start(fcontext::transfer_t from) {
        auto* impl = static_cast<Impl*>(from.data);
        impl->hostContext = from.fctx;
#if defined(SIM_ASAN)
        __sanitizer_finish_switch_fiber(nullptr, &impl->hostStackBottom, &impl->hostStackSize);
#endif
        impl->entry(impl->arg);
        // The script main never returns; if an entry does, park it for good.
        for (;;) runningFiber->yield();
    }
};

Fiber::Fiber(Entry entry, void* arg, std::size_t stackSize) : impl_(new Impl{entry, arg, stackSize}) {
    impl_->stack = std::malloc(stackSize);
    if (impl_->stack == nullptr) throw std::runtime_error("no memory for a fiber stack");
    // The stack grows down from its end; make_fcontext aligns it.
    impl_->context = fcontext::make_fcontext(static_cast<char*>(impl_->stack) + stackSize, stackSize, &Impl::start);
#if defined(SIM_TSAN)
    impl_->tsanFiber = __tsan_create_fiber(0);
#endif
}

Fiber::~Fiber() {
#if defined(SIM_TSAN)
    __tsan_destroy_fiber(impl_->tsanFiber);
#endif
    std::free(impl_->stack);
}

void Fiber::resume() {
    Fiber* previous = runningFiber;
    runningFiber = this;
#if defined(SIM_TSAN)
    impl_->tsanHost = __tsan_get_current_fiber();
    __tsan_switch_to_fiber(impl_->tsanFiber, 0);
#endif
#if defined(SIM_ASAN)
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, impl_->stack, impl_->stackSize);
#endif
    // The first resume passes the fiber its Impl (start's from.data); every
    // switch hands back where the other side stopped.
    impl_->context = fcontext::jump_fcontext(impl_->context, impl_.get()).fctx;
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    runningFiber = previous;
}

void Fiber::yield() {
#if defined(SIM_TSAN)
    __tsan_switch_to_fiber(impl_->tsanHost, 0);
#endif
#if defined(SIM_ASAN)
    __sanitizer_start_switch_fiber(&impl_->fakeStack, impl_->hostStackBottom, impl_->hostStackSize);
#endif
    impl_->hostContext = fcontext::jump_fcontext(impl_->hostContext, nullptr).fctx;
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(impl_->fakeStack, &impl_->hostStackBottom, &impl_->hostStackSize);
#endif
}

#endif

}  // namespace sim
