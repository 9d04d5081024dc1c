// The small kernel services: the virtual clock, TimerCount and the BIOS
// ticks, INT 2Fh, memory blocks, wsprintf, MulDiv, the ANSI/OEM tables and
// the rectangle helpers.
#include "kernel/clock.h"
#include "settings/settings.h"

#include <toolhelp.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs a body under the virtual clock and puts the real clock back after.
class VirtualClock : public testing::Test {
  protected:
    void SetUp() override {
        saved = win16::TheSettings();
        win16::Settings& s = win16::MutableSettings();
        s.clock = win16::ClockKind::Virtual;
        s.clockStartMs = 1000;
        s.frameMs = 20;
        win16::ClockStart();
    }
    void TearDown() override {
        win16::MutableSettings() = saved;
        win16::ClockStart();
    }
    win16::Settings saved;
};

// What a program sees of the clock over a fixed series of reads and idle steps.
std::vector<DWORD> Trace() {
    std::vector<DWORD> seen;
    for (int i = 0; i < 50; ++i) {
        seen.push_back(GetCurrentTime());
        if (i % 10 == 9)
            win16::ClockIdleStep();
    }
    TIMERINFO info{sizeof(TIMERINFO), 0, 0};
    TimerCount(&info);
    seen.push_back(info.dwmsSinceStart);
    return seen;
}

TEST_F(VirtualClock, IsDeterministic) {
    std::vector<DWORD> first = Trace();
    win16::ClockStart();
    EXPECT_EQ(Trace(), first);
    EXPECT_EQ(first.front(), 1000u);
    EXPECT_EQ(first[10] - first[9], 20u); // one idle step
    EXPECT_LT(first[9] - first[0], 2u);   // reads move it only a little
}

TEST_F(VirtualClock, AdvancesOnlyForward) {
    win16::ClockAdvanceTo(5000);
    DWORD at = GetTickCount();
    EXPECT_GE(at, 6000u);
    EXPECT_LT(at, 6002u);
    win16::ClockAdvanceTo(10);
    EXPECT_GE(GetTickCount(), at);
}

TEST_F(VirtualClock, BusyWaitEnds) {
    DWORD start = GetCurrentTime();
    long reads = 0;
    while (GetCurrentTime() - start < 1000)
        ++reads;
    EXPECT_GT(reads, 1000);
}

TEST_F(VirtualClock, BiosTicksAndFreeMemoryAreFixed) {
    // 1000 ms after midnight is 18 ticks (18.2065 a second).
    EXPECT_EQ(Win16BiosTickCount(), 18u);
    if (!win16::TheSettings().freeMemorySet) {
        EXPECT_EQ(GetFreeSpace(0), 16u << 20);
    }
}

TEST(TimerCount, ChecksTheSizeField) {
    TIMERINFO info{sizeof(TIMERINFO), 0, 0};
    EXPECT_TRUE(TimerCount(&info));
    EXPECT_EQ(info.dwmsSinceStart, info.dwmsThisVM);
    info.dwSize = 8;
    EXPECT_FALSE(TimerCount(&info));
    EXPECT_FALSE(TimerCount(nullptr));
    EXPECT_LT(Win16BiosTickCount(), 0x1800B0u);
}

