// The canvas's context menus: the part menu, the binding menu of an interface port and the
// connector menu. Each item is an action whose record names the command and its arguments;
// the menu lives only while it is popped up.

#include <QWidget>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/widget/contextmenu.h"
#include "kiv/base/codepage.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

// Builds the context menus of the canvas in one menu object that is created on first use and then
// reused. Each builder empties it, adds actions through addCommand and returns whether there is
// something to show; popupContextMenu then shows the items and drops them. An action's record
// carries the command as its keyword and the arguments as named values, so the handler named here
// can work from that record alone. A builder therefore has to run, and return true, before each
// popup.
constexpr const char* kCommandHandler = "onContextMenuAction";

// An absent, invalid or unreadable value comes back as empty text. The clear also drops whatever a
// failed read may have left in the string.
std::string portText(const Record& port, const char* key) {
    std::string text;
    if (!port.getValueByName(key).isValid() || !port.getValueByName(key, text)) text.clear();
    return text;
}

std::wstring wide(const std::string& text) {
    std::wstring out;
    kiv::ansiToUnicode(text, out);
    return out;
}

}  // namespace

kiv::gui::ContextMenu& Model::contextMenu() {
    if (!menu_) menu_ = std::make_unique<kiv::gui::ContextMenu>();
    return *menu_;
}

kiv::Action& Model::addCommand(const std::string& path, const std::string& id,
                               const std::wstring& label, const char* command) {
    kiv::Action& action = contextMenu().addAction(path, id, label, ownerComponent, kCommandHandler);
    action.record().setKeyword(command);
    return action;
}

bool Model::buildPartMenu(Part* part) {
    contextMenu().clear();
    // The menu is emptied before these checks, so a refused build leaves no items of an earlier
    // menu behind.
    if (part == nullptr || part->name() == "scene" || contextMenu().rootMenu() == nullptr)
        return false;
    const unsigned long long id = part->handle();
    // Converting is offered only for a part that is neither an interface nor tied to a valid group
    // record, and only in the direction it is not in already.
    if (!part->isInterface && !part->groupRecord->isValid()) {
        if (part->isExternal) {
            addCommand("", "topart", L"转换到内部构件", "to_part")
                .record()
                .setValueByName("parthandle", id);
        } else {
            addCommand("", "toslot", L"转换到外部构件", "toslot_part")
                .record()
                .setValueByName("parthandle", id);
        }
        contextMenu().addSeparator("", "");
    }
    addCommand("", "delete", L"删除", "delete_part").record().setValueByName("parthandle", id);
    return true;
}

