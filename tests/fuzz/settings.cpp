// Fuzz target over the settings: the input's lines are the values of the
// host's variables, in the order below (a missing line leaves the variable
// unset). Every value is either accepted or refused with a message that
// names its variable.
#include "settings/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kVariables[] = {
    "WIN16_DISPLAY",       "WIN16_SCREEN",      "WIN16_WINDOWED", "WIN16_CLOCK",
    "WIN16_FRAME_MS",      "WIN16_SCRIPT",      "WIN16_TIMEOUT",  "WIN16_ROOT",
    "WIN16_FREE_MEMORY",   "WIN16_TRANSPARENT", "WIN16_CDROM",    "WIN16_CHILD_SCRIPT",
    "XSCREENSAVER_WINDOW", "XDG_DATA_HOME",     "HOME",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    for (const char* name : kVariables) {
        if (at > text.size()) {
            unsetenv(name);
            continue;
        }
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string value = text.substr(at, end - at);
        at = end + 1;
        if (value.find('\0') != std::string::npos) // the environment cannot hold one
            value.resize(value.find('\0'));
        setenv(name, value.c_str(), 1);
    }
    win16::Settings settings;
    std::string error;
    if (!win16::LoadSettings(&settings, &error)) {
        bool named = false;
        for (const char* name : kVariables)
            named = named || error.find(name) != std::string::npos;
        if (!named)
            std::abort();
        return 0;
    }
    if (settings.screenBits != 4 && settings.screenBits != 8)
        std::abort();
    if (settings.screenWidth < 0 || settings.screenHeight < 0)
        std::abort();
    for (char c : settings.cdromDrives)
        if (c < 'A' || c > 'Z')
            std::abort(); // only drive letters reach the CD-ROM check
    unsigned long id = 0;
    win16::ParseWindowId(text.substr(0, 24), &id);
    return 0;
}
