// Task records: creation, ending, the id-sorted task list and the queries of
// a task's state, skip count, hold and times.
#include "task_internal.h"

#include "kernel/clock_seconds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

Task mainTask = {.next = nullptr, .id = 1, .state = TASK_READY};
Task* currentTask = &mainTask;
Task* taskList = &mainTask;
SHORT taskCount = 1;
DWORD taskStackSize = 131072;

namespace {

// The first gap in 1, 2, 3, ..., so the ids of ended tasks are reused.
TaskId FreeId() {
    TaskId candidate = 1;
    for (Task* p = taskList; p && p->id == candidate; p = p->next)
        ++candidate;
    return candidate;
}

void Link(Task* task) {
    Task** slot = &taskList;
    while (*slot && (*slot)->id < task->id)
        slot = &(*slot)->next;
    task->next = *slot;
    *slot = task;
    ++taskCount;
}

// Keeps the task's own `next`, so that a task ending itself can still be
// walked past by the scheduler.
void Unlink(Task* task) {
    for (Task** slot = &taskList; *slot; slot = &(*slot)->next) {
        if (*slot == task) {
            *slot = task->next;
            --taskCount;
            return;
        }
    }
}

TaskId EndTask(Task* task) {
    if (!task)
        return -1;
    if (task == &mainTask)
        return 0;
    TaskId id = task->id;
    Unlink(task);
    if (task == currentTask) {
        // The main task is always in the list and is picked when nothing else is ready.
        TaskSwitch(nullptr, TaskPickNext());
        std::abort();
    }
    TaskFree(task);
    return id;
}

} // namespace

void TaskFree(Task* task) {
    TaskContextDestroy(task);
    if (task->argLength != 0)
        std::free(task->arg);
    std::free(task);
}

Task* TaskFind(TaskId id) {
    // The running task first: a task asks most often about itself.
    if (id == 0 || id == currentTask->id)
        return currentTask;
    for (Task* p = taskList; p; p = p->next)
        if (p->id == id)
            return p;
    return nullptr;
}

TaskId TaskCreate(TaskEntry entry, void* arg, WORD length) {
    const DWORD units = DWORD((uint64_t(taskStackSize) + 3) >> 2);
    if (units == 0 || units > 0xFFFF)
        return 0;
    Task* task = static_cast<Task*>(std::calloc(1, sizeof(Task)));
    if (!task)
        return 0;
    task->stackUnits = WORD(units);
    if (!TaskContextCreate(task, size_t(task->stackUnits) * 4)) {
        std::free(task);
        return 0;
    }
    if (length != 0) {
        void* copy = std::malloc(length);
        if (!copy) {
            TaskContextDestroy(task);
            std::free(task);
            return 0;
        }
        std::memcpy(copy, arg, length);
        task->arg = copy;
        task->argLength = length;
    } else {
        task->arg = arg;
    }
    task->state = TASK_READY;
    task->startTime = ClockNow();
    task->id = FreeId();
    task->entry = entry;
    Link(task);
    return task->id;
}

TaskId TaskKill(TaskId id) {
    if (id != -1)
        return EndTask(TaskFind(id));
    if (currentTask != &mainTask)
        return 0;
    while (taskList->next)
        EndTask(taskList->next);
    return -1;
}

WORD TaskGetState(TaskId id) {
    Task* task = TaskFind(id);
    return task ? task->state : 0;
}

WORD TaskSetState(TaskId id, WORD state) {
    Task* task = TaskFind(id);
    if (!task)
        return 0;
    WORD old = task->state;
    task->state = state;
    return old;
}

WORD TaskSetSkip(TaskId id, SHORT count) {
    Task* task = TaskFind(id);
    if (!task || count < 0)
        return 0;
    task->skipCount = count;
    return task->state;
}

SHORT TaskGetSkip(TaskId id) {
    Task* task = TaskFind(id);
    return task ? task->skipCount : -1;
}

void TaskHold(TaskId id) {
    if (Task* task = TaskFind(id))
        task->held = 1;
}

void TaskRelease(TaskId id) {
    if (Task* task = TaskFind(id))
        task->held = 0;
}

SHORT TaskIsHeld(TaskId id) {
    Task* task = TaskFind(id);
    return task ? SHORT(task->held) : -1;
}

double TaskElapsed(TaskId id) {
    Task* task = TaskFind(id);
    return task ? ClockNow() - task->startTime : -1.0;
}

double TaskStartTime(TaskId id) {
    Task* task = TaskFind(id);
    return task ? task->startTime : -1.0;
}

TaskId TaskCurrentId() {
    return currentTask->id;
}

SHORT TaskCount() {
    return taskCount;
}
