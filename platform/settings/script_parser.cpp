// Reading and checking the host script.
#include "script.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16 {

namespace {

// What separates words, and what is trimmed around a file name: one set for both,
// so that a line the check passes means the same when it is played.
constexpr char kBlanks[] = " \t\v\f\r";

// A script is a short text; anything larger is a wrong file, not a script.
constexpr off_t kMaxScriptBytes = 1 << 20;

// Only ASCII letters change, so the result does not depend on the locale and the bytes of UTF-8
// characters pass through as they are. The argument is a copy, and the caller's string keeps its
// case.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// Runs of blanks count as one separator and blanks at either end add nothing, so no word is ever
// empty. A blank line gives an empty list, which ParseScript takes as a line to skip.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(kBlanks); at != std::string::npos;) {
        size_t end = line.find_first_of(kBlanks, at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(kBlanks, end);
    }
    return words;
}

// A decimal number of seconds: digits with an optional fraction, no sign.
bool ParseSeconds(const std::string& text, uint64_t* ms) {
    // A lone "." would pass the character loop below although it holds no digit. "5." and ".5" are
    // both accepted.
    if (text.empty() || text == ".")
        return false;
    bool point = false;
    // This filter keeps out forms that strtod itself would take, such as "1e5", "-1", "0x10" or
    // "inf". A second point falls through to the digit test and fails there.
    for (char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c < '0' || c > '9')
            return false;
    }
    double value = std::strtod(text.c_str(), nullptr);
    // The bound keeps the product with 1000 far inside the range of llround; a digit string too
    // long for a double becomes infinity and fails here too. The result is rounded to the nearest
    // millisecond: "2.5" gives 2500, "0.0004" gives 0.
    if (!(value < 1e9))
        return false;
    *ms = uint64_t(std::llround(value * 1000.0));
    return true;
}

bool ParseCoordinate(const std::string& text, int* value) {
    // Five digits at most, so atoi cannot overflow; the limit of 32767, the largest signed 16-bit
    // value, is applied afterwards. "40000" passes this test and fails the last one.
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    *value = std::atoi(text.c_str());
    return *value <= 32767;
}

// Rest of the line after `count` words, trimmed: a file name may hold spaces.
std::string RestAfterWords(const std::string& line, int count) {
    // Works on the line itself and not on the split words, because joining those again would lose
    // the exact blanks inside a name. With count 2, "2 screenshot my  shot.bmp " gives "my
    // shot.bmp" with both inner spaces kept.
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(kBlanks, at);
        at = line.find_first_of(kBlanks, at);
        // The line ends with this word, so nothing can follow it.
        if (at == std::string::npos)
            return "";
    }
    size_t begin = line.find_first_not_of(kBlanks, at);
    if (begin == std::string::npos)
        return "";
    size_t end = line.find_last_not_of(kBlanks);
    return line.substr(begin, end - begin + 1);
}

bool ParseKey(const std::string& name, bool allowAlt, ScriptEvent* e, std::string* reason) {
    std::string n = name;
    // The prefix counts in either case, but only where the caller allows it: "Alt+F4" sets alt and
    // looks up "F4", while keydown and keyup look up the whole text and refuse it. A bare "alt+"
    // is too short to be stripped and ends as an unknown key.
    if (allowAlt && n.size() > 4 && strncasecmp(n.c_str(), "alt+", 4) == 0) {
        e->alt = true;
        n = n.substr(4);
    }
    e->key = VirtualKeyByName(n);
    if (e->key < 0) {
        *reason = "unknown key '" + name + "'";
        return false;
    }
    return true;
}

