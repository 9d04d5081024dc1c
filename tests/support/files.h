// Reading and writing whole files, for tests that check what a program left.
#pragma once

#include <string>

namespace testsupport {

// The bytes of the file; "" when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes, making the folders on the way.
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace testsupport
