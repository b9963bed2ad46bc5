#pragma once
// The messages and the wait cursor of the component editor; tests put a recording form in
// place of the message boxes.

#include <functional>
#include <string>

namespace kiv::pxlt {

struct EditorDialogs {
    // A warning titled "Error" with an OK button.
    std::function<void(const std::wstring& text)> warn;
    // An information box with its title.
    std::function<void(const std::wstring& title, const std::wstring& text)> inform;
};

// The dialogs in place: the message boxes unless a test replaced them.
EditorDialogs& editorDialogs();
// Puts the message boxes back.
void useEditorMessageBoxes();

}  // namespace kiv::pxlt
