// Many tasks that create, kill, wait, stop and end each other in a fixed
// pseudo-random order, while the main task checks after every round that the
// task list still holds what the kernel's invariants say. Memory errors of
// the switches and releases show in the sanitizer and valgrind runs.
#include "fake_time_source.h"
#include "kernel/task_kernel.h"
#include "task_internal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

uint32_t seed = 1;
// A small generator of our own, so the order is the same with every library.
uint32_t Next(uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
}

constexpr int kMostTasks = 24;
long turns = 0;

TaskId SomeOtherTask() {
    TaskId id = TaskId(2 + Next(kMostTasks));
    return id == TaskCurrentId() ? TaskId(0x7FFF) : id;
}

void Churn(void*) {
    for (;;) {
        ++turns;
        switch (Next(10)) {
        case 0:
            if (TaskCount() < kMostTasks)
                TaskCreate(Churn, nullptr, 0);
            break;
        case 1:
            TaskKill(SomeOtherTask());
            break;
        case 2:
            TaskWaitSeconds(Next(50) / 1000.0);
            break;
        case 3:
            TaskSetSkip(0, SHORT(Next(3)));
            break;
        case 4:
            TaskSetState(SomeOtherTask(), TASK_STOPPED);
            break;
        case 5:
            TaskSetState(SomeOtherTask(), TASK_READY);
            break;
        case 6:
            if (Next(4) == 0)
                TaskKill(0);
            if (Next(4) == 0)
                return;
            break;
        default:
            break;
        }
        TaskYield();
    }
}

TEST(TaskChurn, TheListStaysSortedAndCountedWhileTasksEndEachOther) {
    FakeClock clock;
    seed = 1;
    turns = 0;
    for (int i = 0; i < 8; ++i)
        TaskCreate(Churn, nullptr, 0);
    for (int round = 0; round < 3000; ++round) {
        clock.AddMs(7);
        if (TaskCount() < 4)
            TaskCreate(Churn, nullptr, 0);
        TaskYield();
        ASSERT_EQ(TaskCurrentId(), 1);
        ASSERT_EQ(taskList, &mainTask);
        SHORT length = 0;
        TaskId previous = 0;
        for (Task* p = taskList; p; p = p->next) {
            ASSERT_GT(p->id, previous) << "round " << round;
            previous = p->id;
            ++length;
        }
        ASSERT_EQ(length, TaskCount()) << "round " << round;
    }
    EXPECT_GT(turns, 3000);
    EXPECT_EQ(TaskKill(-1), -1);
    EXPECT_EQ(TaskCount(), 1);
}

} // namespace
