// The posted-message queue of the program (Windows 3.1 had one per task; the
// layer runs one program). Input from the display joins the same queue, in
// the order it happened.
#pragma once

#include <windows.h>

#include <deque>

namespace win16 {

struct MessageFilter {
    HWND window = nullptr;    // 0: any; otherwise the window and its descendants
    UINT first = 0, last = 0; // both 0: any message
    bool Matches(const MSG& msg) const;
    bool TakesMessage(UINT message) const;
};

class MessageQueue {
  public:
    bool Post(const MSG& msg);
    // The characters TranslateMessage makes come before anything else waiting.
    bool PostFront(const MSG& msg);
    // A new mouse movement replaces one still waiting for the same window.
    void PostMouseMove(const MSG& msg);
    // The first waiting message that passes the filter; messages for windows
    // that are gone are dropped on the way.
    bool Take(const MessageFilter& filter, bool remove, MSG* out);
    bool Empty();
    void Clear() { messages.clear(); }

  private:
    std::deque<MSG> messages;
};

MessageQueue& TheQueue();

} // namespace win16
