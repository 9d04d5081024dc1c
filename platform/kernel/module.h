// Modules: the running program (and, in tests, the test binary), its file
// as a host and a DOS path, its instance handle and its embedded resources.
#pragma once

#include "res_format.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win16 {

struct Module {
    std::string hostPath; // the program file on the host
    std::string dosPath;  // the same seen through its drive (1252)
    std::string name;     // module name: the file name without extension, upper case
    std::vector<ResEntry> resources;
    // The resources' image in the program's read-only data.
    const uint8_t* resourceImage = nullptr;
    size_t resourceImageSize = 0;
    std::vector<uintptr_t> resourceHandles; // HRSRC per entry, made on first use
    std::vector<uintptr_t> iconHandles;     // HICON or HCURSOR per entry, made on first use
    HINSTANCE instance = nullptr;
};

// Creates the program's module from /proc/self/exe and its embedded .res.
bool ModuleStartup();
void ModuleShutdown();

Module* ProgramModule();
// The module of an instance handle; a null handle means the program.
Module* ModuleOf(HINSTANCE instance);

// Frees the HRSRC, HICON and HCURSOR handles a module handed out.
void ModuleReleaseResourceHandles(Module* module);

// Reads the module description (the .win16desc section) of a program file.
bool ReadModuleDescription(const std::string& hostPath, std::string* text);

} // namespace win16
