// Unpacking the archive through the extraction library, with the progress
// callback that keeps the status window up to date.
#pragma once

#include "foundation/file_name.h"

#include <windows.h>

// The file being written; created empty by a start-up routine, deleted by an
// exit routine.
extern FileName* extractName;

// Unpacks `archive` into `destination` (created when missing, then made the
// current directory): the library's result, 0 on success. When the
// destination cannot be created or entered, an error box names it and the
// library is not called.
int ExtractArchive(const FileName& destination, const FileName& archive);

// The library's progress callback; always 0, so the library goes on.
WORD CALLBACK ExtractCallback(WORD type, LONG_PTR value);

// Start-up and exit routines for `extractName`.
void ExtractNameStartup(HINSTANCE instance);
void ExtractNameShutdown(HINSTANCE instance);
