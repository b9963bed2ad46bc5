#include "kiv.gui/window/mainwindowstatusbar.h"

#include <QColor>
#include <QLabel>
#include <QMainWindow>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/window/uitaskmanager.h"
#include "kiv/data/record.h"

namespace kiv::gui {

UiStatusToolBar::UiStatusToolBar(QWidget* parent) : UiToolBar(QString(), parent) {
    setIconSize(QSize(16, 16));
}

MainWindowStatusBar::MainWindowStatusBar(QMainWindow* window, IComponent* resource,
                                         const std::string& taskCenterId)
    : QStatusBar(window) {
    messageLabel_ = new QLabel(this);
    statusToolBar_ = new UiStatusToolBar(this);
    taskIndicator_ = new UiTaskManager(this, taskCenterId);
    addWidget(messageLabel_, 0);
    addPermanentWidget(statusToolBar_, 0);
    addPermanentWidget(taskIndicator_, 0);
    resource_.assign(resource);
    if (window != nullptr) window->setStatusBar(this);
}

MainWindowStatusBar::~MainWindowStatusBar() {
    taskIndicator_->closeTaskList();
}

void MainWindowStatusBar::showMessageText(const std::wstring& text) {
    messageLabel_->setText(platform::fromWide(text) + QStringLiteral("  "));
}

void MainWindowStatusBar::setColors(const QColor& background, const QColor& text) {
    setStyleSheet(
        QStringLiteral("QStatusBar{background:%1; color:%2;} QStatusBar::item{border:0px}")
            .arg(background.name(QColor::HexRgb), text.name(QColor::HexRgb)));
}

void MainWindowStatusBar::dropStatusToolBar() {
    if (statusToolBar_ == nullptr) return;
    statusToolBar_->clearItems();
    removeWidget(statusToolBar_);
    statusToolBar_->deleteLater();
    statusToolBar_ = nullptr;
}

bool MainWindowStatusBar::rebuildStatusToolBar(const ActionMap& actions) {
    IResource* resource = IResource::cast(resource_.get());
    IComponent* found = nullptr;
    if (resource == nullptr || resource->statusBarDefine(found) != RESULT_OK ||
        IStatusBarDefine::cast(found) == nullptr) {
        dropStatusToolBar();
        return false;
    }
    if (statusToolBar_ == nullptr) {
        // Made again: back in front of the task indicator.
        statusToolBar_ = new UiStatusToolBar(this);
        removeWidget(taskIndicator_);
        addPermanentWidget(statusToolBar_, 0);
        addPermanentWidget(taskIndicator_, 0);
        statusToolBar_->show();
        taskIndicator_->show();
    }
    statusToolBar_->setResource(resource_.get());
    statusToolBar_->clearItems();
    data::Record ordered;
    if (IStatusBarDefine::cast(found)->orderedItems(ordered) != RESULT_OK) return false;
    data::Record filtered;
    filterToolBarDefine(resource_.get(), ordered, actions, filtered);
    if (!statusToolBar_->optionsApplied()) {
        statusToolBar_->setFloatable(false);
        statusToolBar_->setMovable(false);
        statusToolBar_->setOptionsApplied();
    }
    buildToolBarItems(statusToolBar_, filtered);
    return true;
}

}  // namespace kiv::gui
