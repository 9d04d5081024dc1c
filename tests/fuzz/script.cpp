// Fuzz target over the host script's parser: any text is either refused with
// a line number and a reason or gives events the host can play as written.
#include "settings/script.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Action = win16::ScriptEvent::Action;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<win16::ScriptEvent> events;
    std::string error;
    if (!win16::ParseScript(text, &events, &error)) {
        if (error.rfind("line ", 0) != 0)
            std::abort(); // a refusal names its line
        return 0;
    }
    uint64_t last = 0;
    for (const win16::ScriptEvent& e : events) {
        bool needsFile = e.action == Action::Screenshot || e.action == Action::Record;
        if (needsFile && e.file.empty())
            std::abort(); // a picture with nowhere to go passed the check
        if (e.atMs < last)
            std::abort(); // events are played in order of their time
        last = e.atMs;
    }
    win16::VirtualKeyByName(text.substr(0, 32));
    return 0;
}
