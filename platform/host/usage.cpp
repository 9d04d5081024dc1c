// The host's help: the usage text and the version, printed before anything
// starts, so they work without a display and with settings that would not parse.
#include "usage.h"

#include <cstring>

namespace win16 {
namespace {

constexpr char kHostOptions[] = R"(
Options of the host (the program does not see them):
  -h, --help, /?       print this text and exit
  --version            print the version and exit
  --root, -root        draw into the X window XScreenSaver gives (XSCREENSAVER_WINDOW)
  --window-id ID       draw into the X window ID

Settings (environment variables, all optional):
  WIN16_DISPLAY=sdl|headless|x11   where the screen is shown
                       default: sdl when a display can be opened; without one a
                       run with WIN16_SCRIPT or WIN16_TIMEOUT is headless
  WIN16_SCREEN=WxH[xB] the emulated screen, B = 4 or 8 bits
                       default: sdl the display divided down to at least 800x600,
                       in a window 800x600 (640x480 on a display under 1024x768);
                       headless 640x480x8
  WIN16_WINDOWED=1     sdl in a window of the screen's size     default: full screen
  WIN16_CLOCK=real|virtual[:START_MS]   real: milliseconds since the boot;
                       virtual: moves only when the program is idle   default: real
  WIN16_FRAME_MS=MS    virtual clock: milliseconds per idle step default: 16
  WIN16_SCRIPT=FILE    a host script of timed input, screenshots and recordings
  WIN16_CHILD_SCRIPT=FILE  the host script of a program this one starts
  WIN16_TIMEOUT=SECONDS    end the program after this much of its clock (at most 1e9)
  WIN16_RECORD_FPS=N   frames a second of a script's recording  default: 25
  WIN16_ROOT=FOLDER    the emulated drives (C: is FOLDER/drive_c)
                       default: $XDG_DATA_HOME/win16, else ~/.local/share/win16
  WIN16_FREE_MEMORY=BYTES  what GetFreeSpace reports  default: the available memory
  WIN16_TRANSPARENT=1  the display driver offers transparent blits  default: 0
  WIN16_CDROM=LETTERS  drives reported as CD-ROM drives, e.g. D    default: none

Exit statuses of the host: 2 bad options, settings or script; 3 no display
(asked for, or none and nothing to end a headless run); 4 the display was lost
while the program ran; 124 WIN16_TIMEOUT ran out; 128+N ended by signal N
before the program could close.
)";

bool IsHelp(const std::string& a) {
    return a == "-h" || a == "--help" || a == "/?";
}

} // namespace

HelpRequest FindHelpRequest(const std::vector<std::string>& args, std::string* error) {
    // Help wins wherever it stands; an unknown option wins over --version.
    HelpRequest request = HelpRequest::None;
    for (const std::string& a : args) {
        if (IsHelp(a))
            return HelpRequest::Help;
        if (a == "--version") {
            if (request == HelpRequest::None)
                request = HelpRequest::Version;
        } else if (a.rfind("--", 0) == 0 && a.size() > 2 && request != HelpRequest::UsageError) {
            *error = "unknown option '" + a + "'";
            request = HelpRequest::UsageError;
        }
    }
    return request;
}

std::string ProgramNameOf(const char* argv0) {
    const char* name = argv0 ? argv0 : "";
    if (const char* slash = std::strrchr(name, '/'))
        name = slash + 1;
    return *name ? name : "program";
}

void PrintUsage(std::FILE* out, const std::string& name, const ProgramTexts& texts) {
    const char* usage = texts.usage ? texts.usage : "[ARGUMENTS]\n";
    std::fprintf(out, "Usage: %s%s%s", name.c_str(), *usage == '\n' ? "" : " ", usage);
    std::fputs(kHostOptions, out);
}

void PrintVersion(const std::string& name, const ProgramTexts& texts) {
    std::printf("%s %s\n", name.c_str(), texts.version ? texts.version : "(no version)");
}

} // namespace win16
