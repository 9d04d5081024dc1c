// Binds a task to an object: the object's task runs its virtual Run. The
// owner creates the task with TaskCreate (TaskObjectStart, this, 0), keeps
// its id in taskId and ends it with TaskKill in its own destructor.
#pragma once

#include "kernel/task_kernel.h"

class TaskObject {
  public:
    TaskId taskId = 0;

    // The body of the object's task.
    virtual void Run() = 0;

  protected:
    // Not virtual: the owning class ends the task and is deleted as itself.
    ~TaskObject() = default;
};

// The entry function of every TaskObject's task (argument: the TaskObject).
// When Run returns the task is stopped and stays, with its stack, until the
// owner kills it; set ready again, it would end itself.
void TaskObjectStart(void* object);
