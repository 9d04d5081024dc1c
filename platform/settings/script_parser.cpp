// Reading and checking the host script.
#include "script.h"

#include <windows.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace win16 {

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// A decimal number of seconds: digits with an optional fraction, no sign.
bool ParseSeconds(const std::string& text, uint64_t* ms) {
    if (text.empty() || text == ".")
        return false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c < '0' || c > '9')
            return false;
    }
    double value = std::strtod(text.c_str(), nullptr);
    if (!(value < 1e9))
        return false;
    *ms = uint64_t(std::llround(value * 1000.0));
    return true;
}

bool ParseCoordinate(const std::string& text, int* value) {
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
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return "";
    }
    size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string::npos)
        return "";
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

bool ParseKey(const std::string& name, bool allowAlt, ScriptEvent* e, std::string* reason) {
    std::string n = name;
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
        if (!ParseSeconds(w.back(), &e->durationMs) || e->durationMs == 0) {
            *reason = "bad duration '" + w.back() + "'";
            return false;
        }
        std::string rest = RestAfterWords(line, 2);
        e->file = rest.substr(0, rest.size() - w.back().size());
        while (!e->file.empty() && (e->file.back() == ' ' || e->file.back() == '\t'))
            e->file.pop_back();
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
    if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9')))
        return n[0];
    if (n.size() >= 2 && n[0] == 'F') {
        int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 12 && n == "F" + std::to_string(f))
            return VK_F1 + f - 1;
    }
    return -1;
}

bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error) {
    events->clear();
    std::istringstream in(text);
    std::string line;
    uint64_t previous = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "WIN16_SCRIPT: cannot read '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    if (!ParseScript(text.str(), events, &reason)) {
        *error = "WIN16_SCRIPT: " + path + ": " + reason;
        return false;
    }
    return true;
}

} // namespace win16
