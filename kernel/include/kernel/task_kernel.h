// The cooperative task kernel: light-weight threads of control inside the one
// Windows thread, each with a stack of its own, that give up the processor
// only at explicit points (TaskYield, TaskSwitchTo, TaskWait, TaskWaitSeconds,
// TaskKill of itself). Tasks are scheduled round robin in id order, can be
// passed over for a number of visits, sleep for a number of seconds on the
// clock, be stopped and hold the processor.
#pragma once

#include <windows.h>

#include <cstddef>

using TaskId = SHORT;
using TaskEntry = void (*)(void* arg);

enum : WORD {
    TASK_READY = 1,
    TASK_STOPPED = 2,
    TASK_WAITING = 3,
};

// A timed wait: the task is ready again once ClockSince (start) >= duration.
struct WaitRecord {
    double start;    // a ClockNow value
    double duration; // seconds
};

// Bytes of stack given to each created task: the deepest measured use (a
// synchronous paint from a task through the animation engine and GDI) with a
// wide margin. Wider than 16 bits; a size whose count of 4-byte units does
// not fit the record's 16 bits makes TaskCreate fail.
extern DWORD taskStackSize;

// Unless said otherwise an id of 0 means the running task.

// A ready task that first runs when the scheduler picks it; 0 when memory
// runs out (nothing is left allocated). A nonzero length makes the kernel keep its own copy of the
// argument.
TaskId TaskCreate(TaskEntry entry, void* arg, WORD length);
// The id of the ended task; 0 when refused (the main task, or id -1 from a
// task other than the main task); -1 for id -1 or when no task has the id.
TaskId TaskKill(TaskId id);
// -1 while the running task holds the processor, 0 when the pick is not ready,
// -2 when the pick is the running task, else (once this task runs again) the
// id of the task it switched to.
TaskId TaskYield();
TaskId TaskSwitchTo(TaskId id);
void TaskWait(const WaitRecord* wait);
void TaskWaitSeconds(double seconds);

WORD TaskGetState(TaskId id);             // 0 for a missing id
WORD TaskSetState(TaskId id, WORD state); // the old state, 0 for a missing id
WORD TaskSetSkip(TaskId id, SHORT count); // the state; 0 for a missing id or count < 0
SHORT TaskGetSkip(TaskId id);             // -1 for a missing id
void TaskHold(TaskId id);
void TaskRelease(TaskId id);
SHORT TaskIsHeld(TaskId id);     // -1 for a missing id
double TaskElapsed(TaskId id);   // -1.0 for a missing id
double TaskStartTime(TaskId id); // -1.0 for a missing id
TaskId TaskCurrentId();
SHORT TaskCount();

// Bytes of the task's stack that have ever been written (its high-water
// mark); 0 for the main task or a missing id.
size_t TaskStackHighWater(TaskId id);
