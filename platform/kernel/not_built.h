// The one notice for a feature the layer has not built: the first time a
// program asks for it, "<what> not implemented" goes to stderr, so that
// nothing is drawn silently wrong and a loop does not flood the log.
#pragma once

namespace win16 {

// `what` names the call and the feature ("StretchBlt: HALFTONE"); each text
// is reported once per process.
void ReportMissing(const char* what);

} // namespace win16
