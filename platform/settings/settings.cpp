// Reads the host settings from the environment, once, before anything starts.
//
// Every variable is optional; a value that is given but does not parse stops
// the host with a message that names the variable and the value, so a typo in
// a test script never silently runs with a default.
#include "settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace win16 {
namespace {

// Holds the one set of settings of the process and the code that fills such a set from environment
// variables. LoadSettings resets the structure it is given and runs one parser per variable or
// group of variables; each leaves the default alone when its variable is unset and ends the load
// with a message when the value is bad. The parsers share Get for reading, Fail for the message
// and the number parsers for range checks. Their order counts in one place: the X11 window looks
// at the display choice, so that must be parsed first. LoadSettings writes only to its argument,
// and the shared object is reached through the two accessors at the end.
Settings theSettings;

// Returns false in every case, so that a parser can report and leave in one statement.
bool Fail(std::string* error, const char* name, const std::string& value, const char* expected) {
    *error = std::string(name) + ": invalid value '" + value + "' (expected " + expected + ")";
    return false;
}

// A whole decimal number in [low, high]; no sign, blanks or trailing text.
bool ParseUnsigned(const std::string& text, uint64_t low, uint64_t high, uint64_t* out) {
    // No 64-bit number has more than 20 decimal digits.
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Tested before the multiplication, so that v * 10 plus any digit stays within 64 bits
        // instead of wrapping to a small value that could pass the range check.
        if (v > (UINT64_MAX - 9) / 10)
            return false;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v < low || v > high)
        return false;
    *out = v;
    return true;
}

// The longest WIN16_TIMEOUT, in seconds (about 31 years): beyond it a
// timeout is no bound at all, and the milliseconds would overflow the clock.
constexpr double kMaxTimeoutSeconds = 1e9;

// A decimal number with an optional fraction ("2", "0.5"), greater than 0 and at most the bound.
bool ParseSeconds(const std::string& text, double* out) {
    // Keeps out what strtod would accept beyond plain decimals: signs, leading blanks, exponents,
    // hexadecimal, "inf" and "nan".
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The end pointer catches what the filter lets through: "1.2.3" stops at the second point, and
    // "." converts nothing. A failed parse leaves *out as it was.
    if (errno || end != text.c_str() + text.size() || !(v > 0) || v > kMaxTimeoutSeconds)
        return false;
    *out = v;
    return true;
}

// A variable set to the empty text counts as unset, so callers may read the first character of the
// value. When this returns false, *value keeps its old content.
bool Get(const char* name, std::string* value) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return false;
    *value = v;
    return true;
}

bool ParseDisplay(Settings* s, std::string* error) {
    std::string v;
    if (!Get("WIN16_DISPLAY", &v))
        return true;
    if (v == "sdl")
        s->display = DisplayKind::Sdl;
    else if (v == "headless")
        s->display = DisplayKind::Headless;
    else if (v == "x11")
        s->display = DisplayKind::X11;
    else
        return Fail(error, "WIN16_DISPLAY", v, "sdl, headless or x11");
    return true;
}

bool ParseScreen(Settings* s, std::string* error) {
    std::string v;
    if (!Get("WIN16_SCREEN", &v))
        return true;
    std::string parts[3];
    int n = 0;
    for (char c : v) {
        if (c == 'x' || c == 'X') {
            // The count is checked before the next character is stored, so parts is never indexed
            // past its third entry. "640x480x4" ends with n at 2 and the parts 640, 480 and 4.
            if (++n > 2)
                return Fail(error, "WIN16_SCREEN", v, "WxH or WxHxB");
        } else {
            parts[n] += c;
        }
    }
    uint64_t w = 0, h = 0, b = 8;
    const std::string sizes = "WxH or WxHxB, sizes 1 to " + std::to_string(kMaxScreenSide);
    // An n of 0 means that there was no separator at all, as in "640". An empty part, as in
    // "x480", fails in ParseUnsigned.
    if (n < 1 || !ParseUnsigned(parts[0], 1, kMaxScreenSide, &w) ||
        !ParseUnsigned(parts[1], 1, kMaxScreenSide, &h))
        return Fail(error, "WIN16_SCREEN", v, sizes.c_str());
    // The range alone would let 5, 6 and 7 through, hence the second test. Without a third part
    // the depth stays 8.
    if (n == 2 && (!ParseUnsigned(parts[2], 4, 8, &b) || (b != 4 && b != 8)))
        return Fail(error, "WIN16_SCREEN", v, "WxHxB with B 4 or 8");
    // Stored only after every part has passed, so a refused value changes nothing.
    s->screenWidth = int(w);
    s->screenHeight = int(h);
    s->screenBits = int(b);
    return true;
}

