#pragma once
// Puts the shell's globals back to their start values around a test, with a
// headless 640 x 480 display and a virtual clock.
#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

void ResetShellGlobals();
