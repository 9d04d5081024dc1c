// The texts already reported, so that each appears once.
#include "not_built.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

namespace win16 {

void ReportMissing(const char* what) {
    // Looked up without a copy: a call in a loop costs no allocation.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(std::string_view(what)) != reported.end())
        return;
    reported.emplace(what);
    std::fprintf(stderr, "%s not implemented\n", what);
}

} // namespace win16