bool Model::buildBindingMenu(Part* face, const RecordRef& port, int kind) {
    contextMenu().clear();
    if (face == nullptr || !port->isValid() || contextMenu().rootMenu() == nullptr) return false;
    const bool property = kind == kPropertyPort;
    if (!property && kind != kServicePort) return false;
    Binding bound;
    const bool hasBinding =
        property ? face->propertyBinding(port, bound) : face->serviceBinding(port, bound);
    const std::string portName = port->keyword();
    if (!property) {
        kiv::Action& ignore = addCommand("", "ignore", L"忽略", "ignoreSetInteraceService");
        ignore.record().setValueByName("name", portName);
        ignore.setCheckable(true);
        // A binding that exists but has lost its part or its member counts as ignored; having no
        // binding at all leaves the item unchecked. Part::paintPortsAndLists uses the same test to
        // pick the pen of a service row.
        ignore.setChecked(hasBinding && (!bound.part->isValid() || !bound.member->isValid()));
        contextMenu().addSeparator("", "sp00");
    }
    const std::string set = portText(port.record(), "set");
    const std::string get = portText(port.record(), "get");
    const std::string key = portText(port.record(), "key");
    for (const auto& named : parts) {
        Part* inner = named.second;
        const RecordRef& section = property ? inner->propertySection : inner->serviceSection;
        if (!section->isValid()) continue;
        // Matches are collected before anything is added, so a part without a fitting member gets
        // no empty submenu.
        std::vector<const Record*> matches;
        for (unsigned i = 0; i < section->count(); ++i) {
            const Record& member = section->const_at(i);
            if (property) {
                // An empty set or get on the port puts no limit on the member: with get "int" and
                // no set, every property whose get is "int" fits. A service key is stricter, since
                // an empty one fits only members whose key is empty too.
                if (!set.empty() && portText(member, "set") != set) continue;
                if (!get.empty() && portText(member, "get") != get) continue;
            } else if (portText(member, "key") != key) {
                continue;
            }
            matches.push_back(&member);
        }
        if (matches.empty()) continue;
        const bool isBound = hasBinding && bound.part->is(inner->record);
        contextMenu().addSubMenu(inner->name(), wide(inner->name()) + (isBound ? L"\t*  " : L""));
        for (const Record* member : matches) {
            kiv::Action& action = addCommand(
                inner->name(), inner->name() + member->keyword(), wide(member->keyword()),
                property ? "setInteraceProperty" : "setInteraceService");
            action.record().setValueByName("name", portName);
            action.record().setValueByName("reference", member->keyword());
            action.record().setValueByName("parthandle",
                                           static_cast<unsigned long long>(inner->handle()));
            // Only the member bound now becomes checkable; the other entries stay plain commands.
            if (isBound && bound.member->is(*member)) {
                action.setCheckable(true);
                action.setChecked(true);
            }
        }
    }
    // A property port that nothing fits ends up without actions and shows no menu, whereas a
    // service port has at least its ignore item.
    return !contextMenu().actions().empty();
}

bool Model::buildConnectorMenu(Connector* connector) {
    contextMenu().clear();
    if (connector == nullptr || contextMenu().rootMenu() == nullptr) return false;
    int position = 0;
    std::vector<RecordRef> ordered;
    // Normalizing can report a change, so merely opening this menu may enable saving. It has to
    // come before the order items, which use the list it fills.
    if (connector->normalizeSlotOrder(position, ordered)) saveAction.setEnabled(true);
    const unsigned long long id = connector->handle();
    const bool onSlot = connector->a.kind == kPlugSlotPort || connector->b.kind == kPlugSlotPort;
    // An order is worth choosing only between two or more entries. Three of them give the items 0,
    // 1 and 2, with the connector's own order checked.
    if (onSlot && connector->isInterface == 0 && ordered.size() >= 2) {
        for (size_t i = 0; i < ordered.size(); ++i) {
            kiv::Action& action =
                addCommand("", "order:" + std::to_string(i), std::to_wstring(i), "sort_connector");
            action.record().setValueByName("order", static_cast<int>(i));
            action.record().setValueByName("connecthandle", id);
            action.setCheckable(true);
            action.setChecked(int(i) == connector->order);
        }
        contextMenu().addSeparator("", "1");
    }
    if (connector->isInterface != 1) {
        addCommand("", "editsn_connector",
                   L"当前序号[ " + std::to_wstring(connector->sequence) + L" ]，修改序号",
                   "editsn_connector")
            .record()
            .setValueByName("connecthandle", id);
        contextMenu().addSeparator("", "2");
    }
    addCommand("", "delete", L"删除", "delete_connector")
        .record()
        .setValueByName("connecthandle", id);
    if (connector->isInterface == 0) {
        kiv::Action& later =
            addCommand("", "runlaterSignalSlot", L"延迟接收信号", "runlater_signal_slot");
        later.record().setValueByName("connecthandle", id);
        later.setCheckable(true);
        later.setChecked(connector->runLater);
    }
    return true;
}

void Model::popupContextMenu(const QPoint& at) {
    // The position is relative to the canvas and has to become a screen position; without a canvas
    // it is used as it stands.
    const QPoint global = canvas != nullptr ? canvas->mapToGlobal(at) : at;
    contextMenu().popup(nullptr, global);
    contextMenu().clear();
}

}  // namespace ds
