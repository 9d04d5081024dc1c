// How deep task stacks get: each path that a task can take through the
// layer runs on a fresh task, and its high-water mark must stay well inside
// taskStackSize. The deepest road of the program, a synchronous paint from an
// actor through the animation engine and GDI, joins this table when the
// engine exists; until then a window paint composed as the stage does stands
// in for it. The first text of the process, which loads and renders a font,
// is the deepest use of the layer so far. Also: an overflow stops at the
// guard page.
#include "fake_time_source.h"
#include "kernel/clock_seconds.h"
#include "kernel/task_kernel.h"

#include <gtest/gtest.h>
#include <windows.h>
#if TASK_VALGRIND
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

#include <csignal>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define TASK_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TASK_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

void ReadTheClock() {
    ClockSelectSource(&SystemTimerSource);
    volatile double now = ClockSince(ClockNow());
    (void)now;
}

void FormatText() {
    char text[128];
    std::snprintf(text, sizeof text, "%s %d %.3f %g", "Smiley", 42, ClockNow(), 1e-300);
}

// What a stage paint does: compose in an off-screen bitmap, drawing a
// picture through its mask and a scaled copy of it, then copy the rectangle
// to the target.
void Compose(HDC target, int x, int y) {
    HDC back = CreateCompatibleDC(target);
    HDC picture = CreateCompatibleDC(target);
    HDC mask = CreateCompatibleDC(target);
    HBITMAP backBits = CreateBitmap(320, 240, 1, 8, nullptr);
    HBITMAP pictureBits = CreateBitmap(85, 85, 1, 8, nullptr);
    HBITMAP maskBits = CreateBitmap(85, 85, 1, 1, nullptr);
    HGDIOBJ oldBack = SelectObject(back, backBits);
    HGDIOBJ oldPicture = SelectObject(picture, pictureBits);
    HGDIOBJ oldMask = SelectObject(mask, maskBits);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
    HGDIOBJ oldBrush = SelectObject(picture, brush);
    PatBlt(picture, 0, 0, 85, 85, PATCOPY);
    HGDIOBJ oldBackBrush = SelectObject(back, GetStockObject(WHITE_BRUSH));
    PatBlt(back, 0, 0, 320, 240, PATCOPY);
    BitBlt(back, 10, 20, 85, 85, mask, 0, 0, SRCAND);
    BitBlt(back, 10, 20, 85, 85, picture, 0, 0, SRCPAINT);
    SetStretchBltMode(back, COLORONCOLOR);
    StretchBlt(back, 120, 20, 68, 68, picture, 0, 0, 85, 85, SRCCOPY);
    SetBkMode(back, TRANSPARENT);
    TextOut(back, 10, 200, "Tarvelin", 8);
    BitBlt(target, x, y, 320, 240, back, 0, 0, SRCCOPY);
    SelectObject(back, oldBackBrush);
    SelectObject(picture, oldBrush);
    DeleteObject(brush);
    SelectObject(mask, oldMask);
    SelectObject(picture, oldPicture);
    SelectObject(back, oldBack);
    DeleteObject(maskBits);
    DeleteObject(pictureBits);
    DeleteObject(backBits);
    DeleteDC(mask);
    DeleteDC(picture);
    DeleteDC(back);
}

// Draws into a bitmap of its own, selected into a memory context.
void WithBitmapContext(void (*draw)(HDC dc)) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bits = CreateBitmap(320, 240, 1, 8, nullptr);
    HGDIOBJ old = SelectObject(dc, bits);
    draw(dc);
    SelectObject(dc, old);
    DeleteObject(bits);
    DeleteDC(dc);
}

// The first text of the process loads and renders a font on this stack.
void FirstText() {
    WithBitmapContext([](HDC dc) { TextOut(dc, 10, 10, "Tarvelin", 8); });
}

void PaintThroughMemoryContexts() {
    WithBitmapContext([](HDC dc) { Compose(dc, 0, 0); });
}

// A window whose paint composes as the stage does; UpdateWindow from a task
// makes the layer call it on that task's stack, as an actor's step will.
int paints = 0;
LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Compose(dc, 0, 0);
    EndPaint(window, &paint);
    ++paints;
    return 0;
}

HWND probeWindow = nullptr;

void PaintAWindowSynchronously() {
    InvalidateRect(probeWindow, nullptr, FALSE);
    UpdateWindow(probeWindow);
}

using Path = void (*)();
Path pathToRun = nullptr;

void RunPathThenWait(void*) {
    pathToRun();
    for (;;)
        TaskYield();
}

TEST(TaskStack, TheDeepestPathsStayWellInsideTheStack) {
    WNDCLASS probeClass = {};
    probeClass.lpfnWndProc = ProbeWindowProc;
    probeClass.lpszClassName = "KernelStackProbe";
    ASSERT_NE(RegisterClass(&probeClass), 0);
    probeWindow = CreateWindow("KernelStackProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(probeWindow, nullptr);
    paints = 0;
    const struct {
        const char* name;
        Path path;
    } paths[] = {
        {"clock", ReadTheClock},
        {"formatting", FormatText},
        {"first text", FirstText},
        {"paint through memory contexts", PaintThroughMemoryContexts},
        {"synchronous window paint", PaintAWindowSynchronously},
    };
    size_t deepest = 0;
    for (const auto& p : paths) {
        pathToRun = p.path;
        TaskId id = TaskCreate(RunPathThenWait, nullptr, 0);
        ASSERT_NE(id, 0);
        EXPECT_EQ(TaskYield(), id);
        size_t used = TaskStackHighWater(id);
        std::printf("stack high-water mark of %s: %zu bytes\n", p.name, used);
        RecordProperty(p.name, int(used));
        // A wide margin: the measured use is at most a third of the stack.
        EXPECT_LE(used, taskStackSize / 3) << p.name;
        EXPECT_GT(used, 0u) << p.name;
        deepest = used > deepest ? used : deepest;
        TaskKill(id);
    }
    std::printf("deepest: %zu of %u bytes\n", deepest, unsigned(taskStackSize));
    EXPECT_EQ(paints, 1);
    DestroyWindow(probeWindow);
    UnregisterClass("KernelStackProbe", nullptr);
}

// Recurses with a frame the compiler cannot drop, until the stack ends.
volatile int recursionLimit = -1;
__attribute__((noinline)) int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = char(depth);
    if (depth == recursionLimit)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

void Overflow(void*) {
    Recurse(0);
}

TEST(TaskStackDeathTest, AnOverflowStopsAtTheGuardPage) {
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the overflow itself";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef TASK_TEST_ADDRESS_SANITIZER
    // The sanitizer catches the fault on the guard page and names it.
    const auto died = testing::ExitedWithCode(1);
    const char* message = "stack-overflow";
#else
    const auto died = testing::KilledBySignal(SIGSEGV);
    const char* message = "";
#endif
    EXPECT_EXIT(
        {
            TaskCreate(Overflow, nullptr, 0);
            TaskYield();
        },
        died, message);
}

} // namespace
