// The round-robin scheduler: the walk that picks the next task, the switch,
// yielding and timed waits.
#include "task_internal.h"

#include "kernel/clock_seconds.h"

#include <cstdlib>

Task* TaskPickNext() {
    Task* p = currentTask;
    for (;;) {
        p = p->next ? p->next : taskList;
        SHORT passed = p->skipCounter++;
        if (passed < p->skipCount)
            continue;
        p->skipCounter = 0;
        if (p->state == TASK_WAITING && ClockSince(p->wait.start) >= p->wait.duration)
            p->state = TASK_READY;
        // A running task that has just ended is no longer in the list, so the
        // walk goes on until some task is ready.
        if (p->state == TASK_READY || p == currentTask)
            return p;
    }
}

TaskId TaskSwitch(Task* from, Task* to) {
    if (!to || to->state != TASK_READY)
        return 0;
    if (to == from)
        return -2;
    const TaskId toId = to->id;
    Task* running = currentTask;
    currentTask = to;
    TaskContextSwitch(running, to, from ? Leaving::Suspend : Leaving::End);
    return toId;
}

TaskId TaskYield() {
    if (currentTask->held)
        return -1;
    return TaskSwitch(currentTask, TaskPickNext());
}

TaskId TaskSwitchTo(TaskId id) {
    return TaskSwitch(currentTask, TaskFind(id));
}

void TaskWait(const WaitRecord* wait) {
    if (!wait)
        return;
    currentTask->wait = *wait;
    currentTask->state = TASK_WAITING;
    TaskYield();
}

void TaskWaitSeconds(double seconds) {
    const WaitRecord wait = {ClockNow(), seconds};
    TaskWait(&wait);
}

void TaskStart() {
    currentTask->entry(currentTask->arg);
    TaskKill(0);
    // Ending the running task switches away for good.
    std::abort();
}
