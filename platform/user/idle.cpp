// The idle points of the main stack: input, the script, presenting, pacing.
//
// Pacing in real time: the screen is presented at most once per display
// frame. An empty PeekMessage waits for the next frame only when waiting
// costs nothing: the screen was already presented in this frame, the poll
// before this one was empty as well, the program drew in between, and it
// spent at least a quarter of the time since the last present painting (it
// is animating in its idle time, and its next frame is ready). A program
// that does real work between its polls (the installer's extraction polling
// from its progress callback) paints for a small share of its time, or
// through WM_PAINT messages, which make the poll after them not the second
// empty one in a row; it never waits.
#include "idle.h"

#include "display/frame_image.h"
#include "gdi/discard.h"
#include "gdi/surface.h"
#include "input.h"
#include "kernel/clock.h"
#include "message_queue.h"
#include "session.h"
#include "user_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <unistd.h>

namespace win16 {

namespace {

CursorState CurrentCursor() {
    const UserState& user = TheUser();
    return CursorState{user.cursorCount >= 0 && !user.noCursor, user.cursorX, user.cursorY};
}

// The area to present: the screen's dirty area itself, or s.pending made
// from it (kept in the session, so that a frame allocates nothing).
const Region& PendingArea(UserSession& s, const CursorState& cursor) {
    const Screen& screen = TheScreen();
    if (!s.presentedOnce || screen.paletteSerial != s.presentedSerial) {
        s.pending.Clear();
        s.pending.Add(Rect{0, 0, screen.width, screen.height});
        return s.pending;
    }
    if (cursor == s.presentedCursor)
        return screen.dirty;
    s.pending = screen.dirty;
    s.pending.Add(CursorArea(s.presentedCursor));
    s.pending.Add(CursorArea(cursor));
    s.pending.Intersect(Rect{0, 0, screen.width, screen.height});
    return s.pending;
}

// Under the virtual clock a display that shows nothing needs the changed
// area only for a recording; without one GDI just counts its changes (under
// the real clock the pacing asks whether anything waits to be presented).
void KeepDirtyArea(const UserSession& s) {
    TheScreen().keepDirty =
        !ClockIsVirtual() || !s.display || s.display->ShowsScreen() || s.recorder.Active();
}

// Shows `area`, the PendingArea for `cursor`, when it is not empty; the
// screen's dirty area is cleared after its last use.
void PresentArea(UserSession& s, const CursorState& cursor, const Region& area) {
    Screen& screen = TheScreen();
    if (area.Empty())
        return;
    if (s.display)
        s.display->Present(screen, area, cursor);
    if (s.recorder.Active()) {
        s.recorder.Frame(screen, area, cursor, ClockElapsedMs());
        KeepDirtyArea(s);
    }
    screen.dirty.Clear();
    s.presentedSerial = screen.paletteSerial;
    s.presentedCursor = cursor;
    s.presentedOnce = true;
}

void Present(UserSession& s) {
    CursorState cursor = CurrentCursor();
    PresentArea(s, cursor, PendingArea(s, cursor));
}

void Play(UserSession& s, const ScriptEvent& e) {
    using A = ScriptEvent::Action;
    std::string error;
    switch (e.action) {
    case A::Key:
        if (e.alt)
            InputKey(VK_MENU, KeyAction::Down);
        InputKey(e.key, KeyAction::Down);
        InputKey(e.key, KeyAction::Up);
        if (e.alt)
            InputKey(VK_MENU, KeyAction::Up);
        break;
    case A::KeyDown:
        InputKey(e.key, KeyAction::Down);
        break;
    case A::KeyUp:
        InputKey(e.key, KeyAction::Up);
        break;
    case A::Move:
        InputMouseTo(e.x, e.y);
        break;
    case A::Click:
        InputMouseTo(e.x, e.y);
        InputButton(MouseButton(e.button), KeyAction::Down);
        InputButton(MouseButton(e.button), KeyAction::Up);
        break;
    case A::Screenshot:
        if (!WriteScreenshot(e.file, TheScreen(), CurrentCursor(), &error))
            std::fprintf(stderr, "WIN16_SCRIPT line %d: %s\n", e.line, error.c_str());
        break;
    case A::Record:
        Present(s);
        if (!s.recorder.Start(e.file, TheScreen(), CurrentCursor(), ClockElapsedMs(), e.durationMs,
                              int(TheSettings().recordFps), &error))
            std::fprintf(stderr, "WIN16_SCRIPT line %d: %s\n", e.line, error.c_str());
        KeepDirtyArea(s);
        break;
    case A::Discard:
        DiscardBitmaps();
        break;
    }
}

void ApplyInput(UserSession& s, const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::KeyDown:
        InputKey(e.key, KeyAction::Down);
        break;
    case K::KeyUp:
        InputKey(e.key, KeyAction::Up);
        break;
    case K::MouseMove:
        InputMouseTo(e.x, e.y);
        break;
    case K::ButtonDown:
        InputButton(MouseButton(e.button), KeyAction::Down);
        break;
    case K::ButtonUp:
        InputButton(MouseButton(e.button), KeyAction::Up);
        break;
    case K::Close:
        InputCloseRequest();
        if (!s.closeDeadlineUs)
            s.closeDeadlineUs = HostSteadyMicroseconds() + 1000000;
        break;
    }
}

// SIGTERM, SIGINT and the host window's close: Alt+F4 first, WM_QUIT when
// that has not ended the program a second later. true when it posted either.
bool CheckTermination(UserSession& s) {
    Termination t = s.termination ? s.termination() : Termination::None;
    bool posted = false;
    if (t != Termination::None && !s.terminationSeen) {
        posted = true;
        s.terminationSeen = true;
        std::vector<HWND> windows;
        if (Desktop())
            for (Window* w : Desktop()->children)
                windows.push_back(w->handle);
        for (HWND h : windows)
            PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    bool overdue = t == Termination::Overdue ||
                   (s.closeDeadlineUs && HostSteadyMicroseconds() >= s.closeDeadlineUs);
    if (overdue && !s.quitForced) {
        s.quitForced = true;
        PostQuitMessage(0);
        posted = true;
    }
    return posted;
}

// true when an event was played.
bool PlayDueEvents(UserSession& s) {
    uint64_t now = ClockElapsedMs();
    bool played = false;
    while (s.nextEvent < s.script.size() && s.script[s.nextEvent].atMs <= now) {
        Play(s, s.script[s.nextEvent++]);
        played = true;
    }
    return played;
}

// Microseconds until the next script event (or a long time).
int64_t UntilNextEventUs(const UserSession& s) {
    if (s.nextEvent >= s.script.size())
        return INT64_MAX;
    uint64_t now = ClockElapsedMs(), at = s.script[s.nextEvent].atMs;
    return at <= now ? 0 : int64_t(at - now) * 1000;
}

} // namespace

bool OnMainStack() {
    const UserSession& s = TheSession();
    if (!s.mainStackHigh)
        return true;
    // The frame address, not a local's: a sanitizer may keep locals elsewhere.
    uintptr_t at = uintptr_t(__builtin_frame_address(0));
    return at >= s.mainStackLow && at < s.mainStackHigh;
}

namespace {

// The main stack from what the kernel set up at exec: the program's file name
// is the last string it copied there, just below the stack's end, and the
// stack may grow down to the soft limit (nothing else is mapped that close
// below it). glibc's own answer reads the whole of /proc/self/maps, which
// costs a tenth of a millisecond; it stays for what this cannot tell.
bool MainStackFromExec(uintptr_t* low, uintptr_t* high) {
    const char* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    rlimit limit{};
    if (!name || getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t end = (uintptr_t(name) + std::strlen(name) + 1 + page - 1) / page * page;
    const uintptr_t size = uintptr_t(limit.rlim_cur) / page * page;
    const uintptr_t here = uintptr_t(__builtin_frame_address(0));
    if (size == 0 || size > end || here >= end || here < end - size)
        return false;
    *low = end - size;
    *high = end;
    return true;
}

} // namespace

void RecordMainStack(UserSession& s) {
    if (MainStackFromExec(&s.mainStackLow, &s.mainStackHigh))
        return;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return;
    void* base = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &base, &size) == 0) {
        s.mainStackLow = uintptr_t(base);
        s.mainStackHigh = uintptr_t(base) + size;
    }
    pthread_attr_destroy(&attr);
}

