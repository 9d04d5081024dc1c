// The posted-message queue.
#include "message_queue.h"

#include "window.h"

namespace win16 {

MessageQueue& TheQueue() {
    static MessageQueue queue;
    return queue;
}

bool MessageFilter::TakesMessage(UINT message) const {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool MessageFilter::Matches(const MSG& msg) const {
    if (!TakesMessage(msg.message))
        return false;
    if (!window)
        return true;
    Window* f = WindowFromHandle(window);
    Window* target = WindowFromHandle(msg.hwnd);
    return f && target && IsDescendant(f, target);
}

bool MessageQueue::Post(const MSG& msg) {
    // Windows 3.1 queues held a few dozen messages; a generous bound keeps a
    // runaway poster from eating the host's memory.
    if (messages.size() >= 4096)
        return false;
    messages.push_back(msg);
    return true;
}

bool MessageQueue::PostFront(const MSG& msg) {
    messages.push_front(msg);
    return true;
}

void MessageQueue::PostMouseMove(const MSG& msg) {
    if (!messages.empty() && messages.back().message == WM_MOUSEMOVE &&
        messages.back().hwnd == msg.hwnd) {
        messages.back() = msg;
        return;
    }
    Post(msg);
}

bool MessageQueue::Take(const MessageFilter& filter, bool remove, MSG* out) {
    for (auto it = messages.begin(); it != messages.end();) {
        if (it->hwnd && !WindowFromHandle(it->hwnd)) {
            it = messages.erase(it);
            continue;
        }
        if (filter.Matches(*it)) {
            *out = *it;
            if (remove)
                messages.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool MessageQueue::Empty() {
    MSG unused;
    return !Take(MessageFilter{}, false, &unused);
}

} // namespace win16
