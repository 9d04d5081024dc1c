// main() of the in-process layer tests: a temporary WIN16_ROOT and the
// headless display unless the test's environment says otherwise, the layer
// started once around all tests of the binary.
#include "host/host.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<testsupport::TempFolder> root;
    if (!std::getenv("WIN16_ROOT")) {
        root = std::make_unique<testsupport::TempFolder>();
        setenv("WIN16_ROOT", root->Path().c_str(), 1);
    }
    setenv("WIN16_DISPLAY", "headless", 0);
    if (!win16::HostStartForTests())
        return 2;
    int status = RUN_ALL_TESTS();
    win16::HostStopForTests();
    return status;
}