// Expects w to be Words(line) with at least one word, and *e to be a fresh event: only the fields
// its action uses are written, the others keep their defaults. Each return of false leaves the
// cause in *reason, to which ParseScript adds the line number.
bool ParseEvent(const std::string& line, const std::vector<std::string>& w, ScriptEvent* e,
                std::string* reason) {
    using A = ScriptEvent::Action;
    if (!ParseSeconds(w[0], &e->atMs)) {
        *reason = "bad time '" + w[0] + "' (seconds expected)";
        return false;
    }
    if (w.size() < 2) {
        *reason = "no action";
        return false;
    }
    const std::string action = w[1];
    // Cannot wrap below zero, since fewer than two words were refused above.
    size_t args = w.size() - 2;
    auto wantArgs = [&](size_t low, size_t high) {
        if (args >= low && args <= high)
            return true;
        *reason = "'" + action + "' takes " +
                  (low == high ? std::to_string(low)
                               : std::to_string(low) + " or " + std::to_string(high)) +
                  " argument" + (high == 1 ? "" : "s");
        return false;
    };
    if (action == "key" || action == "keydown" || action == "keyup") {
        e->action = action == "key" ? A::Key : action == "keydown" ? A::KeyDown : A::KeyUp;
        // The order matters: w[2] exists only once wantArgs has accepted the count.
        return wantArgs(1, 1) && ParseKey(w[2], action == "key", e, reason);
    }
    if (action == "move" || action == "click") {
        e->action = action == "move" ? A::Move : A::Click;
        if (!wantArgs(2, action == "move" ? 2 : 3))
            return false;
        if (!ParseCoordinate(w[2], &e->x) || !ParseCoordinate(w[3], &e->y)) {
            *reason = "bad point '" + w[2] + " " + w[3] + "'";
            return false;
        }
        // Only a click gets here with three arguments. Without the third, button keeps its default
        // 0, the left one. Unlike key names, button names must be in lower case.
        if (args == 3) {
            static const char* const buttons[] = {"left", "right", "middle"};
            e->button = -1;
            for (int i = 0; i < 3; ++i)
                if (w[4] == buttons[i])
                    e->button = i;
            if (e->button < 0) {
                *reason = "unknown button '" + w[4] + "'";
                return false;
            }
        }
        return true;
    }
    // There is no argument count to check, since a file name with spaces spans several words. A
    // "#" cannot be part of the name, because ParseScript has already cut the line there.
    if (action == "screenshot") {
        e->action = A::Screenshot;
        e->file = RestAfterWords(line, 2);
        if (e->file.empty()) {
            *reason = "'screenshot' needs a file";
            return false;
        }
        return true;
    }
    if (action == "record") {
        e->action = A::Record;
        if (args < 2) {
            *reason = "'record' needs a file and seconds";
            return false;
        }
        // The duration is the last word, so that the file name before it may hold spaces. A
        // duration that rounds to 0 ms, such as "0.0004", is refused as well.
        if (!ParseSeconds(w.back(), &e->durationMs) || e->durationMs == 0) {
            *reason = "bad duration '" + w.back() + "'";
            return false;
        }
        std::string rest = RestAfterWords(line, 2);
        // The rest is already trimmed and so ends in exactly the last word, which makes the
        // subtraction valid. "3 record my clip.avi 2.5" leaves "my clip.avi 2.5" (15 characters),
        // then "my clip.avi " (12), and the resize below drops the blank.
        e->file = rest.substr(0, rest.size() - w.back().size());
        size_t last = e->file.find_last_not_of(kBlanks);
        e->file.resize(last == std::string::npos ? 0 : last + 1);
        if (e->file.empty()) {
            *reason = "'record' needs a file and seconds";
            return false;
        }
        return true;
    }
    if (action == "discard") {
        e->action = A::Discard;
        return wantArgs(0, 0);
    }
    *reason = "unknown action '" + action + "'";
    return false;
}

} // namespace

