/* What a program gives the start-up code besides WinMain: its start-up and
 * exit routines in ordered tables (run around WinMain by the native support's
 * main), and its module description, which Windows takes from string
 * resource 1 instead. */
#ifndef TARVELIN_NATIVE_PROGRAM_H
#define TARVELIN_NATIVE_PROGRAM_H

#include <windows.h>

#ifndef RC_INVOKED
#include <stdlib.h>

WIN16_BEGIN_DECLS

typedef void (*WIN16ROUTINE)(HINSTANCE instance);

typedef struct tagWIN16PROGRAM {
    const WIN16ROUTINE* startupOrdinary; /* each table ends with a null entry; null: none */
    const WIN16ROUTINE* startupSystem;
    const WIN16ROUTINE* exitSystem;
    const WIN16ROUTINE* exitOrdinary;
} WIN16PROGRAM;

extern const WIN16PROGRAM win16Program;
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd);

/* The instance of the module (program or DLL) this code is linked into. */
WIN16_API HINSTANCE Win16ThisModule(void);

WIN16_END_DECLS
#endif /* RC_INVOKED */

#define WIN16_MODULE_DESCRIPTION(text) static_assert(sizeof(text) > 1, "module description")

/* A library's start-up routine runs when the library is loaded. */
#define WIN16_LIBRARY_STARTUP(routine)                                                             \
    static const int win16LibraryStartup_##routine = (routine(Win16ThisModule()), 0)

#endif
