#pragma once
#include <string>

namespace platform {
// A modal message box; headless runs write the message to stderr instead.
void ShowMessage(const std::string& title, const std::string& text);
} // namespace platform
