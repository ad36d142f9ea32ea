// The script's fiber in the web build, on emscripten's fibers: a swap
// unwinds the running side's WebAssembly stack into its Asyncify buffer and
// rewinds the other's (the module is linked with -sASYNCIFY). Each fiber
// has a C stack of its own for what lives in memory (arrays, addresses
// taken) and an Asyncify buffer for the unwound calls. A fiber never
// resumed again is dropped with its stacks, as fiber.cpp's are.
#include <emscripten/fiber.h>

#include <cstdlib>
#include <stdexcept>

#include "core/fiber.h"

namespace sim {

namespace {
Fiber* runningFiber = nullptr;  // one thread: the page's

// Room for the calls from the script's entry down to its wait, unwound:
// the plug-in's page, the typed entry, the host's wait.
constexpr std::size_t AsyncifyBytes = 64 * 1024;

void* alignedBlock(std::size_t bytes) {
    void* block = std::aligned_alloc(16, (bytes + 15) / 16 * 16);
    if (block == nullptr) throw std::runtime_error("no memory for a fiber stack");
    return block;
}
}  // namespace

Fiber* Fiber::current() { return runningFiber; }

struct Fiber::Impl {
    Entry entry;
    void* arg;
    void* stack = nullptr;
    void* asyncify = nullptr;
    void* hostAsyncify = nullptr;
    emscripten_fiber_t fiber{};
    emscripten_fiber_t host{};

    static void start(void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->entry(impl->arg);
        // The script main never returns; if an entry does, park it for good.
        for (;;) runningFiber->yield();
    }
};

Fiber::Fiber(Entry entry, void* arg, std::size_t stackSize) : impl_(new Impl{entry, arg}) {
    impl_->stack = alignedBlock(stackSize);
    impl_->asyncify = alignedBlock(AsyncifyBytes);
    impl_->hostAsyncify = alignedBlock(AsyncifyBytes);
    emscripten_fiber_init(&impl_->fiber, &Impl::start, impl_.get(), impl_->stack, stackSize, impl_->asyncify,
                          AsyncifyBytes);
}

Fiber::~Fiber() {
    std::free(impl_->stack);
    std::free(impl_->asyncify);
    std::free(impl_->hostAsyncify);
}

void Fiber::resume() {
    Fiber* previous = runningFiber;
    runningFiber = this;
    // The host side is whatever calls resume: its context is taken afresh each time.
    emscripten_fiber_init_from_current_context(&impl_->host, impl_->hostAsyncify, AsyncifyBytes);
    emscripten_fiber_swap(&impl_->host, &impl_->fiber);
    runningFiber = previous;
}

void Fiber::yield() { emscripten_fiber_swap(&impl_->fiber, &impl_->host); }

}  // namespace sim
