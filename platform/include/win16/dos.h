/* The DOS services of the C runtime of Windows 3.1 programs, on the layer's
 * drives: directory search, current drive and directories, directory
 * creation and removal, file attributes, times and deletion. All paths are DOS
 * paths (code page 1252), mapped through the drives; none reaches the host's
 * C library directly. Results follow the Microsoft C runtime: 0 for success,
 * a DOS error code or -1 for failure, as each line says. */
#ifndef WIN16_DOS_H
#define WIN16_DOS_H

#include <win16/types.h>

/* Attribute bits of directory entries. */
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

#ifndef RC_INVOKED
WIN16_BEGIN_DECLS

struct find_t {
    char reserved[21]; /* the search's own state */
    char attrib;
    WORD wr_time; /* DOS time: hours << 11 | minutes << 5 | seconds / 2 */
    WORD wr_date; /* DOS date: (year - 1980) << 9 | month << 5 | day */
    LONG size;
    char name[13]; /* 8.3 name as DOS shows it; see find_t_long for the host name */
};

/* 0 when an entry matching the pattern (wildcards * and ?) and the attribute
 * mask was found, else a DOS error code (2 file not found, 3 path not found,
 * 18 no more files). Normal files always match; hidden, system, directory and
 * volume entries only when their bit is in the mask. */
WIN16_API unsigned _dos_findfirst(const char* path, unsigned attributes, struct find_t* found);
WIN16_API unsigned _dos_findnext(struct find_t* found);
/* The full host name of the last entry found (the 8.3 name may be shortened),
 * in code page 1252; at most size bytes with the terminating zero. */
WIN16_API void Win16FindLongName(const struct find_t* found, char* name, int size);

/* Current drive (1 = A:, 3 = C:, 26 = Z:) and directory of each drive. */
WIN16_API int _getdrive(void);
WIN16_API int _chdrive(int drive);                           /* 0 done, -1 no such drive */
WIN16_API char* _getdcwd(int drive, char* buffer, int size); /* "C:\DIR"; 0: current drive */
WIN16_API char* _getcwd(char* buffer, int size);
WIN16_API int _chdir(const char* path); /* 0 done, -1 failed */
WIN16_API int _mkdir(const char* path); /* 0 done, -1 failed */
WIN16_API int _rmdir(const char* path);
WIN16_API int _unlink(const char* path);
WIN16_API int _dos_rename(const char* from, const char* to); /* 0 done; replaces no file */
/* Moves `from` over `to` in one step (the old `to`, if any, is replaced
 * atomically); 0 done, -1 failed. Both on the same drive. */
WIN16_API int Win16ReplaceFile(const char* from, const char* to);

WIN16_API unsigned _dos_getfileattr(const char* path, unsigned* attributes);
WIN16_API unsigned _dos_setfileattr(const char* path, unsigned attributes);
/* File time of an open file (HFILE of _lopen/_lcreat), DOS date and time. */
WIN16_API unsigned _dos_getftime(HFILE file, WORD* date, WORD* time);
WIN16_API unsigned _dos_setftime(HFILE file, WORD date, WORD time);

/* Host extensions: the Unix permission bits of a file, and the host path a
 * DOS path maps to (for diagnostics only; programs never open it). */
WIN16_API int Win16SetFileMode(const char* path, unsigned mode);
/* Creates a new, empty file with a name of its own in the directory of
 * `besidePath` (for writing a file under a temporary name and then moving it
 * over the target with Win16ReplaceFile). Its DOS path goes to `path` (size
 * bytes); the file is open for writing. HFILE_ERROR on failure. */
WIN16_API HFILE Win16CreateTempFile(const char* besidePath, char* path, int size);
WIN16_API BOOL Win16HostPath(const char* dosPath, char* hostPath, int size);

WIN16_END_DECLS
#endif /* RC_INVOKED */
#endif
