#pragma once
// The information boxes the launchers show before any window exists: no parent, the caption
// "提示" and one OK button. Tests replace the box with a hook that records the texts.

#include <functional>
#include <string>

namespace kiv::launcher {

// Receives the caption and text of each box instead of showing it.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;

// Shows the narrow text (local code page) in an information box captioned "提示" and waits for
// OK. Without a Qt application (the GUI bundle missing) the text goes to standard error and the
// log channel "main" instead.
void showInformation(const std::string& text);

// Installs the hook (an empty one restores the box) and answers the previous one.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

}  // namespace kiv::launcher
