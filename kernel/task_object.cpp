// The task body shared by every TaskObject.
#include "kernel/task_object.h"

void TaskObjectStart(void* object) {
    TaskObject* self = static_cast<TaskObject*>(object);
    self->Run();
    TaskSetState(self->taskId, TASK_STOPPED);
    TaskYield();
}