bool ParseFlag(const char* name, bool* flag, std::string* error) {
    std::string v;
    if (!Get(name, &v))
        return true;
    if (v != "0" && v != "1")
        return Fail(error, name, v, "0 or 1");
    *flag = v == "1";
    return true;
}

bool ParseClock(Settings* s, std::string* error) {
    std::string v;
    // The start time is optional: "virtual" leaves clockStartMs at its default, "virtual:5000"
    // sets it to 5000. "virtual:" with nothing after it is refused, because an empty number does
    // not parse.
    if (Get("WIN16_CLOCK", &v)) {
        uint64_t start = 0;
        if (v == "real") {
            s->clock = ClockKind::Real;
        } else if (v == "virtual") {
            s->clock = ClockKind::Virtual;
        } else if (v.rfind("virtual:", 0) == 0 &&
                   ParseUnsigned(v.substr(8), 0, 0xFFFFFFFF, &start)) {
            s->clock = ClockKind::Virtual;
            s->clockStartMs = uint32_t(start);
        } else {
            return Fail(error, "WIN16_CLOCK", v, "real, virtual or virtual:START_MS");
        }
    }
    if (Get("WIN16_FRAME_MS", &v)) {
        uint64_t ms = 0;
        if (!ParseUnsigned(v, 1, 3600000, &ms))
            return Fail(error, "WIN16_FRAME_MS", v, "milliseconds from 1 to 3600000");
        s->frameMs = uint32_t(ms);
    }
    if (Get("WIN16_TIMEOUT", &v) && !ParseSeconds(v, &s->timeoutSeconds))
        return Fail(error, "WIN16_TIMEOUT", v,
                    "seconds as a decimal number such as 30 or 0.5, greater than 0 and at most "
                    "1000000000");
    return true;
}

// The path against the working folder, its "." and ".." steps and repeated or
// trailing slashes taken out by the text alone (links are not followed).
std::string Absolute(const std::string& path) {
    // An empty path stays empty instead of turning into the working folder.
    if (path.empty())
        return path;
    std::string full = path;
    if (path[0] != '/') {
        // With a null buffer glibc allocates the result, which is freed below. If the folder
        // cannot be determined, the path is returned as given, still relative.
        char* cwd = getcwd(nullptr, 0);
        if (!cwd)
            return path;
        full = std::string(cwd) + "/" + path;
        std::free(cwd);
    }
    std::vector<std::string> steps;
    for (size_t start = 0; start < full.size();) {
        size_t end = std::min(full.find('/', start), full.size());
        std::string step = full.substr(start, end - start);
        start = end + 1;
        // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a". From
        // /home/u, "../data//x/." becomes "/home/data/x".
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
    }
    std::string text;
    for (const std::string& step : steps)
        text += "/" + step;
    // When no step is left, the path is the root itself.
    return text.empty() ? "/" : text;
}

bool ParseRecordRate(Settings* s, std::string* error) {
    std::string v;
    uint64_t fps = 0;
    if (!Get("WIN16_RECORD_FPS", &v))
        return true;
    if (!ParseUnsigned(v, 1, 100, &fps))
        return Fail(error, "WIN16_RECORD_FPS", v, "frames a second from 1 to 100");
    s->recordFps = uint32_t(fps);
    return true;
}

// The first usable source wins: WIN16_ROOT, then a win16 folder in XDG_DATA_HOME, then one under
// HOME. A relative XDG_DATA_HOME is passed over without an error, whereas a relative WIN16_ROOT is
// resolved against the working folder.
bool ParseRoot(Settings* s, std::string* error) {
    std::string v;
    if (Get("WIN16_ROOT", &v)) {
        s->root = Absolute(v);
        return true;
    }
    if (Get("XDG_DATA_HOME", &v) && v[0] == '/') {
        s->root = Absolute(v + "/win16");
        return true;
    }
    if (!Get("HOME", &v))
        return Fail(error, "WIN16_ROOT", "", "a folder, as neither WIN16_ROOT nor HOME is set");
    s->root = Absolute(v + "/.local/share/win16");
    return true;
}

