// The dialog demo on the SDL display under Xvfb, with SDL's dummy audio
// device: the beep before the message box is queued and the program goes on
// to the box, which the script answers. Skipped without xvfb-run.
#include "child_process.h"
#include "files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace testsupport;

namespace {

TEST(DialogSdlTest, BeepOnTheSdlDisplayLetsTheProgramGoOn) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = MakeTempFolder();
    std::ofstream(dir + "/script.txt") << "0.5 key alt+F4\n2 key RETURN\n";
    ChildResult r = RunChild(
        {"xvfb-run", "-a", "-s", "-screen 0 800x600x24", DIALOG_DEMO, "/status"},
        {"WIN16_DISPLAY=sdl", "SDL_AUDIODRIVER=dummy", "WIN16_CLOCK=virtual", "WIN16_TIMEOUT=20",
         "WIN16_ROOT=" + dir + "/root", "WIN16_SCRIPT=" + dir + "/script.txt"},
        dir, 60000);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("status open\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("message box 1\n"), std::string::npos) << r.out << r.err;
}

} // namespace
