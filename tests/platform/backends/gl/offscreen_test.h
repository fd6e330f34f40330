#pragma once
// A fixture for tests that draw on this machine's GL ES 3 driver: an offscreen SIZE x SIZE target
// made current for each test, or the test skipped (with the reason) where none can be made.
#include "platform/backends/desktop/offscreen_context.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        std::string error;
        _context = platform::OffscreenContext::Create(SIZE, SIZE, error);
        if (!_context)
            GTEST_SKIP() << "no offscreen GL ES 3 context here: " << error;
    }

    std::unique_ptr<platform::OffscreenContext> _context;
};

} // namespace testing_support
