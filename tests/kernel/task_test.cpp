// The task kernel: ids and the list, round-robin order with skip counts,
// timed waits, holding, switching, ending and the refused operations.
#include "fake_time_source.h"
#include "kernel/task_kernel.h"
#include "kernel/task_object.h"
#include "task_internal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<TaskId> runLog; // ids in the order their tasks ran
int round = 0;              // the main task's yields so far

// Logs its id on every turn, forever.
void LogForever(void*) {
    for (;;) {
        runLog.push_back(TaskCurrentId());
        TaskYield();
    }
}

std::vector<TaskId> ListIds() {
    std::vector<TaskId> ids;
    for (Task* p = taskList; p; p = p->next)
        ids.push_back(p->id);
    return ids;
}

class Tasks : public testing::Test {
  protected:
    void SetUp() override {
        runLog.clear();
        round = 0;
    }
    void TearDown() override {
        EXPECT_EQ(TaskCurrentId(), 1);
        mainTask.state = TASK_READY;
        mainTask.held = 0;
        mainTask.skipCount = mainTask.skipCounter = 0;
        EXPECT_EQ(TaskKill(-1), -1);
        EXPECT_EQ(TaskCount(), 1);
    }
    FakeClock clock;
};

TEST_F(Tasks, TheMainTaskAloneYieldsToItself) {
    EXPECT_EQ(TaskCurrentId(), 1);
    EXPECT_EQ(TaskCount(), 1);
    EXPECT_EQ(TaskYield(), -2);
    EXPECT_EQ(TaskSwitchTo(0), -2);
    EXPECT_EQ(TaskSwitchTo(1), -2);
}

TEST_F(Tasks, IdsFillTheFirstGapAndTheListStaysSorted) {
    EXPECT_EQ(TaskCreate(LogForever, nullptr, 0), 2);
    EXPECT_EQ(TaskCreate(LogForever, nullptr, 0), 3);
    EXPECT_EQ(TaskCreate(LogForever, nullptr, 0), 4);
    EXPECT_EQ(TaskKill(3), 3);
    EXPECT_EQ(ListIds(), (std::vector<TaskId>{1, 2, 4}));
    EXPECT_EQ(TaskCreate(LogForever, nullptr, 0), 3);
    EXPECT_EQ(ListIds(), (std::vector<TaskId>{1, 2, 3, 4}));
    EXPECT_EQ(TaskCount(), 4);
    EXPECT_EQ(TaskCreate(LogForever, nullptr, 0), 5);
}

TEST_F(Tasks, AStackSizeTheRecordCannotHoldIsRefused) {
    const DWORD normal = taskStackSize;
    const struct {
        DWORD bytes;
        TaskId id;
    } cases[] = {{0, 0}, {0x40000, 0}, {0x3FFFC, 2}};
    for (const auto& c : cases) {
        taskStackSize = c.bytes;
        TaskId id = TaskCreate(LogForever, nullptr, 0);
        taskStackSize = normal;
        EXPECT_EQ(id, c.id) << c.bytes;
        EXPECT_EQ(ListIds(), (c.id ? std::vector<TaskId>{1, 2} : std::vector<TaskId>{1}))
            << c.bytes;
        if (id) {
            EXPECT_EQ(TaskYield(), id);
            TaskKill(id);
        }
    }
}

TEST_F(Tasks, ANewTaskRunsOnlyWhenItsCreatorYields) {
    TaskCreate(LogForever, nullptr, 0);
    TaskCreate(LogForever, nullptr, 0);
    EXPECT_TRUE(runLog.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TaskYield(), 2);
    EXPECT_EQ(runLog, (std::vector<TaskId>{2, 3, 2, 3, 2, 3}));
}

// Counts its turns by the main task's round in which they fell.
std::vector<int> turnsOfSkipped;
void LogRounds(void*) {
    for (;;) {
        turnsOfSkipped.push_back(round);
        TaskYield();
    }
}

