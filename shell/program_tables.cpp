// The start-up and exit tables the host runs around WinMain.
#include "shell/program_routines.h"

const WIN16PROGRAM win16Program = {saverStartupOrdinary, saverStartupSystem, saverExitSystem,
                                   saverExitOrdinary};

const char win16ProgramUsage[] = R"([/s | /c] [--root | --window-id ID]

Tarvelin, the screen saver: smileys bounce across a black screen and now and
then circle a logo. A key, a click or a mouse movement of 50 pixels ends it.

  /s, -s     run the screen saver (also with no option or an unknown one)
  /c, -c     show the About box; "/c /s" shows it, then runs the saver

Exit statuses of the program: 0 done; 1 another instance is running.
)";
