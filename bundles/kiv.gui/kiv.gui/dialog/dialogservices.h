#pragma once
// The bundle's static dialog services: message boxes, the file and folder choosers and a module
// run as a modal dialog. "parent" is a widget component whose Qt widget parents the dialog
// (null: a top-level dialog); cancelling gives an empty answer, not an error.

#include <string>
#include <vector>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

RESULT aboutService(IComponent* parent, const std::wstring& title, const std::wstring& text);
// `answer` is the QMessageBox::StandardButton chosen.
RESULT questionService(IComponent* parent, const std::wstring& title, const std::wstring& text,
                       int buttons, int& answer);
RESULT existingDirectoryService(IComponent* parent, const std::wstring& caption,
                                const std::wstring& folder, int options, std::wstring& directory);
RESULT openFileService(IComponent* parent, const std::wstring& caption, const std::wstring& folder,
                       const std::wstring& filter, const std::wstring& selectedFilter, int options,
                       std::wstring& file);
// The list is emptied first.
RESULT openFilesService(IComponent* parent, const std::wstring& caption, const std::wstring& folder,
                        const std::wstring& filter, const std::wstring& selectedFilter, int options,
                        std::vector<std::wstring>& files);
RESULT saveFileService(IComponent* parent, const std::wstring& caption, const std::wstring& folder,
                       const std::wstring& filter, const std::wstring& selectedFilter, int options,
                       std::wstring& file);
// Shows the module (a component id, module file or module url) in a "kiv.gui.Dialog" sized to
// its scene, at most the screen, and centred; 3 when the dialog ran. The module and the dialog
// are released afterwards.
RESULT moduleDialogService(const std::wstring& location, int& result);

}  // namespace kiv::gui