TEST(Int2F, AnswersAsEnhancedModeWindows310AndCounts) {
    struct Case {
        WORD ax, cx;
        WORD expectAx, expectBx, expectCx;
    } cases[] = {
        {0x160A, 0, 0, 0x030A, 3}, {0x1600, 0, 0x0A03, 0, 0},
        {0x1680, 0, 0, 0, 0},      {0x4680, 0, 0x4680, 0, 0},
        {0x4B02, 0, 0x4B02, 0, 0}, {0x150B, 2, 0, 0xADAD, 2}, // C: is no CD-ROM drive
    };
    for (const Case& c : cases) {
        DWORD before = Win16Int2FCount(c.ax);
        WIN16REGS r{};
        r.ax = c.ax;
        r.cx = c.cx;
        Win16Int2F(&r);
        EXPECT_EQ(r.ax, c.expectAx) << std::hex << c.ax;
        EXPECT_EQ(r.bx, c.expectBx) << std::hex << c.ax;
        EXPECT_EQ(r.cx, c.expectCx) << std::hex << c.ax;
        EXPECT_EQ(Win16Int2FCount(c.ax), before + 1);
    }
    DWORD begins = Win16Int2FCount(0x1681), ends = Win16Int2FCount(0x1682);
    for (WORD ax : {0x1681, 0x1682, 0x1681, 0x1682, 0x1681}) {
        WIN16REGS r{};
        r.ax = ax;
        Win16Int2F(&r);
    }
    EXPECT_EQ(Win16Int2FCount(0x1681) - begins, 3u);
    EXPECT_EQ(Win16Int2FCount(0x1682) - ends, 2u);
    Win16Int2F(nullptr);
}

TEST(Int2F, CdromDrivesComeFromTheSetting) {
    std::string saved = win16::TheSettings().cdromDrives;
    win16::MutableSettings().cdromDrives = "DE";
    for (WORD drive : {2, 3, 4, 5}) { // C: to F:
        WIN16REGS r{};
        r.ax = 0x150B;
        r.cx = drive;
        Win16Int2F(&r);
        EXPECT_EQ(r.bx, 0xADAD);
        EXPECT_EQ(r.ax != 0, drive == 3 || drive == 4) << drive;
    }
    win16::MutableSettings().cdromDrives = saved;
}

TEST(Memory, GlobalAndLocalBlocks) {
    HGLOBAL g = GlobalAlloc(GHND, 100000);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GlobalSize(g), 100000u);
    auto* p = static_cast<uint8_t*>(GlobalLock(g));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[99999], 0);
    EXPECT_EQ(GlobalFlags(g) & 0xFF, 1u);
    // Blocks larger than 64 KB are read past 64 KB through one selector.
    p[70000] = 42;
    uint8_t b = 0;
    EXPECT_EQ(MemoryRead(SELECTOROF(p), OFFSETOF(p + 70000), &b, 1), 1u);
    EXPECT_EQ(b, 42);
    EXPECT_FALSE(GlobalUnlock(g));
    EXPECT_FALSE(GlobalUnlock(g)); // not locked any more
    HGLOBAL grown = GlobalReAlloc(g, 200000, GMEM_MOVEABLE | GMEM_ZEROINIT);
    EXPECT_EQ(grown, g);
    EXPECT_EQ(GlobalSize(g), 200000u);
    EXPECT_EQ(GlobalFree(g), nullptr);
    EXPECT_EQ(GlobalFree(g), g); // stale
    EXPECT_EQ(GlobalLock(g), nullptr);
    EXPECT_EQ(GlobalSize(g), 0u);

    HLOCAL l = LocalAlloc(LPTR, 64);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(LocalSize(l), 64u);
    EXPECT_NE(LocalLock(l), nullptr);
    EXPECT_EQ(GlobalLock(l), nullptr); // wrong kind
    EXPECT_EQ(LocalFree(l), nullptr);
    EXPECT_EQ(LocalLock(l), nullptr);
    EXPECT_EQ(LocalLock(reinterpret_cast<HLOCAL>(uintptr_t(7))), nullptr);
    EXPECT_EQ(SELECTOROF(&b), 0);
}

TEST(Memory, FreeSpaceFromTheSetting) {
    win16::Settings saved = win16::TheSettings();
    win16::MutableSettings().freeMemorySet = true;
    win16::MutableSettings().freeMemory = 0x800001;
    EXPECT_EQ(GetFreeSpace(0), 0x800001u);
    win16::MutableSettings() = saved;
    EXPECT_GT(GetFreeSpace(0), 0u);
}