// Case does not matter. The table goes first, then single letters and digits, then the function
// keys.
int VirtualKeyByName(const std::string& name) {
    static const struct {
        const char* name;
        int key;
    } keys[] = {
        {"SHIFT", VK_SHIFT},   {"CONTROL", VK_CONTROL}, {"MENU", VK_MENU}, {"SPACE", VK_SPACE},
        {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE},   {"TAB", VK_TAB},   {"LEFT", VK_LEFT},
        {"RIGHT", VK_RIGHT},   {"UP", VK_UP},           {"DOWN", VK_DOWN}, {"BACK", VK_BACK},
        {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT},   {"HOME", VK_HOME}, {"END", VK_END},
        {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},
    };
    std::string n = Upper(name);
    for (const auto& k : keys)
        if (n == k.name)
            return k.key;
    // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so the
    // character is the result.
    if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9')))
        return n[0];
    if (n.size() >= 2 && n[0] == 'F') {
        int f = std::atoi(n.c_str() + 1);
        // Comparing with the rebuilt name refuses what atoi lets through, such as "F01" or "F1X".
        // "F12" gives VK_F1 + 11.
        if (f >= 1 && f <= 12 && n == "F" + std::to_string(f))
            return VK_F1 + f - 1;
    }
    return -1;
}

// Stops at the first bad line; the events before it are then still in *events, so the list is of
// use only after true.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error) {
    events->clear();
    // A byte-order mark some editors put before UTF-8 text is no part of the first line.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    uint64_t previous = 0;
    // Blank and comment lines are counted too, so that the number matches what an editor shows.
    for (int number = 1; start < text.size(); ++number) {
        // The last line may lack its newline: find then gives npos, and min turns that into the
        // end of the text. The step to end + 1 then passes the size and ends the loop.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        // A carriage return is one of the blanks, so files with CRLF line ends parse the same.
        std::vector<std::string> w = Words(line);
        if (w.empty())
            continue;
        ScriptEvent e;
        e.line = number;
        std::string reason;
        if (!ParseEvent(line, w, &e, &reason)) {
            *error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        // Equal times are allowed and keep their order in the file. The comparison uses rounded
        // milliseconds, so "1.0004" may follow or precede "1".
        if (e.atMs < previous) {
            *error = "line " + std::to_string(number) + ": time " + w[0] +
                     " is earlier than the line before";
            return false;
        }
        previous = e.atMs;
        events->push_back(std::move(e));
    }
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error) {
    // Non-blocking, so that a FIFO without a writer cannot hold the start in open().
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *error = "WIN16_SCRIPT: cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat st;
    // The check is made on the open descriptor, so it concerns the very file that is read below. A
    // folder can be opened for reading and is turned away here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *error = "WIN16_SCRIPT: '" + path + "' is not a regular file";
        return false;
    }
    std::string text;
    bool tooLarge = st.st_size > kMaxScriptBytes;
    if (!tooLarge) {
        // Read at most one byte beyond the bound: a file that grows meanwhile is refused too.
        text.resize(size_t(kMaxScriptBytes) + 1);
        size_t got = 0;
        // One read may return less than was asked for, so the loop goes on until the end of the
        // file or a full buffer.
        while (got < text.size()) {
            ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *error = "WIN16_SCRIPT: cannot read '" + path + "': " + std::strerror(errno);
                // The message is built before this call, since close may change errno.
                close(fd);
                return false;
            }
            if (n == 0)
                break;
            got += size_t(n);
        }
        text.resize(got);
        // A file of exactly 1048576 bytes passes; the one extra byte of the buffer shows that
        // there was more.
        tooLarge = got > size_t(kMaxScriptBytes);
    }
    close(fd);
    if (tooLarge) {
        *error = "WIN16_SCRIPT: '" + path + "' is larger than " +
                 std::to_string(kMaxScriptBytes / 1024) + " KiB, too large for a script";
        return false;
    }
    std::string reason;
    if (!ParseScript(text, events, &reason)) {
        *error = "WIN16_SCRIPT: " + path + ": " + reason;
        return false;
    }
    return true;
}

} // namespace win16
