// Libraries loaded by name when a feature first needs them, not at start:
// a saver that never draws text or writes a picture then never maps
// FreeType, fontconfig, libpng or giflib, nor what they pull in.
//
// The user keeps a table of the functions it calls, each found by name; the
// types stay those of the library's own headers.
#pragma once

#include <string>

namespace win16 {

// The handle of shared library `file` (its soname), kept to the end of the
// process; null with the reason in *error, which calls it `label`.
void* OpenSharedLibrary(const char* file, const char* label, std::string* error);

// Function `name` of a library opened above, called `label` in messages; null
// with the reason in *error.
void* FindSharedFunction(void* library, const char* label, const char* name, std::string* error);

// The same, stored as the function's own type in *function.
template <class Function>
bool FindFunction(void* library, const char* label, const char* name, Function* function,
                  std::string* error) {
    void* found = FindSharedFunction(library, label, name, error);
    *function = reinterpret_cast<Function>(found);
    return found != nullptr;
}

// Runs `load(&reason)`, which fills `functions` or returns false with the
// reason, on the first call only: later calls give the same answer. The
// table, or null with the reason in *error.
template <class Functions, class Load>
const Functions* LoadOnce(Functions& functions, Load load, std::string* error) {
    static bool tried = false, loaded = false; // one pair per table and loader
    static std::string failure;
    if (!tried) {
        tried = true;
        loaded = load(&failure);
    }
    if (!loaded) {
        *error = failure;
        return nullptr;
    }
    return &functions;
}

} // namespace win16
