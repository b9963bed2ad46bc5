#include "kiv.pxlt/library/pxlfolderhelper.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QListWidgetItem>
#include <QPushButton>

#include "kiv.gui/dialog/idialogutil.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/library/symbollistitems.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/runtime/config.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kLastLibs = "lastLibs";

std::wstring nodeText(const data::Record& node, const char* name) {
    std::wstring text;
    node.getValueByName(name, text);
    return text;
}

std::string nodeId(const data::Record& node) {
    std::string id;
    node.getValueByName("id", id);
    return id;
}

}  // namespace

PXLFolderHelper::PXLFolderHelper(PXLFolderImpl& browser) : browser_(browser) {
    connect(&libMenu_, &QMenu::hovered, this, &PXLFolderHelper::onLibMenuHovered);
    connect(&libMenu_, &QMenu::triggered, this, &PXLFolderHelper::onLibMenuTriggered);
    readConfig(kOptionSection, option_);
}

void PXLFolderHelper::attachLibMenu(const data::Record& tree, QPushButton* button) {
    libMenu_.clear();
    newLibraryAction_ = nullptr;
    buildLibMenu(&libMenu_, tree);
    // Libraries are made in the component designer; the screen designer only shows them.
    if (designerAppType() <= kAppTypeComponentDesigner) {
        if (!libMenu_.isEmpty()) libMenu_.addSeparator();
        newLibraryAction_ = libMenu_.addAction(QStringLiteral("新建图元库..."));
    }
    button->setMenu(&libMenu_);
}

std::function<bool(QWidget*, std::wstring&)>& PXLFolderHelper::libraryNameQuestion() {
    static std::function<bool(QWidget*, std::wstring&)> question = [](QWidget* parent,
                                                                      std::wstring& name) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("新建图元库"));
        dialog.setLabelText(QStringLiteral("图元库名称:"));
        dialog.setOkButtonText(QStringLiteral("确定"));
        dialog.setCancelButtonText(QStringLiteral("取消"));
        if (dialog.exec() != QDialog::Accepted) return false;
        name = dialog.textValue().trimmed().toStdWString();
        return true;
    };
    return question;
}

void PXLFolderHelper::newLibrary() {
    std::wstring name;
    if (!libraryNameQuestion() || !libraryNameQuestion()(QApplication::activeWindow(), name)) {
        return;
    }
    const NewLibraryOutcome outcome = browser_.createLibrary(name);
    Component dialogs = createComponent(std::string("kiv.gui.DialogUtil"), nullptr);
    if (auto* util = gui::IDialogUtil::cast(dialogs.component())) {
        util->information(L"提示", newLibraryMessage(outcome, name));
    }
}

bool PXLFolderHelper::showLibrary(const std::string& id) {
    int index = -1;
    const auto entry = browser_.libraries().find(id);
    if (entry == browser_.libraries().end()) return false;
    if (entry->second->page == nullptr && !browser_.openLibraryPage(id, index)) return false;
    browser_.toolBox()->setCurrentWidget(entry->second->page);
    setLibChecked(&libMenu_, id, true);
    rememberLastLib(id);
    return true;
}

void PXLFolderHelper::buildLibMenu(QMenu* menu, const data::Record& node) {
    for (unsigned i = 0; i < node.count(); ++i) {
        const data::Record& child = node.at(i);
        if (child.keyword() == "folder") {
            if (folderHasLib(child)) {
                buildLibMenu(menu->addMenu(QString::fromStdWString(nodeText(child, "name"))),
                             child);
            }
        } else if (child.keyword() == "lib") {
            QAction* action = menu->addAction(QString::fromStdWString(nodeText(child, "name")));
            action->setCheckable(true);
            action->setData(QString::fromStdWString(toWString(nodeId(child))));
        }
    }
}

bool PXLFolderHelper::folderHasLib(const data::Record& node) {
    if (node.countForKeyword("lib") > 0) {
        return true;
    }
    for (unsigned i = 0; i < node.count(); ++i) {
        const data::Record& child = node.at(i);
        if (child.keyword() == "folder" && folderHasLib(child)) {
            return true;
        }
    }
    return false;
}

