// The texts already reported, so that each appears once.
#include "not_built.h"

#include <cstdio>
#include <set>
#include <string>

namespace win16 {

void ReportMissing(const char* what) {
    static std::set<std::string> reported;
    if (!reported.insert(what).second)
        return;
    std::fprintf(stderr, "%s not implemented\n", what);
}

} // namespace win16