TEST_F(Tasks, ASkipCountPassesATaskOverOnThatManyVisits) {
    const struct {
        SHORT skip;
        int every; // the task runs in every n-th main-task round
    } cases[] = {{0, 1}, {2, 3}, {4, 5}, {20, 21}};
    const int rounds = 100;
    for (const auto& c : cases) {
        turnsOfSkipped.clear();
        runLog.clear();
        TaskId skipped = TaskCreate(LogRounds, nullptr, 0);
        TaskId other = TaskCreate(LogForever, nullptr, 0);
        EXPECT_EQ(TaskSetSkip(skipped, c.skip), TASK_READY);
        EXPECT_EQ(TaskGetSkip(skipped), c.skip);
        for (round = 0; round < rounds; ++round)
            TaskYield();
        std::vector<int> expected;
        for (int r = c.every - 1; r < rounds; r += c.every)
            expected.push_back(r);
        EXPECT_EQ(turnsOfSkipped, expected) << "skip " << c.skip;
        // The task that is never passed over runs every round.
        EXPECT_EQ(runLog, std::vector<TaskId>(rounds, other)) << "skip " << c.skip;
        TaskKill(skipped);
        TaskKill(other);
    }
}

TEST_F(Tasks, NegativeSkipCountsAndMissingIdsChangeNothing) {
    TaskId id = TaskCreate(LogForever, nullptr, 0);
    TaskSetSkip(id, 3);
    EXPECT_EQ(TaskSetSkip(id, -1), 0);
    EXPECT_EQ(TaskGetSkip(id), 3);
    const TaskId missing = 77;
    EXPECT_EQ(TaskGetState(missing), 0);
    EXPECT_EQ(TaskSetState(missing, TASK_STOPPED), 0);
    EXPECT_EQ(TaskSetSkip(missing, 1), 0);
    EXPECT_EQ(TaskGetSkip(missing), -1);
    EXPECT_EQ(TaskIsHeld(missing), -1);
    EXPECT_EQ(TaskElapsed(missing), -1.0);
    EXPECT_EQ(TaskStartTime(missing), -1.0);
    EXPECT_EQ(TaskSwitchTo(missing), 0);
    EXPECT_EQ(TaskKill(missing), -1);
    TaskHold(missing);
    TaskRelease(missing);
    EXPECT_EQ(TaskCount(), 2);
    TaskWait(nullptr);
    EXPECT_EQ(TaskGetState(0), TASK_READY);
}

TEST_F(Tasks, StartAndElapsedTimesComeFromTheClock) {
    clock.SetMs(2000);
    TaskId id = TaskCreate(LogForever, nullptr, 0);
    clock.SetMs(3250);
    EXPECT_DOUBLE_EQ(TaskStartTime(id), 2.0);
    EXPECT_DOUBLE_EQ(TaskElapsed(id), 1.25);
}

// Waits 0.5 s, then logs the count at which it resumed.
std::vector<DWORD> resumedAt;
void WaitHalfSecond(void*) {
    TaskWaitSeconds(0.5);
    resumedAt.push_back(fakeTime.count);
    for (;;)
        TaskYield();
}

TEST_F(Tasks, ATimedWaitEndsOnTheFirstPassingVisitAfterItsTime) {
    const struct {
        SHORT skip;
        DWORD stepMs;    // the clock's advance between two main-task yields
        DWORD resumedAt; // the count at which the task ran again
    } cases[] = {
        {0, 100, 500}, // first run and wait at 0
        {0, 300, 600},
        {0, 499, 998}, // 499 is not enough
        {2, 100, 800}, // turns at 200 (wait starts), 500 (too early), 800
    };
    for (const auto& c : cases) {
        resumedAt.clear();
        clock.SetMs(0);
        TaskId id = TaskCreate(WaitHalfSecond, nullptr, 0);
        TaskSetSkip(id, c.skip);
        for (int i = 0; i < 20 && resumedAt.empty(); ++i) {
            TaskYield();
            if (resumedAt.empty() && i >= c.skip) {
                EXPECT_EQ(TaskGetState(id), TASK_WAITING);
            }
            clock.AddMs(c.stepMs);
        }
        EXPECT_EQ(resumedAt, std::vector<DWORD>{c.resumedAt}) << c.skip << " " << c.stepMs;
        TaskKill(id);
    }
}

