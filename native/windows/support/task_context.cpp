#include <cstdio>
// The task switch on Windows: each task is a Win32 fibre. The Windows x64
// calling convention keeps more registers across a call than System V (also
// rsi, rdi and xmm6-xmm15), and the thread's stack bounds in the TIB must
// follow the running stack, or stack probes and exception unwinding fault;
// a fibre switch saves exactly that, and its stack has Windows' own guard
// page. The main task becomes a fibre on its first switch away.
//
// A fibre's stack is committed page by page as it grows, so the deepest use
// of a task's stack is the committed part below its top, to the page.
#include "kernel/task_internal.h"

namespace {

// A task that ended itself: its fibre is still the running one until the
// switch away from it is complete, so the task that is resumed deletes it.
Task* taskToRelease = nullptr;

void Arrived() {
    if (taskToRelease) {
        Task* ended = taskToRelease;
        taskToRelease = nullptr;
        TaskFree(ended);
    }
}

void CALLBACK Begin(void*) {
    // The top of this fibre's stack: the end of the committed region that
    // holds this frame.
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(&region, &region, sizeof region))
        currentTask->sanitizerStack =
            static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    Arrived();
    TaskStart();
}

} // namespace

bool TaskContextCreate(Task* task, size_t bytes) {
    // Committed as it grows: only the reserve is the task's size.
    void* fibre = CreateFiberEx(0, bytes, FIBER_FLAG_FLOAT_SWITCH, Begin, task);
    if (!fibre)
        return false;
    task->context = fibre;
    task->mapping = fibre;
    task->mappingBytes = bytes;
    return true;
}

void TaskContextDestroy(Task* task) {
    if (!task->mapping)
        return;
    DeleteFiber(task->mapping);
    task->mapping = nullptr;
    task->context = nullptr;
}

void TaskContextSwitch(Task* running, Task* to, Leaving leaving) {
    if (leaving == Leaving::End)
        taskToRelease = running;
    if (!running->context)
        running->context = ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH);
    SwitchToFiber(to->context);
    Arrived();
}

size_t TaskStackHighWater(TaskId id) {
    Task* task = TaskFind(id);
    if (!task || !task->mapping || !task->sanitizerStack)
        return 0;
    // The committed pages just below the top are one region.
    const char* top = static_cast<const char*>(task->sanitizerStack);
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(top - 1, &region, sizeof region) || region.State != MEM_COMMIT)
        return 0;
    return size_t(top - static_cast<const char*>(region.BaseAddress));
}
