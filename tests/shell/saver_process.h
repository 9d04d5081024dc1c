// Runs the built screen saver as its own process on the headless screen
// under the virtual clock, driven by a host script, and reads back the
// screenshots the script took.
#pragma once

#include "child_process.h"
#include "png_pixels.h"
#include "temp_folder.h"

#include <string>
#include <vector>

namespace savertest {

using testsupport::ChildResult;
using testsupport::Picture;

// A fresh folder for one run, removed again when the object goes.
class RunFolder {
  public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& Path() const { return folder.Path(); }
    std::string File(const std::string& name) const { return folder.File(name); }
    bool Has(const std::string& name) const;
    // The screenshot `name`; a test failure and an empty picture when it
    // cannot be read.
    Picture Shot(const std::string& name) const;

  private:
    testsupport::TempFolder folder;
};

// The saver's settings for a headless scripted run on a WxH screen.
std::vector<std::string> SaverSettings(const RunFolder& folder, const std::string& screen);
// Runs tarvelin with `args` (split at blanks into arguments) and `script`.
ChildResult RunSaverProgram(const RunFolder& folder, const std::string& args,
                            const std::string& script, const std::string& screen = "640x480",
                            int timeoutMs = 120000);
// The same, started and left running.
pid_t StartSaverProgram(const RunFolder& folder, const std::string& args,
                        const std::vector<std::string>& settings);
// A script line taking a screenshot every `step` seconds from `from` to `to`.
std::string ScreenshotEvery(double from, double to, double step, const std::string& prefix);
std::string ShotName(const std::string& prefix, double at);

} // namespace savertest