// Overwrites the stack below the caller with a pattern, as later calls would.
__attribute__((noinline)) void ScribbleStack() {
    volatile unsigned char junk[4096];
    for (unsigned char& b : const_cast<unsigned char(&)[4096]>(junk))
        b = 0x7F;
}

TEST_F(Tasks, ALoneWaitingTaskReturnsAtOnceAndStaysWaitingOnItsOwnCopy) {
    clock.SetMs(1000);
    TaskWaitSeconds(0.5);
    EXPECT_EQ(TaskGetState(0), TASK_WAITING);
    // The wait's record lived in the returned call; the kernel must not need it.
    ScribbleStack();
    clock.SetMs(1499);
    EXPECT_EQ(TaskYield(), 0);
    EXPECT_EQ(TaskGetState(0), TASK_WAITING);
    clock.SetMs(1500);
    EXPECT_EQ(TaskYield(), -2);
    EXPECT_EQ(TaskGetState(0), TASK_READY);
}

// Waits while the main task is stopped, then wakes it and reports.
std::vector<std::string> events;
void WaitWhileMainStopped(void*) {
    TaskSetState(1, TASK_STOPPED);
    TaskWaitSeconds(0.5);
    events.push_back(TaskGetState(0) == TASK_WAITING ? "returned waiting" : "returned ready");
    TaskSetState(0, TASK_READY);
    TaskSetState(1, TASK_READY);
    TaskYield();
    for (;;)
        TaskYield();
}

TEST_F(Tasks, ALoneWaitingCreatedTaskReturnsAtOnce) {
    events.clear();
    TaskId id = TaskCreate(WaitWhileMainStopped, nullptr, 0);
    EXPECT_EQ(TaskYield(), id);
    EXPECT_EQ(events, std::vector<std::string>{"returned waiting"});
}

// Returns from its entry function after one turn.
void ReturnAfterOneTurn(void*) {
    runLog.push_back(TaskCurrentId());
    TaskYield();
    runLog.push_back(-TaskCurrentId());
}

TEST_F(Tasks, AnEntryFunctionThatReturnsEndsItsTask) {
    TaskId ending = TaskCreate(ReturnAfterOneTurn, nullptr, 0);
    TaskId other = TaskCreate(LogForever, nullptr, 0);
    EXPECT_EQ(TaskYield(), ending);
    EXPECT_EQ(TaskYield(), ending); // it ends, and the next pick runs
    EXPECT_EQ(runLog, (std::vector<TaskId>{ending, other, TaskId(-ending), other}));
    EXPECT_EQ(TaskGetState(ending), 0);
    EXPECT_EQ(ListIds(), (std::vector<TaskId>{1, other}));
    EXPECT_EQ(TaskYield(), other);
}

// Ends itself in the middle of its body with TaskKill (0).
void KillSelf(void*) {
    runLog.push_back(TaskCurrentId());
    TaskKill(0);
    runLog.push_back(0); // never reached
}

TEST_F(Tasks, ATaskKillingItselfNeverReturns) {
    TaskId id = TaskCreate(KillSelf, nullptr, 0);
    EXPECT_EQ(TaskYield(), id);
    EXPECT_EQ(runLog, std::vector<TaskId>{id});
    EXPECT_EQ(TaskCount(), 1);
}

// Tries kills from inside a task and records their results.
std::vector<TaskId> killResults;
TaskId victim = 0;
void TryKills(void*) {
    killResults = {TaskKill(-1), TaskKill(1), TaskKill(victim), TaskKill(victim)};
    for (;;)
        TaskYield();
}

