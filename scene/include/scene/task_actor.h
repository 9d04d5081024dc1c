// An actor that moves its objects in a task of its own: the task runs the
// actor's Run, and the actor ends the task before its objects go.
#pragma once

#include "anim/anim_actor.h"
#include "kernel/task_object.h"

class TaskActor : public AnimActor, public TaskObject {
  public:
    explicit TaskActor(Animation* stage) : AnimActor(stage) {}
    // Ends the task first, so it never runs again on deleted objects.
    ~TaskActor() override;
    void Run() override = 0;
};