bool IdleCollectInput() {
    UserSession& s = TheSession();
    InputEvent e;
    bool changed = false;
    while (s.display && s.display->PollEvent(&e)) {
        ApplyInput(s, e);
        changed = true;
    }
    changed |= PlayDueEvents(s);
    changed |= CheckTermination(s);
    return changed;
}

void IdleNotePoll(bool empty) {
    UserSession& s = TheSession();
    uint32_t marks = TheScreen().dirtyMarks;
    s.previousPollEmpty = s.lastPollEmpty;
    s.lastPollEmpty = empty;
    s.drewSincePoll = marks != s.marksAtPoll;
    s.marksAtPoll = marks;
    // Asked only by the pacing of the real clock.
    s.mostlyPainting =
        !ClockIsVirtual() && TheUser().paintMicros * 4 >= HostSteadyMicroseconds() - s.presentedUs;
}

// The share of painting is counted from the last present on.
static void NotePresented(UserSession& s) {
    s.marksAtPoll = TheScreen().dirtyMarks;
    s.presentedUs = HostSteadyMicroseconds();
    TheUser().paintMicros = 0;
}

void IdleAfterEmptyPeek() {
    UserSession& s = TheSession();
    if (ClockIsVirtual()) {
        // Every idle step is one displayed frame of the virtual clock.
        Present(s);
        KeepDirtyArea(s);
        ClockIdleStep();
        return;
    }
    int64_t now = HostSteadyMicroseconds();
    int64_t frame = now / s.framePeriodUs;
    CursorState cursor = CurrentCursor();
    const Region& area = PendingArea(s, cursor);
    bool pending = !area.Empty();
    if (pending && frame != s.presentedFrame) {
        PresentArea(s, cursor, area);
        s.presentedFrame = frame;
        NotePresented(s);
        return;
    }
    if (!pending || !s.previousPollEmpty || !s.drewSincePoll || !s.mostlyPainting || !s.idleWait)
        return;
    int64_t wait = std::min((frame + 1) * s.framePeriodUs - now, UntilNextEventUs(s));
    if (s.display)
        s.display->Wait(wait);
    IdleCollectInput();
    now = HostSteadyMicroseconds();
    Present(s);
    s.presentedFrame = now / s.framePeriodUs;
    NotePresented(s);
}

void IdleBlock() {
    UserSession& s = TheSession();
    Present(s);
    if (ClockIsVirtual()) {
        uint64_t now = ClockElapsedMs();
        uint64_t target = now + TheSettings().frameMs;
        if (s.nextEvent < s.script.size())
            target = std::max(now, s.script[s.nextEvent].atMs);
        else if (s.display)
            s.display->Wait(1000); // nothing can happen but display input
        if (s.recorder.Active())
            target = std::min(target, now + TheSettings().frameMs);
        ClockAdvanceTo(target);
        return;
    }
    s.presentedFrame = HostSteadyMicroseconds() / s.framePeriodUs;
    // Wake for the next script event, and now and then for the host's own checks.
    int64_t wait = std::min<int64_t>(UntilNextEventUs(s), 50000);
    if (ClockTimeoutMs())
        wait = std::min<int64_t>(
            wait,
            std::max<int64_t>(int64_t(ClockTimeoutMs()) - int64_t(ClockElapsedMs()), 0) * 1000 +
                1000);
    if (s.display)
        s.display->Wait(wait);
    ClockIdleStep();
}

} // namespace win16
