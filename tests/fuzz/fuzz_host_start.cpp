// libFuzzer's start-up hook for the targets that need nothing but the layer.
#include "fuzz_host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartHost();
    return 0;
}