bool PXLFolderHelper::isLastLib(const std::string& id) const {
    const data::Record& last = option_.at(kLastLibs);
    return last.isValid() && last.indexOf(id) >= 0;
}

bool PXLFolderHelper::hasLastLibs() const {
    return option_.at(kLastLibs).isValid();
}

void PXLFolderHelper::rememberLastLibs(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    data::Record& last = option_.get(kLastLibs);
    bool added = false;
    for (const std::string& id : ids) {
        if (last.indexOf(id) >= 0) continue;
        last.push(id);
        added = true;
    }
    if (added) saveOption();
}

void PXLFolderHelper::forgetLastLib(const std::string& id) {
    data::Record& last = option_.at(kLastLibs);
    if (!last.isValid()) {
        return;
    }
    const int at = last.indexOf(id);
    if (at >= 0) {
        last.remove(static_cast<unsigned>(at));
        saveOption();
    }
}

bool PXLFolderHelper::setLibChecked(QWidget* menu, const std::string& id, bool checked) {
    for (QAction* action : menu->actions()) {
        if (action->data().isValid() && toString(action->data().toString().toStdWString()) == id) {
            action->setChecked(checked);
            return true;
        }
        if (action->menu() != nullptr && setLibChecked(action->menu(), id, checked)) {
            return true;
        }
    }
    return false;
}

void PXLFolderHelper::readOption() {
    data::Record fresh;
    if (readConfig(kOptionSection, fresh)) option_.copyFrom(fresh);
}

void PXLFolderHelper::saveOption() {
    // The application writes other keys of the same record: only "lastLibs" is ours.
    data::Record fresh;
    readConfig(kOptionSection, fresh);
    const int old = fresh.indexOf(kLastLibs);
    if (old >= 0) {
        fresh.remove(static_cast<unsigned>(old));
    }
    const data::Record& last = option_.at(kLastLibs);
    if (last.isValid()) {
        fresh.push(last);
    }
    option_.copyFrom(fresh);
    writeConfig(kOptionSection, option_);
    saveConfig();
}

void PXLFolderHelper::onToolBoxCurrentChanged(int) {}

void PXLFolderHelper::onToolBoxWidgetClosed(QWidget* widget) {
    auto* page = qobject_cast<QLibListWidget*>(widget);
    if (page == nullptr) {
        return;
    }
    setLibChecked(&libMenu_, page->libID, false);
    forgetLastLib(page->libID);
    browser_.onPageClosed(page);
}

void PXLFolderHelper::onLibMenuHovered(QAction*) {}

void PXLFolderHelper::onLibMenuTriggered(QAction* action) {
    if (action != nullptr && action == newLibraryAction_) {
        newLibrary();
        return;
    }
    const std::string id = toString(action->data().toString().toStdWString());
    if (action->isChecked()) {
        int index = -1;
        if (browser_.openLibraryPage(id, index)) {
            browser_.toolBox()->setCurrentIndex(index);
            rememberLastLib(id);
        } else {
            // A library that cannot open is neither checked nor remembered.
            action->setChecked(false);
            forgetLastLib(id);
        }
    } else {
        browser_.closeLibraryPage(id);
        forgetLastLib(id);
    }
}

void PXLFolderHelper::onListWidgetItemClicked(QListWidgetItem*) {}

void PXLFolderHelper::onListWidgetItemDoubleClicked(QListWidgetItem* item) {
    if (item == nullptr || designerAppType() > kAppTypeComponentDesigner) {
        return;
    }
    if (item->data(LibKindRole).toString() != QLatin1String("pxl")) {
        return;
    }
    std::wstring root;
    browser_.getWorkingLocation(root);
    const std::wstring url = root + L"/" + item->data(LibPathRole).toString().toStdWString();
    browser_.openComponentFile(item->text().toStdWString(), url);
}

void PXLFolderHelper::onCommandListWidgetItemClicked(QListWidgetItem* item) {
    auto* editor = IPXLEditor::cast(commandTarget_.get());
    if (item == nullptr || editor == nullptr) {
        return;
    }
    editor->runCommandLater(item->data(CommandRole).toString().toStdString());
}

}  // namespace kiv::pxlt
