// The task switch on Windows: each task is a Win32 fibre. The Windows x64
// calling convention keeps more registers across a call than System V (also
// rsi, rdi and xmm6-xmm15), and the thread's stack bounds in the TIB must
// follow the running stack, or stack probes and exception unwinding fault;
// a fibre switch saves exactly that, and its stack has Windows' own guard
// page. The main task becomes a fibre on its first switch away.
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
    Arrived();
    TaskStart();
}

} // namespace

bool TaskContextCreate(Task* task, size_t bytes) {
    void* fibre = CreateFiberEx(bytes, bytes, FIBER_FLAG_FLOAT_SWITCH, Begin, task);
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

// Fibre stacks are committed as they grow, so their use is not measured.
size_t TaskStackHighWater(TaskId) {
    return 0;
}
