#include "core/fiber.h"
#include "core/sanitizers.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <ucontext.h>
#endif

#if defined(SIM_ASAN)
#include <sanitizer/common_interface_defs.h>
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

struct Fiber::Impl {
    Entry entry;
    void* arg;
    std::size_t stackSize;
    void* stack = nullptr;
    ucontext_t context{};
    ucontext_t hostContext{};
#if defined(SIM_ASAN)
    void* fakeStack = nullptr;
    const void* hostStackBottom = nullptr;
    std::size_t hostStackSize = 0;
#endif

    static void start(unsigned int high, unsigned int low) {
        auto* impl = reinterpret_cast<Impl*>((static_cast<std::uintptr_t>(high) << 32) | low);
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
    getcontext(&impl_->context);
    impl_->context.uc_stack.ss_sp = impl_->stack;
    impl_->context.uc_stack.ss_size = stackSize;
    impl_->context.uc_link = nullptr;
    const auto self = reinterpret_cast<std::uintptr_t>(impl_.get());
    makecontext(&impl_->context, reinterpret_cast<void (*)()>(&Impl::start), 2,
                static_cast<unsigned int>(self >> 32), static_cast<unsigned int>(self & 0xFFFFFFFFu));
}

Fiber::~Fiber() { std::free(impl_->stack); }

void Fiber::resume() {
    Fiber* previous = runningFiber;
    runningFiber = this;
#if defined(SIM_ASAN)
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, impl_->stack, impl_->stackSize);
#endif
    swapcontext(&impl_->hostContext, &impl_->context);
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    runningFiber = previous;
}

void Fiber::yield() {
#if defined(SIM_ASAN)
    __sanitizer_start_switch_fiber(&impl_->fakeStack, impl_->hostStackBottom, impl_->hostStackSize);
#endif
    swapcontext(&impl_->context, &impl_->hostContext);
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(impl_->fakeStack, &impl_->hostStackBottom, &impl_->hostStackSize);
#endif
}

#endif

}  // namespace sim
