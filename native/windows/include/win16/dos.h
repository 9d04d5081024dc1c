/* The DOS services of the C runtime of Windows 3.1 programs, on Win32: the
 * directory search of find_t, the file times of an open file, and the
 * primitives of safe extraction (a temporary file beside the target, an
 * atomic replace, and a look at what a path really is). The current drive
 * and directory calls are the C runtime's own (<direct.h>). Paths are
 * Windows paths in the ANSI code page. */
#ifndef TARVELIN_NATIVE_DOS_H
#define TARVELIN_NATIVE_DOS_H

#include <windows.h>

#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

#ifndef RC_INVOKED
#include <direct.h>
#include <io.h>
#include <sys/stat.h>

WIN16_BEGIN_DECLS

struct find_t {
    char reserved[21]; /* the search's own state */
    char attrib;
    WORD wr_time; /* DOS time */
    WORD wr_date; /* DOS date */
    LONG size;
    char name[13]; /* the 8.3 name */
};

/* 0 when an entry was found, else 2 (file not found), 3 (path not found) or
 * 18 (no more files), as the DOS calls answer. */
WIN16_API unsigned _dos_findfirst(const char* path, unsigned attributes, struct find_t* found);
WIN16_API unsigned _dos_findnext(struct find_t* found);
WIN16_API void Win16FindLongName(const struct find_t* found, char* name, int size);

/* The DOS attribute bits (_A_RDONLY, _A_HIDDEN, _A_SYSTEM, _A_SUBDIR, _A_ARCH)
 * of a file; 0 done, else the DOS error code. */
WIN16_API unsigned _dos_getfileattr(const char* path, unsigned* attributes);
WIN16_API unsigned _dos_setfileattr(const char* path, unsigned attributes);

WIN16_API unsigned _dos_getftime(HFILE file, WORD* date, WORD* time);
WIN16_API unsigned _dos_setftime(HFILE file, WORD date, WORD time);

/* Moves `from` over `to` in one step (the old `to` replaced); 0 done, -1 failed. */
WIN16_API int Win16ReplaceFile(const char* from, const char* to);
/* A new, empty file with a name of its own beside `besidePath`, open for
 * writing; its path goes to `path`. HFILE_ERROR on failure. */
WIN16_API HFILE Win16CreateTempFile(const char* besidePath, char* path, int size);
/* Windows keeps no Unix permission bits: nothing to do, 0. */
WIN16_API int Win16SetFileMode(const char* path, unsigned mode);
/* The path itself: DOS paths are the system's own. */
WIN16_API BOOL Win16HostPath(const char* dosPath, char* hostPath, int size);

WIN16_END_DECLS

#ifdef __cplusplus
/* What a path names without following it: a reparse point (a symbolic link
 * or a junction) is neither a file nor a folder, so nothing is written
 * through it. 0 when the path exists. */
int lstat(const char* path, struct stat* st);
#endif

#endif /* RC_INVOKED */
#endif
