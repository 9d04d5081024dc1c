// The temporary folder and the arj runs of the tests.
#include "arj_fixture.h"

#include "files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace unarj_test {

namespace {

uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

} // namespace

Bytes TextLike(size_t size, uint32_t seed) {
    static const char* const words[] = {
        "Bildschirm", "Schoner",       " ",   " ",    "der ",      "die ", "Windows", "\r\n",
        "Smiley",     "Installation ", "ARJ", "0123", "tarvelin ", ", "};
    Bytes out;
    out.reserve(size);
    while (out.size() < size) {
        const char* w = words[Next(seed) % (sizeof words / sizeof *words)];
        for (; *w && out.size() < size; ++w)
            out.push_back(uint8_t(*w));
    }
    return out;
}

Bytes Noise(size_t size, uint32_t seed) {
    Bytes out(size);
    for (auto& b : out)
        b = uint8_t(Next(seed));
    return out;
}

Bytes Mixed(size_t size, uint32_t seed) {
    Bytes out;
    out.reserve(size);
    while (out.size() < size) {
        size_t n = 1 + Next(seed) % 5000;
        switch (Next(seed) % 4) {
        case 0: {
            Bytes t = TextLike(n, Next(seed));
            out.insert(out.end(), t.begin(), t.end());
            break;
        }
        case 1: {
            Bytes t = Noise(n, Next(seed));
            out.insert(out.end(), t.begin(), t.end());
            break;
        }
        case 2:
            out.insert(out.end(), n, uint8_t(Next(seed)));
            break;
        default:
            // A copy from far back: long distances.
            if (out.size() > 30000) {
                size_t from = out.size() - 1 - Next(seed) % 30000;
                for (size_t i = 0; i < n; ++i)
                    out.push_back(out[from + i]);
            }
        }
    }
    out.resize(size);
    return out;
}

ArjFolder::ArjFolder() : folder("unarj-test") {
}

void ArjFolder::Write(const std::string& relative, const Bytes& data) const {
    std::filesystem::path p = std::filesystem::path(path()) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

bool ArjFolder::Arj(const std::string& arguments) const {
    std::string command =
        "cd '" + path() + "' && " ARJ_PROGRAM " " + arguments + " -y >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

Bytes ArjFolder::Read(const std::string& relative) const {
    return ReadFile(path() + "/" + relative);
}

Bytes ReadFile(const std::string& path) {
    std::string bytes = testsupport::ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace unarj_test
