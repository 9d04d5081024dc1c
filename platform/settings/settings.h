// The host's settings, read once from the environment at start.
//
// Each field is one variable of the host interface; an invalid value makes
// LoadSettings fail with a message naming the variable, and the host then
// exits with status 2 before the program starts.
#pragma once

#include <cstdint>
#include <string>

namespace win16 {

// The largest screen side: what WIN16_SCREEN accepts and what GDI makes.
constexpr int kMaxScreenSide = 8192;

enum class DisplayKind : uint8_t { Auto, Sdl, Headless, X11 };
enum class ClockKind : uint8_t { Real, Virtual };

struct Settings {
    DisplayKind display = DisplayKind::Auto; // WIN16_DISPLAY
    int screenWidth = 0;                     // WIN16_SCREEN; 0: the back end's default
    int screenHeight = 0;
    int screenBits = 8;                // 4 or 8
    bool windowed = false;             // WIN16_WINDOWED
    ClockKind clock = ClockKind::Real; // WIN16_CLOCK
    uint32_t clockStartMs = 0;         // virtual:START_MS
    uint32_t frameMs = 16;             // WIN16_FRAME_MS
    std::string script;                // WIN16_SCRIPT (host path)
    double timeoutSeconds = 0;         // WIN16_TIMEOUT; 0: none
    std::string root;                  // WIN16_ROOT (host path, absolute)
    bool freeMemorySet = false;        // WIN16_FREE_MEMORY given
    uint32_t freeMemory = 0;
    bool transparent = false;    // WIN16_TRANSPARENT
    std::string cdromDrives;     // WIN16_CDROM, upper-case letters
    std::string childScript;     // WIN16_CHILD_SCRIPT
    uint32_t recordFps = 25;     // WIN16_RECORD_FPS
    unsigned long x11Window = 0; // XSCREENSAVER_WINDOW or --window-id
    std::string programName;     // not a variable: the module name in lower case
};

// Reads the environment; false with a message in *error for an invalid value.
bool LoadSettings(Settings* settings, std::string* error);

// Parses an X window id as XScreenSaver writes it (decimal or 0x hex), non-zero.
bool ParseWindowId(const std::string& text, unsigned long* id);

// The settings in force for this process.
const Settings& TheSettings();
Settings& MutableSettings();

} // namespace win16
