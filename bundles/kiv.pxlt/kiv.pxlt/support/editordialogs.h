#pragma once
// The messages and file dialogs of the component editor and its drawing commands; tests put a
// recording form in place of the message boxes and file dialogs.

#include <functional>
#include <string>

namespace kiv::pxlt {

struct EditorDialogs {
    // A warning titled "Error" with an OK button.
    std::function<void(const std::wstring& text)> warn;
    // An information box with its title.
    std::function<void(const std::wstring& title, const std::wstring& text)> inform;
    // The file chosen to open or to save (caption, start folder, filter); empty when cancelled.
    std::function<std::wstring(const std::wstring& caption, const std::wstring& folder,
                               const std::wstring& filter)>
        openFile;
    std::function<std::wstring(const std::wstring& caption, const std::wstring& folder,
                               const std::wstring& filter)>
        saveFile;
};

// The dialogs in place: the message boxes unless a test replaced them.
EditorDialogs& editorDialogs();
// Puts the message boxes and file dialogs back.
void useEditorMessageBoxes();

}  // namespace kiv::pxlt
