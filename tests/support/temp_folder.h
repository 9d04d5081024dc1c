// Temporary folders of the tests, in the system's temporary folder (TMPDIR
// when it is set), each with a name of its own so that tests run in parallel.
// When none can be made the test binary ends with a message (status 2).
#pragma once

#include <string>

namespace testsupport {

// A new folder, removed with the object.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "win16-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Leaves the folder in place (to look at what a failed test left).
    void Keep() { keep = true; }

  private:
    std::string path;
    bool keep = false;
};

// A new folder that lives until the test binary ends.
std::string MakeTempFolder(const std::string& prefix = "win16-test");

} // namespace testsupport
