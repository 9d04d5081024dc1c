// Archives made by Debian's arj for the tests: a temporary folder, files
// written into it, and arj run on them.
#pragma once

#include "temp_folder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unarj_test {

using Bytes = std::vector<uint8_t>;

// Deterministic contents that exercise literals, short and long matches.
Bytes TextLike(size_t size, uint32_t seed);
Bytes Noise(size_t size, uint32_t seed);
Bytes Mixed(size_t size, uint32_t seed);

class ArjFolder {
  public:
    ArjFolder();
    ArjFolder(const ArjFolder&) = delete;
    ArjFolder& operator=(const ArjFolder&) = delete;

    const std::string& path() const { return folder.Path(); }
    // Writes a file (folders made as needed); `relative` uses "/".
    void Write(const std::string& relative, const Bytes& data) const;
    // Runs arj in the folder ("a -m1 out.arj a.txt ..."); true on exit status 0.
    bool Arj(const std::string& arguments) const;
    Bytes Read(const std::string& relative) const;

  private:
    testsupport::TempFolder folder;
};

Bytes ReadFile(const std::string& path);

} // namespace unarj_test
