// Picks and opens the display back end from the table: the one
// WIN16_DISPLAY names, or without it the best that can run here, saying so
// on stderr when that is a fallback.
#include "back_ends.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace win16 {

std::unique_ptr<Display> OpenDisplayBackEnd(const Settings& settings, int* failureStatus) {
    std::string error;
    if (settings.display != DisplayKind::Auto) {
        for (const DisplayBackEnd* const* b = kDisplayBackEnds; *b; ++b) {
            if ((*b)->kind != settings.display)
                continue;
            auto d = (*b)->open(settings, &error);
            if (!d) {
                std::fprintf(stderr, "WIN16_DISPLAY=%s: %s\n", (*b)->name, error.c_str());
                *failureStatus = 3;
            }
            return d;
        }
        std::fprintf(stderr, "WIN16_DISPLAY: this build has no such display back end\n");
        *failureStatus = 3;
        return nullptr;
    }
    std::vector<const DisplayBackEnd*> ranked;
    for (const DisplayBackEnd* const* b = kDisplayBackEnds; *b; ++b)
        if ((*b)->autoRank > 0)
            ranked.push_back(*b);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](auto* a, auto* b) { return a->autoRank > b->autoRank; });
    std::string reason; // why the better ones did not open
    for (const DisplayBackEnd* b : ranked) {
        error.clear();
        if (!b->available(&error)) {
            reason = error;
            continue;
        }
        // Falling back from a real display to one that shows nothing: a run
        // that nothing ends would go on unseen for ever.
        if (!reason.empty() && settings.script.empty() && settings.timeoutSeconds <= 0) {
            const char* name = settings.programName.c_str();
            std::fprintf(stderr,
                         "%s: no display (%s). To run it headless, say so and give it an end, "
                         "e.g.\n  WIN16_DISPLAY=headless WIN16_TIMEOUT=10 %s\n"
                         "or a host script (WIN16_SCRIPT, see %s --help).\n",
                         name, reason.c_str(), name, name);
            *failureStatus = 3;
            return nullptr;
        }
        auto d = b->open(settings, &error);
        if (!d) {
            reason = error;
            continue;
        }
        if (!reason.empty())
            std::fprintf(stderr, "no display could be opened (%s): running %s\n", reason.c_str(),
                         b->name);
        return d;
    }
    std::fprintf(stderr, "no display could be opened (%s)\n", reason.c_str());
    *failureStatus = 3;
    return nullptr;
}

} // namespace win16
