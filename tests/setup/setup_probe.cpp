// A test program built from the installer's own parts, its resources and
// start-up tables, that runs one part at a time and prints what the status
// window shows, so that the tests see the installer's windows and boxes
// without reading pixels as text. The host script answers its boxes and
// takes the screenshots the tests compare.
//
//   fields            extract beside the probe, then the edge cases of the
//                     status lines, then wait for Alt+F4 until 4 s
//   boxes             pairs of boxes: MessageBoxF's and the one it must equal
//   baddir            destinations that cannot be entered, each error box
//                     followed by the box it must equal
//   reference STYLE [TEXTFILE]
//                     extract as the installer does, then show the text of
//                     the DOS file TEXTFILE (or the library's own error for
//                     this archive) in a box of STYLE over the status window
#include "foundation/window_text.h"
#include "setup/extraction.h"
#include "setup/installer.h"
#include "setup/message_box.h"
#include "setup/message_pump.h"
#include "setup/status_ids.h"
#include "setup/status_window.h"

#include <unarj.h>
#include <win16/dos.h>
#include <win16/program.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void PrintField(const char* name, int id) {
    char text[256] = "";
    GetDlgItemText(statusDialog, id, text, sizeof text);
    std::printf("%s=%s\n", name, text);
}

int closeRequests = 0;

// The status window's own procedure, with the close requests counted, so
// that a test sees Alt+F4 arrive as well as its having no effect.
INT_PTR CALLBACK CountingStatusProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        ++closeRequests;
    return StatusDlgProc(dialog, message, wParam, lParam);
}

void OpenStatus() {
    statusDialog = CreateDialog(moduleInstance, "Status", nullptr, CountingStatusProc);
}

FileName Archive() {
    return FileName(FN_PROGRAM_DIR, SETUP_ARCHIVE_NAME);
}

int Fields() {
    OpenStatus();
    std::printf("result=%d\n", ExtractArchive(FileName::Cached(FN_WINDOWS_DIR), Archive()));
    PrintField("archive", IDC_STATUS_ARCHIVE);
    PrintField("file", IDC_STATUS_FILE);
    PrintField("size", IDC_STATUS_SIZE);

    ExtractCallback(UNARJ_SIZE, 123);
    PrintField("size", IDC_STATUS_SIZE);
    FileName deep(FN_WINDOWS_DIR, "EIN_LANGER_ORDNER\\NOCH_EINER");
    deep.MakeDirectory(FN_RECURSIVE);
    deep.ChangeDirectoryAndDrive();
    ExtractCallback(UNARJ_NAME, LONG_PTR("TARVELIN.SCR"));
    PrintField("file", IDC_STATUS_FILE);

    char caption[128] = "";
    GetWindowText(statusDialog, caption, sizeof caption);
    std::printf("caption=%s\n", caption);
    RECT r;
    GetWindowRect(statusDialog, &r);
    std::printf("centre=%d,%d screen=%d,%d\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2,
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    std::fflush(stdout);

    // The script presses Alt+F4 meanwhile.
    while (GetCurrentTime() < 4000 && !PumpMessages()) {
    }
    std::printf("closes=%d window=%d visible=%d\n", closeRequests, IsWindow(statusDialog) ? 1 : 0,
                IsWindowVisible(statusDialog) ? 1 : 0);
    return 0;
}

int Boxes() {
    OpenStatus();
    HWND o = statusDialog;
    std::string longText;
    while (longText.size() < 700)
        longText += "Ein Name aus dem Archiv, ";
    std::string cut = longText.substr(0, MESSAGE_BOX_BUFFER - 1);
    int results[] = {
        MessageBoxF(o, MB_OK, "Kopf\aRumpf"),
        MessageBox(o, "Rumpf", "Kopf", MB_OK),
        MessageBoxF(o, MB_ICONHAND | MB_OK, "ohne Rumpf\a"),
        MessageBox(o, "ohne Rumpf\a", titleText, MB_ICONHAND | MB_OK),
        MessageBoxF(o, MB_OK, "%s", longText.c_str()),
        MessageBox(o, cut.c_str(), titleText, MB_OK),
        MessageBoxInfo(o, MAKEINTRESOURCE(IDS_SETUP_TITLE)),
        MessageBox(o, titleText, titleText, MB_ICONINFORMATION | MB_OK),
        MessageBoxYesNo(o, "Frage %d?", 7),
        MessageBox(o, "Frage 7?", titleText, MB_ICONQUESTION | MB_YESNO),
        MessageBoxOk(o, "%s und %s", "eins", "zwei"),
        MessageBox(o, "eins und zwei", titleText, MB_OK),
        MessageBoxInfoCancel(o, "Weiter?"),
        MessageBox(o, "Weiter?", titleText, MB_ICONINFORMATION | MB_OKCANCEL),
        MessageBoxError(o, "Fehler %ld", 70000L),
        MessageBox(o, "Fehler 70000", titleText, MB_ICONHAND | MB_OK),
    };
    for (int r : results)
        std::printf("%d ", r);
    std::printf("\n");
    return 0;
}

int BadDirectories() {
    OpenStatus();
    for (const char* destination : {"Q:\\WINDOWS", "C:\\WINDOWS\\WIN.INI"}) {
        std::printf("result=%d\n", ExtractArchive(FileName(destination), Archive()));
        PrintField("file", IDC_STATUS_FILE);
        PrintField("size", IDC_STATUS_SIZE);
        std::fflush(stdout);
        std::string text = std::string("Das Verzeichnis ") + destination +
                           " kann nicht angelegt oder nicht ge\xF6"
                           "ffnet werden.\n\n"
                           "Der Bildschirmschoner wurde nicht installiert.";
        MessageBox(statusDialog, text.c_str(), titleText, MB_ICONHAND | MB_OK);
    }
    return 0;
}

std::string libraryError;

WORD CALLBACK Capture(WORD type, LONG_PTR value) {
    if (type == UNARJ_ERROR && libraryError.empty())
        libraryError = reinterpret_cast<const char*>(value);
    return 0;
}

// The library's error for this archive, from an extraction elsewhere.
std::string LibraryError() {
    FileName scratch(FN_WINDOWS_DIR, "SCRATCH");
    scratch.MakeDirectory(FN_THIS_LEVEL);
    scratch.ChangeDirectoryAndDrive();
    String command("x %s", Archive().Text());
    UnarjExtract(command.Text(), 0, Capture);
    return libraryError;
}

std::string ReadDosFile(const char* path) {
    std::string text;
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return text;
    char buffer[512];
    for (UINT n; (n = _lread(file, buffer, sizeof buffer)) != 0 && n != UINT(-1);)
        text.append(buffer, n);
    _lclose(file);
    return text;
}

int Reference(UINT style, const char* textFile) {
    std::string text = textFile ? ReadDosFile(textFile) : LibraryError();
    OpenStatus();
    std::printf("result=%d\n", ExtractArchive(FileName::Cached(FN_WINDOWS_DIR), Archive()));
    std::fflush(stdout);
    MessageBox(statusDialog, text.c_str(), titleText, style);
    return 0;
}

} // namespace

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::string mode = __argc > 1 ? __argv[1] : "";
    if (mode == "fields")
        return Fields();
    if (mode == "boxes")
        return Boxes();
    if (mode == "baddir")
        return BadDirectories();
    if (mode == "reference" && __argc > 2)
        return Reference(UINT(std::strtoul(__argv[2], nullptr, 0)),
                         __argc > 3 ? __argv[3] : nullptr);
    std::fprintf(stderr, "setup_probe: unknown mode '%s'\n", mode.c_str());
    return 2;
}