// Whether the address lies in one of the process's mappings (read from
// /proc, which asks nothing of the address itself).
bool IsMapped(void* address) {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return true;
    const uintptr_t a = uintptr_t(address);
    bool found = false;
    unsigned long long start = 0, end = 0;
    char line[512];
    while (!found && std::fgets(line, sizeof line, maps))
        found = std::sscanf(line, "%llx-%llx", &start, &end) == 2 && a >= start && a < end;
    std::fclose(maps);
    return found;
}

Task* RecordOf(TaskId id) {
    for (Task* p = taskList; p; p = p->next)
        if (p->id == id)
            return p;
    return nullptr;
}

TEST_F(Tasks, EveryWayOfEndingUnmapsTheStack) {
    const struct {
        const char* how;
        TaskEntry entry;
        void (*end)(TaskId id);
    } cases[] = {
        {"the entry function returns", ReturnAfterOneTurn, [](TaskId) { TaskYield(); }},
        {"it kills itself", KillSelf, [](TaskId) {}},
        {"the main task kills it", LogForever, [](TaskId id) { EXPECT_EQ(TaskKill(id), id); }},
        {"the main task kills all", LogForever, [](TaskId) { EXPECT_EQ(TaskKill(-1), -1); }},
    };
    for (const auto& c : cases) {
        TaskId id = TaskCreate(c.entry, nullptr, 0);
        void* stack = RecordOf(id)->stack;
        ASSERT_TRUE(IsMapped(stack)) << c.how;
        TaskYield(); // it runs once and is suspended, or ends
        c.end(id);
        EXPECT_EQ(RecordOf(id), nullptr) << c.how;
        EXPECT_FALSE(IsMapped(stack)) << c.how;
    }
}

TEST_F(Tasks, KillsRefusedOrDoneFromAnotherTask) {
    victim = TaskCreate(LogForever, nullptr, 0);
    TaskId killer = TaskCreate(TryKills, nullptr, 0);
    // The victim runs first and is suspended in its body when the killer runs.
    TaskYield();
    // -1 and the main task refused, the victim ended, then missing.
    EXPECT_EQ(killResults, (std::vector<TaskId>{0, 0, victim, -1}));
    EXPECT_EQ(runLog, std::vector<TaskId>{victim});
    EXPECT_EQ(ListIds(), (std::vector<TaskId>{1, killer}));
    EXPECT_EQ(TaskKill(1), 0);
    EXPECT_EQ(TaskKill(0), 0); // the main task itself
}

TEST_F(Tasks, KillAllFromTheMainTaskLeavesOnlyTheMainTask) {
    for (int i = 0; i < 5; ++i)
        TaskCreate(LogForever, nullptr, 0);
    TaskYield(); // some have run, some are suspended mid-body
    TaskSetState(3, TASK_WAITING);
    EXPECT_EQ(TaskKill(-1), -1);
    EXPECT_EQ(TaskCount(), 1);
    EXPECT_EQ(ListIds(), std::vector<TaskId>{1});
    EXPECT_EQ(TaskYield(), -2);
}

TEST_F(Tasks, AHeldTaskKeepsTheProcessorButCanStillSwitch) {
    TaskId id = TaskCreate(LogForever, nullptr, 0);
    TaskHold(0);
    EXPECT_EQ(TaskIsHeld(1), 1);
    EXPECT_EQ(TaskYield(), -1);
    EXPECT_TRUE(runLog.empty());
    EXPECT_EQ(TaskSwitchTo(id), id);
    EXPECT_EQ(runLog, std::vector<TaskId>{id});
    TaskRelease(1);
    EXPECT_EQ(TaskIsHeld(1), 0);
    EXPECT_EQ(TaskYield(), id);
}

TEST_F(Tasks, SwitchingToATaskThatIsNotReadyIsRefused) {
    TaskId id = TaskCreate(LogForever, nullptr, 0);
    for (WORD state : {WORD(TASK_WAITING), WORD(TASK_STOPPED), WORD(0)}) {
        mainTask.state = TASK_READY;
        TaskSetState(id, state);
        EXPECT_EQ(TaskSwitchTo(id), 0) << state;
        EXPECT_TRUE(runLog.empty()) << state;
    }
    EXPECT_EQ(TaskSetState(id, TASK_READY), 0);
    EXPECT_EQ(TaskSwitchTo(id), id);
}

