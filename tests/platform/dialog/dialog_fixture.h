// Shared helpers of the in-process dialog tests: scripted input that reaches
// a modal dialog from inside its own message loop, and a check that a test
// leaves no window behind.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

// Keys as the host script names them: "RETURN", "alt+F4", "shift+TAB"; each
// one pressed at the loop's next turn after the one before.
void PressKeys(const std::vector<std::string>& keys);
void ClickAt(int x, int y);

// Runs `action` from inside whatever message loop runs next (a modal dialog's
// or a message box's): a helper window gets a posted message and calls it.
void RunFromLoop(std::function<void()> action);

// The top-level windows there are, front to back.
std::vector<HWND> TopLevelWindows();

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::vector<HWND> before;
};

} // namespace dialogtest
