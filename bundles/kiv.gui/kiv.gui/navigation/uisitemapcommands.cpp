// UiSiteMapMainWindow: clicks on navigation items, recorded and dispatched in the owner's next
// run-later turn by the item's keyword.

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "kiv.gui/navigation/sitemapcalls.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uisitemapmainwindow.h"
#include "kiv.gui/navigation/uisitemapslots.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

namespace {

bool isOneOf(const std::string& keyword, std::initializer_list<const char*> keywords) {
    for (const char* each : keywords) {
        if (keyword == each) return true;
    }
    return false;
}

bool flagOf(const data::Record& record, const char* name) {
    bool value = false;
    record.getValueByName(name, value);
    return value;
}

// The wide text "sitemap" when it is stored as one.
bool linkedSitemap(const data::Record& item, std::wstring& out) {
    if (item.getValueByName("sitemap").type() != type::TYPE_WSTR) return false;
    return item.getValueByName("sitemap", out);
}

}  // namespace

void UiSiteMapMainWindow::itemClicked(IUiNav* sender, const data::RecordRef& item) {
    if (owner_ == nullptr) return;
    const data::Record& record = item.record();
    std::string id;
    if (record.getValueByName("id", id)) {
        if (popupWindows_.count(id) != 0) return;
        pending_.sender = sender;
        pending_.senderObject = sender != nullptr ? sender->widget() : nullptr;
        pending_.item = item;
        post(kRunPendingCommand);
    }
    if (record.keyword() == "submenu") return;
    for (const data::Record* area = &record.const_parent(); area->isValid();
         area = &area->const_parent()) {
        if (area->keyword() != "area") continue;
        if (!flagOf(*area, "autoclose")) return;
        const std::string& under = area->const_parent().keyword();
        const int region = under == "top" ? 1 : under == "left" ? 2 : under == "right" ? 3 : 0;
        if (region != 0) embedded(region).close(true);
        return;
    }
}

IUiNav* UiSiteMapMainWindow::pendingSender() const {
    return pending_.senderObject.isNull() ? nullptr : pending_.sender;
}

bool UiSiteMapMainWindow::loadLinkedSitemap(const std::wstring& path) {
    std::wstring resolved;
    const QFileInfo given(QString::fromStdWString(path));
    if (given.isAbsolute()) {
        resolved = path;
    } else if (!sitemapFile_.empty()) {
        const QFileInfo beside(QFileInfo(QString::fromStdWString(sitemapFile_)).dir(),
                               given.filePath());
        if (beside.exists()) resolved = beside.absoluteFilePath().toStdWString();
    }
    if (resolved.empty() && !getResourceUrl(path, resolved)) return false;
    data::Record loaded;
    if (!loaded.loadFromRecordFile(resolved)) return false;
    if (!loadSitemap(loaded)) return true;
    sitemapFile_ = resolved;
    return true;
}

void UiSiteMapMainWindow::runPendingCommand() {
    const data::RecordRef held = pending_.item;
    IUiNav* sender = pendingSender();
    pending_ = PendingCommand();
    const data::Record& item = held.record();
    if (!item.isValid()) return;
    std::string id;
    if (!item.getValueByName("id", id) || id.empty()) return;
    // The dispatch may load another site map, which clears the item: work on a copy.
    data::Record itemCopy;
    itemCopy.copyFrom(item, true);
    applyAutoClose(id, item);
    const std::string& keyword = itemCopy.keyword();
    std::wstring path;
    if (flagOf(itemCopy, "client_module") ||
        isOneOf(keyword, {"areaitem", "menuitem", "module", "client"})) {
        if (client_->inUse() && client_->name() == id) return;
        if (linkedSitemap(itemCopy, path)) {
            if (!loadLinkedSitemap(path)) {
                sitemap::log(L"command", __LINE__, L"找不到指定sitemap: " + path);
            }
            return;
        }
        if (isModuleShown(id)) return;
        if (!client_->show(itemCopy)) sendCommand(id, itemCopy);
        return;
    }
    if (sender == nullptr || popupWindows_.count(id) != 0) return;
    if (!isOneOf(keyword, {"area", "command", "menu", "submenu", "custommenu"})) {
        sendCommand(id, itemCopy);
        return;
    }
    if (linkedSitemap(itemCopy, path)) {
        if (!loadLinkedSitemap(path)) {
            sitemap::log(L"command", __LINE__, L"找不到指定sitemap: " + path);
        }
        return;
    }
    data::Record definition;
    bool isItem = true;
    if (keyword == "command" && itemCopy.getValueByName("module").type() == type::TYPE_UNKNOW) {
        definition.copyFrom(moduleDefinition(id), true);
        isItem = false;
    } else {
        definition.copyFrom(itemCopy, true);
    }
    if (!isItem && isModuleShown(id)) return;
    if (flagOf(definition, "popup")) {
        queueCurrentPopup();
        if (popupWindows_.count(id) != 0 || isQueuedForDeletion(id)) return;
        auto popup = std::make_unique<PopupModule>(this, sender, definition);
        if (!popup->isValid()) {
            popup.reset();
            if (keyword == "command") sendCommand(id, definition);
            return;
        }
        PopupModule* shown = popup.release();
        if ((shown->flags() & PopupModule::kWindow) != 0) {
            popupWindows_[shown->name()] = shown;
        } else {
            currentPopup_ = shown;
        }
        shown->show();
        return;
    }
    dispatchToRegion(id, itemCopy, definition, sender);
}

void UiSiteMapMainWindow::dispatchToRegion(const std::string& id, const data::Record& /*item*/,
                                           const data::Record& definition, IUiNav* sender) {
    queueCurrentPopup();
    const int region = sender->position();
    if (region < 1 || region > 3) {
        sendCommand(id, definition);
        return;
    }
    EmbedModule& slot = embedded(region);
    if (slot.inUse() && slot.name() == id) {
        slot.close(true);
        return;
    }
    if (!slot.show(bar(region), definition)) sendCommand(id, definition);
}

bool UiSiteMapMainWindow::applyAutoClose(const std::string& id, const data::Record& item) {
    std::set<std::string> ancestors;
    for (const data::Record* up = &item.const_parent(); up->isValid(); up = &up->const_parent()) {
        std::string upId;
        if (up->getValueByName("id", upId)) ancestors.insert(upId);
    }
    for (int region = 1; region <= 3; ++region) {
        EmbedModule& slot = embedded(region);
        if (slot.inUse() && slot.autoclose() && slot.name() != id &&
            ancestors.count(slot.name()) == 0) {
            return slot.close(true);
        }
    }
    return false;
}

bool UiSiteMapMainWindow::activateItem(const std::string& id) {
    for (UiNavBar* each : {top_, left_, right_}) {
        if (each != nullptr && each->activateItem(id)) return true;
    }
    const data::Record& definition = moduleDefinition(id);
    if (!definition.isValid()) return false;
    itemClicked(nullptr, data::RecordRef(definition));
    return true;
}

void UiSiteMapMainWindow::sendCommand(const std::string& id, const data::Record& item) {
    IComponent* callback = eventCallback();
    if (callback == nullptr) return;
    std::string sentId = id;
    data::Record param;
    item.getValueByName("param", param);
    sitemap::call(callback, "onCommand", sentId, param);
}

}  // namespace kiv::gui
