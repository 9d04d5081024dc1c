// tarvelin's start-up and exit routines in the order they run, as tables
// that end with a null entry. The program hands them to the host; tests and
// benchmarks that run the saver in-process walk them the same way.
#pragma once

#include <win16/program.h>

extern const WIN16ROUTINE saverStartupOrdinary[];
extern const WIN16ROUTINE saverStartupSystem[];
extern const WIN16ROUTINE saverExitSystem[];
extern const WIN16ROUTINE saverExitOrdinary[];

// Runs one table.
void RunRoutines(const WIN16ROUTINE* table, HINSTANCE instance);
