// The process environment as both programs see it: it can be pre-set from
// the program's string resources 20 to 29 (each a text NAME=value), loaded
// once per run, at start-up or at the first GetEnvironment.
#pragma once

#include "foundation/object.h"

#include <windows.h>

// Adds the resource strings 20, 21, ... up to 29 to the environment,
// stopping at the first missing or empty one; only the first call does so.
void LoadEnvironmentStrings();
// NAME=value, made in a 256-byte buffer (cut to fit); an empty value sets
// the variable to the empty text.
void SetEnvironment(const char* name, const char* value);
// Puts a copy of a NAME=value text into the environment.
void PutEnvironment(const char* text);
// The value, or null (or `defaultValue`) when the variable is not set.
const char* GetEnvironment(const char* name);
const char* GetEnvironment(const char* name, const char* defaultValue);

// The object start-up creates: it loads the resource strings, and the
// module whose strings those are is the one it was made for.
class EnvironmentTable : public Object {
  public:
    explicit EnvironmentTable(HINSTANCE instance);
};
