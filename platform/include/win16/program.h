/* What a program gives the host besides WinMain: its start-up and exit
 * routines, in explicit ordered tables, and its module description.
 *
 * The host runs, in this order: the layer's own start-up, the libraries'
 * start-up routines (WIN16_LIBRARY_STARTUP), the program's ordinary start-up
 * routines, its system start-up routines, WinMain, the system exit routines,
 * the ordinary exit routines; each table in the order it is written. */
#ifndef WIN16_PROGRAM_H
#define WIN16_PROGRAM_H

#include <win16/types.h>

#ifndef RC_INVOKED
WIN16_BEGIN_DECLS

typedef void (*WIN16ROUTINE)(HINSTANCE instance);

typedef struct tagWIN16PROGRAM {
    const WIN16ROUTINE* startupOrdinary; /* each table ends with a null entry; null: none */
    const WIN16ROUTINE* startupSystem;
    const WIN16ROUTINE* exitSystem;
    const WIN16ROUTINE* exitOrdinary;
} WIN16PROGRAM;

/* Each program defines these once. */
extern const WIN16PROGRAM win16Program;
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd);

/* The program's own part of its usage text (--help), optional: what follows
 * "Usage: NAME ", its synopsis and then its options and exit statuses; the
 * host adds its own options, the settings and its exit statuses. The version
 * (--version) is defined by win16_add_program from the project's version. */
extern const char win16ProgramUsage[];
extern const char win16ProgramVersion[];

/* The program's arguments; __argv[0] is the program file as a DOS path. */
WIN16_API int __argc;
WIN16_API char** __argv;

/* A library's start-up routine, run after the layer's own start-up and before
 * the program's routines. Registering (from a static initialiser) calls no API. */
WIN16_API void Win16RegisterLibraryStartup(WIN16ROUTINE routine);

WIN16_END_DECLS
#endif /* RC_INVOKED */

/* Stores the module description ("SCRNSAVE:Tarvelin") in the program file, in
 * the ELF section .win16desc, where the layer can read it from another file. */
#define WIN16_MODULE_DESCRIPTION(text)                                                             \
    __attribute__((section(".win16desc"), used)) static const char win16ModuleDescription_[] = text

#define WIN16_LIBRARY_STARTUP(routine)                                                             \
    static const int win16LibraryStartup_##routine = (Win16RegisterLibraryStartup(routine), 0)

#endif
