// Dispatching the waiting messages while the installer is busy in the
// extraction library, so that its window stays painted.
#pragma once

// 1 when a WM_QUIT was met (posted again, so the caller's loop still sees
// it); 0 once the queue is empty.
int PumpMessages();
