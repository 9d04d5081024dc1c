// The test's own time sources.
#include "fake_time_source.h"

FakeTime fakeTime;

namespace {

WORD FakeOpen() {
    ++fakeTime.opens;
    return fakeTime.openResult;
}

void FakeClose() {
    ++fakeTime.closes;
}

DWORD FakeRead() {
    DWORD count = fakeTime.count;
    fakeTime.count += fakeTime.stepPerRead;
    return count;
}

WORD FailingOpen() {
    return 5;
}
void FailingClose() {
}

} // namespace

TimeSource fakeMillisecondSource = {FakeOpen, FakeClose, FakeRead, 1000.0, 0xFFFFFFFF, 0.0, 0.0};
TimeSource fakeBiosSource = {FakeOpen, FakeClose, FakeRead, 18.2065, 0x1800AF, 0.0, 0.0};
TimeSource failingSource = {FailingOpen, FailingClose, FakeRead, 1000.0, 0xFFFFFFFF, 0.0, 0.0};

FakeClock::FakeClock() {
    fakeTime = FakeTime{};
    ClockSelectSource(&fakeMillisecondSource);
}

FakeClock::~FakeClock() {
    ClockSelectSource(&SystemTimerSource);
}