TEST(Text, WsprintfAsInWindows) {
    struct Case {
        std::string expected;
        std::string got;
    };
    char b[2048];
    std::vector<Case> cases;
    auto add = [&](const char* expected, int n) {
        cases.push_back({expected, std::string(b, size_t(n))});
    };
    add("70000 4464", wsprintf(b, "%ld %d", LONG(70000), 70000)); // %d is 16-bit
    add("-1 65535 ffff FFFFFFFF", wsprintf(b, "%d %u %x %lX", -1, -1, 0xFFFF, DWORD(0xFFFFFFFF)));
    add("[  42][42  ][0042][0x2a]", wsprintf(b, "[%4d][%-4d][%04d][%#x]", 42, 42, 42, 42));
    add("[-042][ab][  abc][x]", wsprintf(b, "[%04d][%.2s][%5s][%c]", -42, "abc", "abc", 'x'));
    add("100% (null)", wsprintf(b, "100%% %s", static_cast<const char*>(nullptr)));
    add("Gr\xF6\xDF"
        "e 3",
        wsprintf(b, "%s %u",
                 "Gr\xF6\xDF"
                 "e",
                 3));
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    std::string big(3000, 'x');
    EXPECT_EQ(wsprintf(b, "%s", big.c_str()), 1023);
    EXPECT_EQ(std::strlen(b), 1023u);
}

TEST(Text, MulDivRoundsAndRefuses) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {1, 3, 1, 3},  {10, 1, 4, 3},        {10, 1, 3, 3},        {-10, 1, 4, -3},
        {5, 1, 2, 3},  {-5, 1, 2, -3},       {300, 300, 3, 30000}, {300, 300, 2, -1},
        {1, 1, 0, -1}, {32767, 2, 2, 32767}, {7, -7, -1, 49},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Text, AnsiAndOemKeepTheLength) {
    const char ansi[] = "Gr\xF6\xDF"
                        "e \xC4\xD6\xDC \x80 x";
    char oem[sizeof ansi];
    char back[sizeof ansi];
    AnsiToOemBuff(ansi, oem, sizeof ansi);
    EXPECT_EQ(std::string(oem), std::string("Gr\x94\xE1"
                                            "e \x8E\x99\x9A _ x"));
    OemToAnsiBuff(oem, back, sizeof oem);
    EXPECT_EQ(std::string(back), std::string("Gr\xF6\xDF"
                                             "e \xC4\xD6\xDC _ x"));
    char s[] = "\xE4-a";
    AnsiUpper(s);
    EXPECT_STREQ(s, "\xC4-A");
    EXPECT_EQ(lstrcmpi("GR\xD6\xDF"
                       "E",
                       "gr\xF6\xDF"
                       "e"),
              0);
    EXPECT_LT(lstrcmp("a", "b"), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    char cut[4];
    EXPECT_STREQ(lstrcpyn(cut, "abcdef", 4), "abc");
}

TEST(Rect, HalfOpenHelpers) {
    RECT a, b, r;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 20, 20);
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 10);
    SetRect(&b, 10, 0, 20, 10); // touches only at the excluded edge
    EXPECT_FALSE(IntersectRect(&r, &a, &b));
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_EQ(r.right, 20);
    SetRectEmpty(&b);
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_TRUE(EqualRect(&r, &a));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&a, POINT{9, 9}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    SetRect(&r, 50, 50, 50, 50);
    InflateRect(&r, 50, 50);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 100);
    OffsetRect(&r, 32767, 0);
    EXPECT_EQ(r.left, 32767);
    EXPECT_EQ(r.right, SHORT(32767 + 100)); // 16-bit, as in Windows 3.1
    CopyRect(&b, &r);
    EXPECT_TRUE(EqualRect(&b, &r));
    EXPECT_FALSE(EqualRect(nullptr, &r));
}

} // namespace
