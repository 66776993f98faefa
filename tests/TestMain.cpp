#include <gtest/gtest.h>

#include "platform/Platform.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests never need a display, a sound device or a network.
    plat::Init(plat::Backend::Headless);
    const int result = RUN_ALL_TESTS();
    plat::Shutdown();
    return result;
}
