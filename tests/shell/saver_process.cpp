// Running the saver for the end-to-end tests.
#include "saver_process.h"

#include "files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace savertest {

RunFolder::RunFolder() : folder("tarvelin-run") {
}

RunFolder::~RunFolder() {
    // A failed test keeps its folder, to look at the screenshots.
    if (testing::Test::HasFailure())
        folder.Keep();
}

bool RunFolder::Has(const std::string& name) const {
    return std::filesystem::exists(File(name));
}

Picture RunFolder::Shot(const std::string& name) const {
    Picture picture;
    bool read = testsupport::ReadPng(File(name), &picture);
    EXPECT_TRUE(read) << File(name);
    return read ? picture : Picture{};
}

std::vector<std::string> SaverSettings(const RunFolder& folder, const std::string& screen) {
    return {"WIN16_DISPLAY=headless",
            "WIN16_CLOCK=virtual",
            "WIN16_SCREEN=" + screen,
            "WIN16_ROOT=" + folder.File("root"),
            "WIN16_SCRIPT=" + folder.File("script.txt"),
            "WIN16_TIMEOUT=600"};
}

namespace {

std::vector<std::string> Arguments(const std::string& args) {
    std::vector<std::string> argv{TARVELIN_PROGRAM};
    std::istringstream words(args);
    for (std::string word; words >> word;)
        argv.push_back(word);
    return argv;
}

} // namespace

pid_t StartSaverProgram(const RunFolder& folder, const std::string& args,
                        const std::vector<std::string>& settings) {
    return testsupport::StartChild(Arguments(args), settings, folder.Path());
}

ChildResult RunSaverProgram(const RunFolder& folder, const std::string& args,
                            const std::string& script, const std::string& screen, int timeoutMs) {
    testsupport::WriteFile(folder.File("script.txt"), script);
    return testsupport::WaitChild(StartSaverProgram(folder, args, SaverSettings(folder, screen)),
                                  folder.Path(), timeoutMs);
}

std::string ShotName(const std::string& prefix, double at) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%07.2f.png", prefix.c_str(), at);
    return name;
}

std::string ScreenshotEvery(double from, double to, double step, const std::string& prefix) {
    std::string lines;
    for (int i = 0; from + i * step <= to + 1e-9; ++i) {
        double at = from + i * step;
        lines += std::to_string(at) + " screenshot " + ShotName(prefix, at) + "\n";
    }
    return lines;
}

} // namespace savertest
