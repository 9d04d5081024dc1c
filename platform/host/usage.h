// The host's own options, which no program sees: -h, --help and /? print the
// usage text, --version the version; any other --long option the host does
// not know is a usage error. The program supplies the part of the text that
// is its own (its options and exit statuses) and its version; the host adds
// its options, the settings with their defaults and its exit statuses.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace win16 {

struct ProgramTexts {
    const char* usage = nullptr;   // after "Usage: NAME ": synopsis, then the option lines
    const char* version = nullptr; // e.g. "1.0"
};

enum class HelpRequest { None, Help, Version, UsageError };

// Looks at the arguments the program would get; for a usage error *error
// names the option.
HelpRequest FindHelpRequest(const std::vector<std::string>& args, std::string* error);

// The name the program was started by (argv[0] without its folder).
std::string ProgramNameOf(const char* argv0);

// Prints the usage text to `out` (stdout for --help, stderr after an error).
void PrintUsage(std::FILE* out, const std::string& name, const ProgramTexts& texts);
void PrintVersion(const std::string& name, const ProgramTexts& texts);

} // namespace win16
