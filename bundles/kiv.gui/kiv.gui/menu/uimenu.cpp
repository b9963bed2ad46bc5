/*
 * Turns an ordered menu record into Qt menu entries in two passes. filterMenuDefine copies the
 * entries that may be shown into a second record through EntryFilter, adding each action's numeric
 * handle. fillMenu then walks that copy, looks the handles up again and creates the QActions,
 * calling itself for sub-menus. For an action, the UiAction bridge and its ActionData entry refer
 * to each other, so clearItems cuts that link before the entries are freed.
 */
#include "kiv.gui/menu/uimenu.h"

#include "kiv.gui/menu/definekinds.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/platform/text.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

using data::Record;

UiMenu::UiMenu(QWidget* parent, IComponent* resource) : SizeHinted<QMenu>(parent) {
    if (resource != nullptr) resource_ = resource;
}

UiMenu::~UiMenu() {
    clearItems();
    resource_.____detach(false);
}

void UiMenu::setResource(IComponent* resource) {
    resource_.____detach(false);
    if (resource != nullptr) resource_.____attach(resource);
}

void UiMenu::clearItems() {
    for (const auto& item : items_) {
        // Must run before items_.clear(), because the bridge was given the address of the
        // ActionData that is about to be freed.
        if (item->action != nullptr) item->action->forgetShell();
    }
    items_.clear();
    clear();
}

Record& EntryFilter::keep(const Record& item, int kind) {
    Record& copy = out_.push(item.keyword());
    // Children are left out because the caller adds the filtered ones itself.
    copy.copyFromWithoutChild(item, true);
    last_ = kind;
    return copy;
}

Record* EntryFilter::keepAction(const Record& item, const Action* action, const char* key) {
    if (action == nullptr || !action->visible()) return nullptr;
    Record& copy = keep(item, kActionEntry);
    copy.setValueByName(key, static_cast<unsigned long long>(action->handleId()));
    return &copy;
}

void EntryFilter::keepSeparator(const Record& item) {
    // Leading and doubled separators are dropped here, a trailing one in finish(). The list
    // separator, A, separator, hidden B, separator, C, separator comes out as A, separator, C.
    if (out_.count() != 0 && last_ != kSeparatorEntry) keep(item, kSeparatorEntry);
}

bool EntryFilter::finish() {
    if (last_ == kSeparatorEntry) out_.remove(out_.count() - 1);
    return out_.count() != 0;
}

bool filterMenuDefine(const Record& ordered, const ActionMap& actions, Record& out) {
    EntryFilter filter(out);
    for (unsigned i = 0; i < ordered.count(); ++i) {
        const Record& item = ordered.const_at(i);
        int type = 0;
        if (!item.getValueByName("type", type)) continue;
        if (type == kSubMenuEntry) {
            Record sub;
            // A sub-menu with nothing left to show is dropped whole, and since last_ then stays as
            // it was, the separators around it merge into one.
            if (filterMenuDefine(item, actions, sub)) {
                Record& copy = filter.keep(item, kSubMenuEntry);
                for (unsigned j = 0; j < sub.count(); ++j) copy.push(sub.const_at(j));
            }
        } else if (type == kActionEntry) {
            filter.keepAction(item, actions.find(item.keyword()), "action");
        } else if (type == kSeparatorEntry) {
            filter.keepSeparator(item);
        }
    }
    return filter.finish();
}

bool fillMenu(UiMenu* menu, const Record& filtered) {
    for (unsigned i = 0; i < filtered.count(); ++i) {
        const Record& item = filtered.const_at(i);
        int type = 0;
        if (!item.getValueByName("type", type)) continue;
        if (type == kSubMenuEntry) {
            std::wstring title;
            std::string path;
            if (!item.getValueByName("title", title) || !item.getValueByName("path", path)) {
                continue;
            }
            auto* sub = new UiMenu(menu, menu->resource());
            sub->setTitle(platform::fromWide(kiv::tr(title, title)));
            QAction* entry = menu->addMenu(sub);
            fillMenu(sub, item);
            menu->addItem(std::make_unique<UiMenu::ActionData>(nullptr, sub, entry));
        } else if (type == kActionEntry) {
            unsigned long long handle = 0;
            if (!item.getValueByName("action", handle)) continue;
            Action* action = findActionHandle(handle);  // a stale number builds nothing
            if (action == nullptr) continue;
            QAction* entry = menu->addAction(platform::fromWide(action->label()));
            auto data = std::make_unique<UiMenu::ActionData>(nullptr, nullptr, entry);
            // The bridge keeps the entry's address, which stays the same when the unique_ptr moves
            // into the menu's list.
            data->action = new UiAction(entry, action, menu->resource(), data.get());
            menu->addItem(std::move(data));
        } else if (type == kSeparatorEntry) {
            menu->addItem(
                std::make_unique<UiMenu::ActionData>(nullptr, nullptr, menu->addSeparator()));
        }
    }
    return true;
}

}  // namespace kiv::gui
