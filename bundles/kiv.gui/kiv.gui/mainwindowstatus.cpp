// A plain status bar until the main window's own status bar takes its place.

#include "kiv.gui/mainwindowstatus.h"

#include <QStatusBar>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/uimainwindow.h"

namespace kiv::gui {

QStatusBar* createMainWindowStatusBar(UiMainWindow& window, IComponent*) {
    return new QStatusBar(&window);
}

void showMainWindowStatusMessage(QStatusBar& bar, const std::wstring& text) {
    bar.showMessage(platform::fromWide(text + L"  "));
}

void updateMainWindowStatusBar(QStatusBar&, const ActionMap&) {}

void closeMainWindowStatusPopups(QStatusBar&) {}

void onMainWindowTask(UiMainWindow&, TaskEvent, const std::string&) {}

}  // namespace kiv::gui
