// The notice for a feature the layer has not built: once per text, whoever
// asks for it and however often.
#include "kernel/not_built.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NotBuilt, EachFeatureIsReportedOnce) {
    testing::internal::CaptureStderr();
    win16::ReportMissing("Probe: first feature");
    win16::ReportMissing("Probe: second feature");
    for (int i = 0; i < 3; ++i) {
        std::string again = "Probe: first feature"; // another copy of the same text
        win16::ReportMissing(again.c_str());
        win16::ReportMissing("Probe: second feature");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Probe: first feature not implemented\nProbe: second feature not implemented\n");
}

} // namespace