// Checks what its argument says, after the creator has changed its buffer.
std::string seenArgument;
void ReadArgument(void* arg) {
    seenArgument = static_cast<const char*>(arg);
    for (;;)
        TaskYield();
}

TEST_F(Tasks, ALengthMakesTheKernelCopyTheArgument) {
    const struct {
        WORD length;
        const char* seen;
    } cases[] = {{6, "first"}, {0, "later"}};
    for (const auto& c : cases) {
        char buffer[8] = "first";
        TaskId id = TaskCreate(ReadArgument, buffer, c.length);
        Task* task = taskList;
        while (task->id != id)
            task = task->next;
        EXPECT_EQ(task->arg == buffer, c.length == 0);
        std::strcpy(buffer, "later");
        TaskYield();
        EXPECT_EQ(seenArgument, c.seen) << c.length;
        TaskKill(id);
    }
}

class Counter : public TaskObject {
  public:
    explicit Counter(int turns) : turns(turns) { taskId = TaskCreate(TaskObjectStart, this, 0); }
    ~Counter() { TaskKill(taskId); }
    void Run() override {
        for (int i = 0; i < turns; ++i) {
            ++runs;
            TaskYield();
        }
    }
    int turns;
    int runs = 0;
};

TEST_F(Tasks, ATaskObjectStopsWhenRunReturnsAndLivesUntilItsOwnerEndsIt) {
    {
        Counter counter(2);
        ASSERT_EQ(counter.taskId, 2);
        for (int i = 0; i < 5; ++i)
            TaskYield();
        EXPECT_EQ(counter.runs, 2);
        EXPECT_EQ(TaskGetState(counter.taskId), TASK_STOPPED);
        EXPECT_EQ(TaskCount(), 2);
        EXPECT_GT(TaskStackHighWater(counter.taskId), 0u);
    }
    EXPECT_EQ(TaskCount(), 1);
    // Set ready again after stopping, it returns through TaskStart and ends itself.
    Counter again(0);
    TaskYield();
    EXPECT_EQ(TaskGetState(again.taskId), TASK_STOPPED);
    TaskSetState(again.taskId, TASK_READY);
    TaskYield();
    EXPECT_EQ(TaskGetState(again.taskId), 0);
    EXPECT_EQ(TaskCount(), 1);
}

} // namespace

// Under the layer's virtual clock (WIN16_CLOCK=virtual), which moves only
// when the program reads it or is idle, a wait is exact to the read.
double waitStartedAt = 0.0, waitEndedAt = 0.0;
void WaitHalfSecondOnTheSystemTimer(void*) {
    waitStartedAt = ClockNow();
    TaskWaitSeconds(0.5);
    waitEndedAt = ClockNow();
    for (;;)
        TaskYield();
}

TEST(VirtualClock, AHalfSecondWaitEndsOnTheFirstVisitAfterIt) {
    const char* kind = std::getenv("WIN16_CLOCK");
    if (!kind || std::strncmp(kind, "virtual", 7) != 0)
        GTEST_SKIP() << "runs with WIN16_CLOCK=virtual";
    ASSERT_EQ(ClockSelectSource(&SystemTimerSource), 0);
    waitEndedAt = 0.0;
    TaskId id = TaskCreate(WaitHalfSecondOnTheSystemTimer, nullptr, 0);
    EXPECT_EQ(TaskYield(), id);
    EXPECT_EQ(TaskGetState(id), TASK_WAITING);
    long yields = 0;
    while (waitEndedAt == 0.0 && yields < 10000000) {
        TaskYield();
        ++yields;
    }
    EXPECT_GE(waitEndedAt - waitStartedAt, 0.5);
    // The clock moves a few microseconds per read; one visit more would be too late.
    EXPECT_LT(waitEndedAt - waitStartedAt, 0.501);
    EXPECT_GT(yields, 1000);
    TaskKill(id);
}
