// Loading a shared library and its functions by name.
#include "shared_library.h"

#include <dlfcn.h>

namespace win16 {

void* OpenSharedLibrary(const char* file, const char* label, std::string* error) {
    // RTLD_LOCAL: its symbols serve only the table that asked for them.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *error = std::string(label) + " could not be loaded: " + (why ? why : "no reason given");
    }
    return library;
}

void* FindSharedFunction(void* library, const char* label, const char* name, std::string* error) {
    void* function = dlsym(library, name);
    if (!function)
        *error = std::string(label) + " has no function " + name;
    return function;
}

} // namespace win16
