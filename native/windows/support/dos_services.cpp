// The DOS runtime's directory search and file times on Win32, and the
// primitives of safe extraction: a temporary file beside the target, the
// atomic replace once the data is checked, and a look at a path that does
// not follow reparse points (symbolic links, junctions), so an archive can
// never write through one.
#include <win16/dos.h>

#include <cstdio>
#include <cstring>

namespace {

// The search state kept in find_t's reserved bytes: the Win32 search handle
// and the attributes asked for.
struct SearchState {
    HANDLE handle;
    unsigned attributes;
};
static_assert(sizeof(SearchState) <= sizeof(find_t::reserved));

SearchState* State(find_t* found) {
    return reinterpret_cast<SearchState*>(found->reserved);
}

bool Wanted(const WIN32_FIND_DATAA& data, unsigned attributes) {
    const DWORD a = data.dwFileAttributes;
    if ((a & FILE_ATTRIBUTE_HIDDEN) && !(attributes & _A_HIDDEN))
        return false;
    if ((a & FILE_ATTRIBUTE_SYSTEM) && !(attributes & _A_SYSTEM))
        return false;
    return !(a & FILE_ATTRIBUTE_DIRECTORY) || (attributes & _A_SUBDIR);
}

void Fill(const WIN32_FIND_DATAA& data, find_t* found) {
    found->attrib = char(data.dwFileAttributes & 0x3F);
    FILETIME local;
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToDosDateTime(&local, &found->wr_date, &found->wr_time);
    found->size = data.nFileSizeHigh ? LONG(0x7FFFFFFF) : LONG(data.nFileSizeLow);
    const char* shortName = data.cAlternateFileName[0] ? data.cAlternateFileName : data.cFileName;
    std::snprintf(found->name, sizeof found->name, "%s", shortName);
    // The long name is looked up again by Win16FindLongName from the handle's
    // last entry, which Win32 does not keep: store it after the state.
}

// The long name of the last entry of each search, by handle.
struct LongName {
    HANDLE handle;
    char name[MAX_PATH];
};
LongName longNames[16];

void KeepLongName(HANDLE handle, const char* name) {
    LongName* slot = nullptr;
    for (LongName& entry : longNames)
        if (entry.handle == handle || (!slot && !entry.handle))
            slot = &entry;
    if (!slot)
        slot = &longNames[0];
    slot->handle = handle;
    std::snprintf(slot->name, sizeof slot->name, "%s", name);
}

void ForgetLongName(HANDLE handle) {
    for (LongName& entry : longNames)
        if (entry.handle == handle)
            entry.handle = nullptr;
}

unsigned Next(find_t* found, WIN32_FIND_DATAA& data, bool first) {
    SearchState* state = State(found);
    for (;;) {
        if (!first && !FindNextFileA(state->handle, &data)) {
            ForgetLongName(state->handle);
            FindClose(state->handle);
            state->handle = INVALID_HANDLE_VALUE;
            return 18;
        }
        first = false;
        if (Wanted(data, state->attributes)) {
            Fill(data, found);
            KeepLongName(state->handle, data.cFileName);
            return 0;
        }
    }
}

} // namespace

unsigned _dos_findfirst(const char* path, unsigned attributes, find_t* found) {
    std::memset(found, 0, sizeof *found);
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(path, &data);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_PATH_NOT_FOUND ? 3 : 2;
    *State(found) = SearchState{handle, attributes};
    const unsigned result = Next(found, data, true);
    return result == 18 ? 2 : result;
}

unsigned _dos_findnext(find_t* found) {
    SearchState* state = State(found);
    if (!state->handle || state->handle == INVALID_HANDLE_VALUE)
        return 18;
    WIN32_FIND_DATAA data;
    return Next(found, data, false);
}

void Win16FindLongName(const find_t* found, char* name, int size) {
    if (size <= 0)
        return;
    HANDLE handle = reinterpret_cast<const SearchState*>(found->reserved)->handle;
    for (const LongName& entry : longNames)
        if (handle && entry.handle == handle) {
            std::snprintf(name, size_t(size), "%s", entry.name);
            return;
        }
    std::snprintf(name, size_t(size), "%s", found->name);
}

namespace {

unsigned DosError() {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? unsigned(error) : 5;
}

} // namespace

unsigned _dos_getfileattr(const char* path, unsigned* attributes) {
    const DWORD a = GetFileAttributesA(path);
    if (a == INVALID_FILE_ATTRIBUTES)
        return DosError();
    *attributes = unsigned(a & 0x37);
    return 0;
}

unsigned _dos_setfileattr(const char* path, unsigned attributes) {
    // The bits DOS lets a program set; a plain file is FILE_ATTRIBUTE_NORMAL.
    const DWORD a = attributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH);
    return SetFileAttributesA(path, a ? a : FILE_ATTRIBUTE_NORMAL) ? 0 : DosError();
}

unsigned _dos_getftime(HFILE file, WORD* date, WORD* time) {
    FILETIME written, local;
    HANDLE handle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file));
    if (!GetFileTime(handle, nullptr, nullptr, &written) ||
        !FileTimeToLocalFileTime(&written, &local) || !FileTimeToDosDateTime(&local, date, time))
        return 6;
    return 0;
}

unsigned _dos_setftime(HFILE file, WORD date, WORD time) {
    FILETIME local, written;
    HANDLE handle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file));
    if (!DosDateTimeToFileTime(date, time, &local) || !LocalFileTimeToFileTime(&local, &written) ||
        !SetFileTime(handle, nullptr, nullptr, &written))
        return 6;
    return 0;
}

int Win16ReplaceFile(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : -1;
}

HFILE Win16CreateTempFile(const char* besidePath, char* path, int size) {
    char folder[MAX_PATH];
    std::snprintf(folder, sizeof folder, "%s", besidePath);
    char* cut = std::strrchr(folder, '\\');
    if (char* slash = std::strrchr(folder, '/'); slash && (!cut || slash > cut))
        cut = slash;
    if (cut)
        cut[1] = '\0';
    else
        std::strcpy(folder, ".");
    char temp[MAX_PATH];
    // GetTempFileName creates the file, so the name is ours alone.
    if (size <= 0 || !GetTempFileNameA(folder, "ARJ", 0, temp) || std::strlen(temp) >= size_t(size))
        return HFILE_ERROR;
    HANDLE handle = CreateFileA(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileA(temp);
        return HFILE_ERROR;
    }
    std::strcpy(path, temp);
    return HFILE(reinterpret_cast<INT_PTR>(handle));
}

int Win16SetFileMode(const char*, unsigned) {
    return 0;
}

BOOL Win16HostPath(const char* dosPath, char* hostPath, int size) {
    if (!dosPath || size <= 0 || std::strlen(dosPath) >= size_t(size))
        return FALSE;
    std::strcpy(hostPath, dosPath);
    return TRUE;
}

int lstat(const char* path, struct stat* st) {
    const DWORD a = GetFileAttributesA(path);
    if (a == INVALID_FILE_ATTRIBUTES)
        return -1;
    std::memset(st, 0, sizeof *st);
    if (a & FILE_ATTRIBUTE_REPARSE_POINT)
        st->st_mode = 0; // neither a file nor a folder
    else
        st->st_mode = (a & FILE_ATTRIBUTE_DIRECTORY) ? S_IFDIR : S_IFREG;
    return 0;
}
