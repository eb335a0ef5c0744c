#pragma once
// The application's window-system services.

#include <string>

namespace plat {

// True when ZK5_HEADLESS is set (non-empty) or no display is available.
bool isHeadless();

// Shows a modal message box with an OK button and the stop icon and waits until
// the user closes it. Headless runs write the title and text to standard error.
void showMessageBox(const std::string& title, const std::string& text);

} // namespace plat
