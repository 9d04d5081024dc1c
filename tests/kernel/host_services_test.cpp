// Host detection and the critical-section and time-slice services: which
// INT 2Fh functions they issue, in which order, for the answers of the
// Windows versions and modes a program can meet.
#include "kernel/clock_seconds.h"
#include "kernel/host_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scripted interrupt: answers each AX from the current row and records
// the calls with their registers.
struct Answer {
    WORD ax, bx, cx;
};
struct Script {
    Answer identify = {0x160A, 0, 0}; // an unchanged AX is "no such service"
    Answer enhanced = {0x1600, 0, 0};
    Answer realStandard = {0x4680, 0, 0};
    Answer taskSwitcher = {0x4B02, 0, 0};
};
Script script;
std::vector<WIN16REGS> calls;

void ScriptedInterrupt(WIN16REGS* regs) {
    calls.push_back(*regs);
    const Answer* answer = nullptr;
    switch (regs->ax) {
    case 0x160A:
        answer = &script.identify;
        break;
    case 0x1600:
        answer = &script.enhanced;
        break;
    case 0x4680:
        answer = &script.realStandard;
        break;
    case 0x4B02:
        answer = &script.taskSwitcher;
        break;
    default:
        return;
    }
    regs->ax = answer->ax;
    regs->bx = answer->bx;
    regs->cx = answer->cx;
}

std::vector<WORD> CalledFunctions() {
    std::vector<WORD> functions;
    for (const WIN16REGS& r : calls)
        functions.push_back(r.ax);
    return functions;
}

class HostServices : public testing::Test {
  protected:
    void SetUp() override {
        calls.clear();
        script = Script{};
        HostUseInterrupt(ScriptedInterrupt);
    }
    void TearDown() override {
        HostUseInterrupt(nullptr);
        criticalDepth = 0;
    }
};

TEST_F(HostServices, DetectTakesTheFirstServiceThatAnswers) {
    struct Case {
        const char* what;
        Script script;
        WORD version, mode;
        std::vector<WORD> functions;
    };
    const std::vector<Case> cases = {
        {"3.10 enhanced identifies itself", {{0, 0x030A, 3}}, 0x030A, 3, {0x160A}},
        {"3.10 standard identifies itself", {{0, 0x030A, 2}}, 0x030A, 2, {0x160A}},
        {"3.0 enhanced answers the installation check",
         {{0x160A, 0, 0}, {0x0003, 0, 0}},
         0x0300,
         3,
         {0x160A, 0x1600}},
        {"Windows/386 2.x answers FFh",
         {{0x160A, 0, 0}, {0x00FF, 0, 0}},
         0x0300,
         3,
         {0x160A, 0x1600}},
        {"80h is no enhanced mode; 4680h not answered",
         {{0x160A, 0, 0}, {0x0080, 0, 0}},
         0,
         0,
         {0x160A, 0x1600, 0x4680}},
        {"real or standard 3.0 with a task switcher",
         {{0x160A, 0, 0}, {0x1600, 0, 0}, {0, 0, 0}, {0x1234, 0, 0}},
         0x0300,
         0,
         {0x160A, 0x1600, 0x4680, 0x4B02}},
        {"real or standard 3.0 alone",
         {{0x160A, 0, 0}, {0x1600, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         0,
         0,
         {0x160A, 0x1600, 0x4680, 0x4B02}},
    };
    for (const Case& c : cases) {
        calls.clear();
        script = c.script;
        hostVersion = hostMode = 0xEEEE;
        HostDetect();
        EXPECT_EQ(hostVersion, c.version) << c.what;
        EXPECT_EQ(hostMode, c.mode) << c.what;
        EXPECT_EQ(CalledFunctions(), c.functions) << c.what;
        if (calls.size() == 4) {
            const WIN16REGS& r = calls[3];
            EXPECT_EQ(r.bx, 0) << c.what;
            EXPECT_EQ(r.es, 0) << c.what;
            EXPECT_EQ(r.di, 0) << c.what;
        }
    }
}

TEST_F(HostServices, CriticalSectionsNestAndSlicesAreReleased) {
    using Step = void (*)();
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<WORD> functions;
        SHORT depth;
    };
    const Step enter = HostEnterCritical, leave = HostLeaveCritical;
    const std::vector<Case> cases = {
        {"nested enter and leave reach Windows once",
         {enter, enter, leave, leave},
         {0x1681, 0x1682},
         0},
        {"idle outside a critical section", {HostIdle}, {0x1680, 0x1680}, 0},
        {"idle steps out of the critical section",
         {enter, enter, HostIdle},
         {0x1681, 0x1682, 0x1680, 0x1680, 0x1681},
         2},
        {"idle outside critical only", {HostIdleOutsideCritical}, {0x1680, 0x1680}, 0},
        {"idle outside critical inside one", {enter, HostIdleOutsideCritical}, {0x1681}, 1},
        {"one slice", {HostReleaseSlice}, {0x1680}, 0},
        {"a measurement",
         {ClockMeasureBegin, ClockMeasureEnd},
         {0x1680, 0x1681, 0x1682, 0x1680},
         0},
    };
    for (const Case& c : cases) {
        calls.clear();
        criticalDepth = 0;
        for (Step step : c.steps)
            step();
        EXPECT_EQ(CalledFunctions(), c.functions) << c.what;
        EXPECT_EQ(criticalDepth, c.depth) << c.what;
    }
    calls.clear();
    HostReleaseSlices(3);
    EXPECT_EQ(CalledFunctions(), (std::vector<WORD>{0x1680, 0x1680, 0x1680}));
}

TEST(HostServicesOfTheLayer, DetectEnhancedModeAndCountCriticalSections) {
    HostDetect();
    EXPECT_EQ(hostVersion, 0x030A);
    EXPECT_EQ(hostMode, 3);
    DWORD begins = Win16Int2FCount(0x1681), ends = Win16Int2FCount(0x1682);
    HostEnterCritical();
    HostEnterCritical();
    HostLeaveCritical();
    HostLeaveCritical();
    EXPECT_EQ(Win16Int2FCount(0x1681), begins + 1);
    EXPECT_EQ(Win16Int2FCount(0x1682), ends + 1);
}

} // namespace
