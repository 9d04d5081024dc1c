// Flushing runs of decoded bytes and sliding the history to the front.
#include "output_window.h"

#include "crc32.h"

#include <cstring>

namespace unarj {

OutputWindow::OutputWindow(uint8_t* buffer, ByteSink& sink, uint32_t total,
                           ProgressListener* progress)
    : buffer(buffer), sink(sink), progress(progress), total(total), nextReport(total / 100),
      crc(Crc32Start()) {
}

bool OutputWindow::Flush() {
    size_t n = pos - flushed;
    if (n > 0) {
        crc = Crc32Update(crc, buffer + flushed, n);
        if (!sink.Write(buffer + flushed, n))
            return false;
        written += uint32_t(n);
        // About a hundred reports a member at most, and always its end.
        if (progress && (written >= nextReport || written == total)) {
            progress->Progress(written);
            nextReport = written + total / 100 + 1;
        }
    }
    if (pos > kHistory) {
        std::memmove(buffer, buffer + pos - kHistory, kHistory);
        pos = kHistory;
    }
    flushed = pos;
    return true;
}

} // namespace unarj
