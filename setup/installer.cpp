// The installer's one run, from the status window to the started saver.
// SYSTEM.INI is touched only after the library reported a complete
// extraction, so a failed run leaves the old setting in place; an entry that
// cannot be written is reported, never taken for success.
#include "setup/installer.h"

#include "foundation/profile.h"
#include "foundation/window_text.h"
#include "setup/extraction.h"
#include "setup/message_box.h"
#include "setup/status_ids.h"
#include "setup/status_window.h"

namespace {

constexpr char kSuccess[] =
    "Installation erfolgreich beendet.\n\n"
    "Der Bildschirmschoner wurde in Ihr Windows - Verzeichnis kopiert.\n\n"
    "Verwenden Sie bitte das Symbol 'Desktop' aus der Systemsteuerung, um den ScreenSaver "
    "einzurichten und zu testen.\n\n"
    "Hier k\xF6nnen Sie auch auf Wunsch ein neues Hintergrundbild w\xE4hlen.";

// The saver is in place but Windows would still start the old one.
constexpr char kNotRegistered[] =
    "Der Eintrag f\xFCr den Bildschirmschoner kann nicht in %s geschrieben werden.\n\n"
    "Der Bildschirmschoner wurde in Ihr Windows - Verzeichnis kopiert, ist aber nicht "
    "eingerichtet.\n\n"
    "Verwenden Sie bitte das Symbol 'Desktop' aus der Systemsteuerung, um ihn einzurichten.";

} // namespace

int RunInstaller() {
    statusDialog = CreateDialog(moduleInstance, "Status", nullptr, StatusDlgProc);
    FileName archive(FN_PROGRAM_DIR, SETUP_ARCHIVE_NAME);
    if (ExtractArchive(FileName::Cached(FN_WINDOWS_DIR), archive) != 0)
        return SETUP_NOT_EXTRACTED;

    // SystemIni is missing only when memory ran out at start-up.
    ProfileFile fallback(FileName(FN_WINDOWS_DIR, "SYSTEM.INI").Text());
    const ProfileFile* systemIni = SystemIni ? SystemIni : &fallback;
    ProfileSection boot(systemIni, "boot");
    if (!ProfileEntry(&boot, "SCRNSAVE.EXE").Write(SETUP_SAVER_NAME)) {
        MessageBoxError(statusDialog, kNotRegistered, systemIni->Text());
        return SETUP_NOT_REGISTERED;
    }
    // The text is shown as it stands, never read as a format.
    MessageBoxInfo(statusDialog, "%s", kSuccess);
    DestroyWindow(statusDialog);
    statusDialog = nullptr;
    // Windows starts the saver SYSTEM.INI now names.
    DefWindowProc(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    return SETUP_INSTALLED;
}

void InstallerStartup(HINSTANCE instance) {
    moduleInstance = instance;
    CachedText(&titleText, IDS_SETUP_TITLE);
}
