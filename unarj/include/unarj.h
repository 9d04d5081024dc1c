/* The ARJ extraction library: one entry point that unpacks, lists nothing
 * and asks through a callback. Archives made by ARJ on DOS, Windows and
 * UNIX, methods 0 (stored) to 4, are unpacked into the current directory
 * of the calling program, through the layer's DOS file calls.
 *
 * Command text: a letter, one space, the archive's DOS path (the rest of the
 * text; it may hold spaces):
 *   "x ARCHIVE"  extract with the stored folders
 *   "e ARCHIVE"  extract every file into the current directory itself
 *   "t ARCHIVE"  test every member's CRC, write nothing
 *
 * Callback (type, value) -> WORD, per member in this order:
 *   UNARJ_QUESTION (2)  value: text. The file exists, may it be replaced?
 *                       0 = yes; any other answer keeps the old file and
 *                       skips the member. Only with UNARJ_ASK_OVERWRITE.
 *   UNARJ_NAME (7)      value: text, the DOS path about to be written,
 *                       relative to the current directory
 *   UNARJ_SIZE (4)      value: the member's original size (32-bit)
 *   UNARJ_WRITTEN (9)   value: the bytes written so far (32-bit), about a
 *                       hundred times per member at most and once at its end
 *   UNARJ_ERROR (3)     value: text, German, naming the file and the reason;
 *                       the extraction then ends with a non-zero result
 * Text values are zero-terminated ANSI strings, valid during the call only.
 * Results of types other than 2 are ignored.
 *
 * Safety: no member is written outside the current directory; members are
 * written under temporary names and moved over their targets only after the
 * whole archive was read and every CRC matched, so a failed run changes
 * nothing. */
#ifndef UNARJ_H
#define UNARJ_H

#include <windows.h>

#ifndef RC_INVOKED

/* Callback types. */
#define UNARJ_QUESTION 2
#define UNARJ_ERROR 3
#define UNARJ_SIZE 4
#define UNARJ_NAME 7
#define UNARJ_WRITTEN 9

/* Flag bits. The installer passes 1. Bits not named here are reserved and
 * ignored. */
#define UNARJ_ASK_OVERWRITE 0x0001 /* ask (type 2) before replacing a file; without it, replace */

/* Results: 0 when every member was extracted (or tested) without fault. */
#define UNARJ_OK 0
#define UNARJ_BAD_COMMAND 1 /* not one of the three commands */
#define UNARJ_NOT_FOUND 2   /* the archive cannot be opened */
#define UNARJ_DAMAGED 3     /* headers or packed data are broken */
#define UNARJ_CRC_ERROR 4   /* a member did not unpack to its CRC */
#define UNARJ_WRITE_ERROR 5 /* a file or folder could not be written (disk full...) */
#define UNARJ_UNSUPPORTED 6 /* unknown method, garbled (encrypted) or multi-volume */
#define UNARJ_REFUSED 7     /* a name or entry that would leave the destination, a link... */
#define UNARJ_NO_MEMORY 8

/* Messages of the progress control "StatusBar" that the library registers
 * when it is loaded; both take wParam 0 and a 32-bit value in lParam. */
#define STATUSBAR_SETPOS (WM_USER + 2)   /* the filled part */
#define STATUSBAR_SETRANGE (WM_USER + 4) /* the full scale */

typedef WORD(CALLBACK* UNARJCALLBACK)(WORD type, LONG_PTR value);

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) WORD WINAPI UnarjExtract(LPCSTR command, WORD flags,
                                                                UNARJCALLBACK callback);

#ifdef __cplusplus
}
#endif

#endif /* RC_INVOKED */
#endif
