// Every benchmark binary that runs on the layer does the same around its
// benchmarks: a WIN16_ROOT of its own under /tmp, the host started with the
// other settings the environment holds, and both undone at the end. The
// ones that measure processor time read the same two clocks.
#pragma once

#include <string>

namespace bench {

class BenchHost {
  public:
    // Makes /tmp/<prefix>-XXXXXX the WIN16_ROOT and starts the host; false
    // when either fails.
    bool Start(const char* prefix);
    // Stops the host and removes the root.
    void Stop();

    const std::string& Root() const { return root; }

  private:
    std::string root;
};

// Processor seconds of this process so far.
double CpuSeconds();
// Seconds of a steady clock, for differences.
double WallSeconds();

} // namespace bench
