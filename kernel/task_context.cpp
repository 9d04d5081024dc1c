// The kernel's side of a task switch: stacks, the hand-over of the context of
// the task that was left, and the release of a task that ended. The switch
// itself (context_jump.h) pushes the callee-saved registers onto the running
// stack, swaps the stack pointer and pops the other task's registers; no
// allocation and no system call.
//
// Each stack is its own mapping with an inaccessible guard page below it, so
// an overflow faults at once instead of overwriting a neighbour. The address
// sanitizer and valgrind (when the build has its headers) are told about every
// stack and every switch, so both stay usable on the whole program.
#include "task_internal.h"

#include "context_jump.h"

#include <sys/mman.h>
#include <unistd.h>

#if TASK_VALGRIND
#include <valgrind/memcheck.h>
#include <valgrind/valgrind.h>
#else
// Without valgrind's headers the stacks are not registered; the program runs
// the same, but valgrind loses track at the first switch.
#define VALGRIND_STACK_REGISTER(bottom, top) 0u
#define VALGRIND_STACK_DEREGISTER(id) static_cast<void>(id)
#define VALGRIND_MAKE_MEM_DEFINED(address, bytes) static_cast<void>(0)
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TASK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TASK_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef TASK_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// A task that ended itself: its stack is still the running one until the
// switch away from it is complete, so the task that is resumed frees it.
Task* taskToRelease = nullptr;

size_t PageSize() {
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return page;
}

// Runs first in every task that gains the processor: completes the
// sanitizer's switch, keeps the context of the task that was suspended and
// frees the one that ended.
void Arrived(ContextTransfer from) {
    Task* suspended = static_cast<Task*>(from.data);
#ifdef TASK_ADDRESS_SANITIZER
    const void* bottom = nullptr;
    size_t bytes = 0;
    __sanitizer_finish_switch_fiber(currentTask->sanitizerFakeStack, &bottom, &bytes);
    // The main task's stack bounds become known on its first switch away.
    if (suspended) {
        suspended->sanitizerStack = bottom;
        suspended->sanitizerStackBytes = bytes;
    }
#endif
    if (suspended)
        suspended->context = from.fctx;
    if (taskToRelease) {
        Task* ended = taskToRelease;
        taskToRelease = nullptr;
        TaskFree(ended);
    }
}

void Begin(ContextTransfer from) {
    Arrived(from);
    TaskStart();
}

} // namespace

bool TaskContextCreate(Task* task, size_t bytes) {
    const size_t page = PageSize();
    const size_t stackBytes = (bytes + page - 1) / page * page;
    const size_t total = stackBytes + page;
    void* mapping = mmap(nullptr, total, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED)
        return false;
    if (mprotect(mapping, page, PROT_NONE) != 0) {
        munmap(mapping, total);
        return false;
    }
    char* bottom = static_cast<char*>(mapping) + page;
    char* top = bottom + stackBytes;
    task->mapping = mapping;
    task->mappingBytes = total;
    task->stack = bottom;
    task->valgrindStack = VALGRIND_STACK_REGISTER(bottom, top);
    task->sanitizerStack = bottom;
    task->sanitizerStackBytes = stackBytes;
    task->context = TaskContextMake(top, stackBytes, Begin);
    return true;
}

void TaskContextDestroy(Task* task) {
    if (!task->mapping)
        return;
#ifdef TASK_ADDRESS_SANITIZER
    // Frames of a task that never returned are still poisoned; a later
    // mapping at the same address must not inherit that.
    __asan_unpoison_memory_region(task->stack, task->mappingBytes - PageSize());
#endif
    VALGRIND_STACK_DEREGISTER(task->valgrindStack);
    munmap(task->mapping, task->mappingBytes);
    task->mapping = nullptr;
    task->stack = nullptr;
}

void TaskContextSwitch(Task* running, Task* to, Leaving leaving) {
    Task* suspended = leaving == Leaving::End ? nullptr : running;
    if (!suspended)
        taskToRelease = running;
#ifdef TASK_ADDRESS_SANITIZER
    // A null save slot tells the sanitizer that this stack is left for good.
    __sanitizer_start_switch_fiber(suspended ? &suspended->sanitizerFakeStack : nullptr,
                                   to->sanitizerStack, to->sanitizerStackBytes);
#endif
    ContextTransfer back = TaskContextJump(to->context, suspended);
    Arrived(back);
}

// Reads stack memory that may belong to frames the sanitizer has poisoned.
#ifdef TASK_ADDRESS_SANITIZER
__attribute__((no_sanitize_address))
#endif
size_t
TaskStackHighWater(TaskId id) {
    Task* task = TaskFind(id);
    if (!task || !task->stack)
        return 0;
    const size_t bytes = task->mappingBytes - PageSize();
    const volatile unsigned char* bottom = static_cast<const unsigned char*>(task->stack);
    // Memory below the deepest frame is zero from the mapping. Valgrind marks
    // popped frames inaccessible, but their bytes are still what was written.
    VALGRIND_MAKE_MEM_DEFINED(task->stack, bytes);
    size_t untouched = 0;
    while (untouched < bytes && bottom[untouched] == 0)
        ++untouched;
    return bytes - untouched;
}
