// What the parts of the task kernel share among themselves, and the kernel's
// tests with them: the task record and the task list, the walk of the list,
// the switch and the machine-level stack and context handling.
#pragma once

#include "kernel/task_kernel.h"

#include <cstddef>

// One record per task; created tasks are zero-filled heap blocks, the main task
// (the stack the program was started with) is a static record.
struct Task {
    Task* next; // next in taskList, null at the end
    TaskId id;  // 1 for the main task
    WORD state;
    SHORT skipCount;   // scheduler visits passed over between two turns
    SHORT skipCounter; // visits passed over since the last turn
    void* arg;
    WORD argLength; // 0: arg is the creator's pointer; else the size of our copy
    TaskEntry entry;
    void* stack;      // lowest byte of the task's stack block; null for the main task
    void* context;    // the saved machine context while the task is not running
    double startTime; // ClockNow at creation
    WORD held;        // nonzero: TaskYield keeps the processor
    WORD stackUnits;  // size of the stack block in units of 4 bytes
    // The wait in force while TASK_WAITING. A copy, because the caller's
    // record may be gone long before the scheduler looks at it again.
    WaitRecord wait;

    // Bookkeeping of the stack mapping and of the debugging tools that must
    // be told about every stack switch.
    void* mapping; // the mapping: guard page, then the stack block
    size_t mappingBytes;
    unsigned valgrindStack;     // valgrind's id of the registered stack
    const void* sanitizerStack; // the stack's lowest byte, as the address sanitizer knows it
    size_t sanitizerStackBytes;
    void* sanitizerFakeStack; // the sanitizer's saved fake stack while suspended
};

extern Task mainTask;
extern Task* currentTask;
extern Task* taskList; // sorted by ascending id; mainTask is always its head
extern SHORT taskCount;

// 0 gives the running task; null when no task has the id.
Task* TaskFind(TaskId id);
Task* TaskPickNext();
// from null: the running task is ending and is released once execution has
// left its stack.
TaskId TaskSwitch(Task* from, Task* to);
// Where every created task begins, on its own stack; never returns.
[[noreturn]] void TaskStart();
// Frees the stack, the argument copy and the record of an unlinked task.
void TaskFree(Task* task);

// How the running task leaves the processor in TaskContextSwitch.
enum class Leaving { Suspend, End };

// Maps a zero-filled stack of at least `bytes` with an inaccessible guard
// page below it and prepares the context that starts TaskStart on it.
bool TaskContextCreate(Task* task, size_t bytes);
void TaskContextDestroy(Task* task);
// Saves the running task's context (unless it ends) and resumes `to`; returns
// when the running task is resumed. `to` is already currentTask.
void TaskContextSwitch(Task* running, Task* to, Leaving leaving);
