// WM_SYSCOMMAND SC_SCREENSAVE on the desktop: the saver SYSTEM.INI names is
// started with /s when it is marked as one, and nothing starts otherwise.
#include "user_fixture.h"

#include "files.h"
#include "kernel/drives.h"
#include "settings/settings.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace usertest;
using namespace testsupport;

namespace {

std::string SaverNote() {
    return win16::TheSettings().root + "/drive_c/SAVER.INI";
}

// Waits for the fake saver's note; "" when none came in time.
std::string WaitForNote(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        std::string note = ReadFile(SaverNote());
        if (note.find("commandLine") != std::string::npos)
            return note;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
}

class ScreenSaverTest : public UserTest {};

TEST_F(ScreenSaverTest, DesktopStartsTheNamedSaverOnlyWhenItIsMarked) {
    namespace fs = std::filesystem;
    std::string windows = win16::TheSettings().root + "/drive_c/WINDOWS";
    fs::copy_file(FAKE_SAVER, windows + "/FAKE.SCR", fs::copy_options::overwrite_existing);
    std::string marked, unmarked;
    ASSERT_TRUE(win16::HostToDosPath(FAKE_SAVER, &marked));
    ASSERT_TRUE(win16::HostToDosPath(UNMARKED_PROGRAM, &unmarked));
    struct Case {
        std::string entry;
        bool starts;
    } cases[] = {
        {marked, true},    {"fake.scr", true}, // no path: the Windows directory
        {unmarked, false}, {"C:\\WINDOWS\\MISSING.SCR", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::filesystem::remove(SaverNote());
        WritePrivateProfileString("boot", "SCRNSAVE.EXE", c.entry.c_str(), "SYSTEM.INI");
        DefWindowProc(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
        std::string note = WaitForNote(c.starts ? 10000 : 1000);
        if (c.starts)
            EXPECT_NE(note.find("commandLine=/s"), std::string::npos) << note;
        else
            EXPECT_EQ(note, "");
    }
}

} // namespace
