// The host script: one timed event a line, "SECONDS ACTION ARGS...", played
// at the program's idle points. The whole script is read and checked before
// the program starts; a bad line stops the start with its number and reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win16 {

struct ScriptEvent {
    enum class Action : uint8_t { Key, KeyDown, KeyUp, Move, Click, Screenshot, Record, Discard };
    uint64_t atMs = 0; // program clock, milliseconds since start
    Action action = Action::Key;
    int key = 0;      // virtual-key code
    bool alt = false; // key: held with Alt
    int x = 0, y = 0;
    int button = 0;          // click: 0 left, 1 right, 2 middle
    std::string file;        // screenshot, record (host path as written)
    uint64_t durationMs = 0; // record
    int line = 0;
};

// Parses a whole script; false with "line N: reason" in *error.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error);
// Reads and parses a script file; the error names the file.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error);

// The virtual-key code of a name without its VK_ prefix ("ESCAPE", "F1", "A"); -1 if unknown.
int VirtualKeyByName(const std::string& name);

} // namespace win16
