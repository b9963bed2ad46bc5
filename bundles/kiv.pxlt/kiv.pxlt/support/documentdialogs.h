#pragma once
// The questions and messages of the component designer's document commands; tests put a
// recording form in place of the message boxes.

#include <functional>
#include <string>

namespace kiv::pxlt {

struct DocumentDialogs {
    // Whether an existing file may be overwritten; a closed question means no.
    std::function<bool(const std::wstring& path)> confirmOverwrite;
    // Shows a failure.
    std::function<void(const std::wstring& text)> showFailure;
};

// The dialogs in place: the message boxes unless a test replaced them.
DocumentDialogs& documentDialogs();
// Puts the message boxes back.
void useMessageBoxes();

}  // namespace kiv::pxlt
