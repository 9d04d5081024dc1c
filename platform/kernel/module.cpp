// The program's module: found from /proc/self/exe at start, with the .res
// image that the build embedded in the program file (symbols
// win16ResourceData and win16ResourceEnd, see cmake/Win16.cmake).
#include "module.h"

#include "codepage.h"
#include "drives.h"
#include "handles.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

// Defined by the program when it embeds resources; the references are weak so
// programs without resources link as well.
extern "C" const uint8_t win16ResourceData[] __attribute__((weak));
extern "C" const uint8_t win16ResourceEnd[] __attribute__((weak));

namespace win16 {
namespace {

Module* program = nullptr;

// Cuts at the first dot, as GetModuleHandle does, so that the two names compare equal:
// C:\APPS\EDIT.V2.EXE gives EDIT. A dot in first place does not cut, and a path without a
// backslash is taken whole.
std::string ModuleNameOf(const std::string& dosPath) {
    std::string name = dosPath.substr(dosPath.find_last_of('\\') + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return UpperCase1252(name);
}

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size) {
    // A short read counts as failure, so callers never use a half-filled structure.
    return pread(fd, buffer, size, off_t(offset)) == ssize_t(size);
}

} // namespace

bool ModuleStartup() {
    ModuleShutdown();
    program = new (std::nothrow) Module;
    if (!program)
        return false;
    char exe[PATH_MAX];
    // readlink does not terminate the path, so one byte is held back for the zero.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return false;
    exe[n] = 0;
    program->hostPath = exe;
    if (!HostToDosPath(program->hostPath, &program->dosPath))
        return false;
    program->name = ModuleNameOf(program->dosPath);
    const uint8_t* res = win16ResourceData;
    const uint8_t* end = win16ResourceEnd;
    // Weak symbols that nothing defines have null addresses, which is how a program without
    // resources gets past this block.
    if (res && end && end > res) {
        program->resourceImage = res;
        program->resourceImageSize = size_t(end - res);
        std::string error;
        if (!ParseResFile(res, size_t(end - res), &program->resources, &error)) {
            std::fprintf(stderr, "win16: the program's resources are damaged: %s\n", error.c_str());
            // Damaged resources do not stop the start; the program runs with an empty list.
            program->resources.clear();
        }
    }
    // Sized after parsing, so that both lists have one slot per resource entry under the same
    // index; 0 marks a handle not made yet.
    program->resourceHandles.assign(program->resources.size(), 0);
    program->iconHandles.assign(program->resources.size(), 0);
    program->instance = HandleAs<HINSTANCE>(HandleNew(HandleKind::Instance, program));
    return program->instance != nullptr;
}

void ModuleShutdown() {
    if (!program)
        return;
    // The handle goes while the module it stands for still exists, and the module's other handles
    // are released before it is deleted.
    HandleDelete(reinterpret_cast<uintptr_t>(program->instance));
    ModuleReleaseResourceHandles(program);
    delete program;
    program = nullptr;
}

Module* ProgramModule() {
    return program;
}

Module* ModuleOf(HINSTANCE instance) {
    // The result is still null when no program module exists.
    if (!instance)
        return program;
    return HandleObject<Module>(instance, HandleKind::Instance);
}

bool ReadModuleDescription(const std::string& hostPath, std::string* text) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool found = false;
    Elf64_Ehdr eh;
    // The entry size must match because the offsets below multiply by it, and the name table's
    // index must lie inside the section table.
    if (ReadAt(fd, 0, &eh, sizeof eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
        eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_shentsize == sizeof(Elf64_Shdr) &&
        eh.e_shstrndx < eh.e_shnum) {
        Elf64_Shdr names;
        // Section headers lie one after another: at 64 bytes each, header 5 starts 320 bytes after
        // e_shoff.
        if (ReadAt(fd, eh.e_shoff + uint64_t(eh.e_shstrndx) * sizeof(Elf64_Shdr), &names,
                   sizeof names)) {
            for (unsigned i = 0; i < eh.e_shnum && !found; ++i) {
                Elf64_Shdr sh;
                char name[16] = {};
                if (!ReadAt(fd, eh.e_shoff + uint64_t(i) * sizeof sh, &sh, sizeof sh) ||
                    sh.sh_name >= names.sh_size)
                    continue;
                // A plain pread, since a name near the end of the file may fill only part of the
                // buffer. The last byte stays zero, so strcmp always finds an end. The size limit
                // keeps the allocation below small.
                if (pread(fd, name, sizeof name - 1, off_t(names.sh_offset + sh.sh_name)) <= 0 ||
                    std::strcmp(name, ".win16desc") != 0 || sh.sh_size > 4096)
                    continue;
                std::string bytes(sh.sh_size, '\0');
                if (!ReadAt(fd, sh.sh_offset, bytes.data(), bytes.size()))
                    break;
                *text = bytes.substr(0, bytes.find('\0'));
                // The text is set only on success; on failure the caller's string is untouched.
                found = true;
            }
        }
    }
    close(fd);
    return found;
}

} // namespace win16