bool ParseMemory(Settings* s, std::string* error) {
    std::string v;
    if (!Get("WIN16_FREE_MEMORY", &v))
        return true;
    uint64_t bytes = 0;
    if (!ParseUnsigned(v, 0, 0xFFFFFFFF, &bytes))
        return Fail(error, "WIN16_FREE_MEMORY", v, "bytes from 0 to 4294967295");
    // The separate flag tells a given value of 0 from a variable that is not set.
    s->freeMemorySet = true;
    s->freeMemory = uint32_t(bytes);
    return true;
}

// Drive letters, each alone with an optional colon, apart by commas or
// blanks ("D", "d:", "D,E", "D: E:"); a word such as "yes" is no list of drives.
bool ParseCdrom(Settings* s, std::string* error) {
    std::string v;
    if (!Get("WIN16_CDROM", &v))
        return true;
    const char* expected = "drive letters such as D or D,E";
    std::string letters;
    size_t at = 0;
    // After the last word at is npos; the search from there finds nothing and ends the loop.
    while ((at = v.find_first_not_of(", ", at)) != std::string::npos) {
        size_t end = v.find_first_of(", ", at);
        std::string word = v.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end;
        char c = word[0];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Z' || word.size() > 2 || (word.size() == 2 && word[1] != ':'))
            return Fail(error, "WIN16_CDROM", v, expected);
        // A repeated letter is kept once, in the order of first mention: "d, E: D" gives "DE".
        if (letters.find(c) == std::string::npos)
            letters += c;
    }
    // Reached with no letters when the value holds only commas and blanks.
    if (letters.empty())
        return Fail(error, "WIN16_CDROM", v, expected);
    s->cdromDrives = letters;
    return true;
}

bool ParseX11Window(Settings* s, std::string* error) {
    std::string v;
    if (!Get("XSCREENSAVER_WINDOW", &v))
        return true;
    unsigned long id = 0;
    if (!ParseWindowId(v, &id))
        return Fail(error, "XSCREENSAVER_WINDOW", v, "a window id such as 0x2a00007");
    s->x11Window = id;
    // A display named in WIN16_DISPLAY wins over the window's presence; the id is stored either
    // way. This relies on ParseDisplay having run before.
    if (s->display == DisplayKind::Auto)
        s->display = DisplayKind::X11;
    return true;
}

} // namespace

bool ParseWindowId(const std::string& text, unsigned long* id) {
    // strtoul would skip leading blanks and accept a sign, turning "-1" into a huge id, so these
    // are refused first.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose: "0x2a00007" is hexadecimal, "44040199" is the same id in
    // decimal, and a leading 0 means octal, so "010" is 8. Zero is refused below, as it names no
    // window.
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (errno || end != text.c_str() + text.size() || v == 0)
        return false;
    *id = v;
    return true;
}

bool LoadSettings(Settings* s, std::string* error) {
    *s = Settings{};
    std::string v;
    // The chain stops at the first failure, so *error describes one variable and *s is then only
    // partly filled.
    if (!ParseDisplay(s, error) || !ParseScreen(s, error) ||
        !ParseFlag("WIN16_WINDOWED", &s->windowed, error) || !ParseClock(s, error) ||
        !ParseRoot(s, error) || !ParseMemory(s, error) ||
        !ParseFlag("WIN16_TRANSPARENT", &s->transparent, error) || !ParseCdrom(s, error) ||
        !ParseX11Window(s, error) || !ParseRecordRate(s, error))
        return false;
    // The script variables are only stored as written; neither is opened or checked here.
    if (Get("WIN16_SCRIPT", &v))
        s->script = v;
    if (Get("WIN16_CHILD_SCRIPT", &v))
        s->childScript = v;
    return true;
}

const Settings& TheSettings() {
    return theSettings;
}
// Gives the same object as TheSettings, so a change made here shows through every reference
// already handed out.
Settings& MutableSettings() {
    return theSettings;
}

} // namespace win16
