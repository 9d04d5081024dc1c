// Build-time check of a compiled resource file: `win16-rescheck IN OUT`
// parses IN as the layer will at run time and, only when nothing in it is
// damaged, moves it to OUT. A damaged file is removed, so the build fails
// now and again on the next run instead of embedding it.
#include "kernel/res_format.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: win16-rescheck IN.res OUT.res\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::vector<win16::ResEntry> entries;
    std::string error;
    if (!in.good() && !in.eof()) {
        error = "cannot be read";
    } else if (win16::ParseResFile(bytes.data(), bytes.size(), &entries, &error) &&
               win16::CheckResContents(entries, &error)) {
        if (std::rename(argv[1], argv[2]) == 0)
            return 0;
        error = std::string("cannot be moved to ") + argv[2];
    }
    std::fprintf(stderr, "%s: damaged resource file: %s\n", argv[1], error.c_str());
    std::remove(argv[1]);
    return 1;
}
