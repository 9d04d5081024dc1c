// libFuzzer target over the whole extraction path: the input is written as
// an archive onto drive C: of a temporary WIN16_ROOT and unpacked by the
// library's entry point into C:\OUT through the layer's DOS calls. Besides
// the sanitizers it checks the promise that matters most: nothing appears
// on the drive outside C:\OUT, whatever the archive says.
#include "fuzz_host.h"
#include "unarj.h"

#include <win16/dos.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path driveC;

WORD CALLBACK Answer(WORD type, LONG_PTR value) {
    // Texts must be readable to their end.
    if (type == UNARJ_ERROR || type == UNARJ_QUESTION || type == UNARJ_NAME) {
        const char* text = reinterpret_cast<const char*>(value);
        volatile size_t n = 0;
        while (text[n])
            n = n + 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    driveC = fuzz::StartHost();
    fs::create_directories(driveC / "OUT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen((driveC / "F.ARJ").c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::error_code ec;
    fs::remove_all(driveC / "OUT", ec);
    fs::create_directories(driveC / "OUT");
    _chdrive(3);
    _chdir("C:\\OUT");
    static const char* const commands[] = {"x C:\\F.ARJ", "e C:\\F.ARJ", "t C:\\F.ARJ"};
    UnarjExtract(commands[size % 3], UNARJ_ASK_OVERWRITE, Answer);
    for (const auto& entry : fs::directory_iterator(driveC)) {
        std::string name = entry.path().filename().string();
        if (name != "F.ARJ" && name != "OUT" && name != "WINDOWS") {
            std::fprintf(stderr, "written outside the destination: %s\n", name.c_str());
            std::abort();
        }
    }
    return 0;
}
