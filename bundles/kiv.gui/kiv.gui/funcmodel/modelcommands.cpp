// The commands of the canvas's context menus: bindings of interface ports, deleting parts and
// connectors, slot order, delayed receipt, inner and external parts, the sequence number.
// Each command finds its part or connector again by id when it runs.

#include <algorithm>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/widget/dialogmodule.h"
#include "kiv/component/action.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

const char kSequenceDialog[] = ":lib/脚本编辑UI/功能模型/修改连线序号对话框.jm";

// True only when the key holds a valid value that can also be read as a string. The binding branch
// relies on this to stop before it looks up a port under an empty reference.
bool commandText(const Record& command, const char* key, std::string& out) {
    return command.getValueByName(key).isValid() && command.getValueByName(key, out);
}

// Asks for a new sequence number in the dialog module; false when it was not confirmed.
bool askSequenceNumber(int current, int& chosen) {
    // The dialog object must outlive every use of io, which wraps its component, so the result is
    // read while dialog is still in scope.
    kiv::gui::DialogModule dialog(kSequenceDialog);
    if (!dialog.isValid()) return false;
    kiv::Feature io("kiv.common.feature.ModuleDialogInputOutput", dialog.component());
    dialog.start();
    Record value("value");
    value.setValueByName("sn", current);
    // In both calls slot 0 carries the argument count and slot 1 the address of the record. The
    // same record takes the current number in and brings the chosen one back.
    void* in[] = {kiv::ProcArgs::countSlot(1), &value};
    if (io.component() != nullptr) io.component()->kpc("setModuleDialogValue", in);
    int kind = 1;
    // Confirmation needs both signs: an OK result and kind still at the 1 it was given. Anything
    // else counts as cancelled, and the caller then changes nothing.
    if (dialog.exec(std::string(), kind) != kiv::RESULT_OK || kind != 1 ||
        io.component() == nullptr)
        return false;
    void* out[] = {kiv::ProcArgs::countSlot(1), &value};
    io.component()->kpc("getModuleDialogValue", out);
    return value.getValueByName("sn", chosen);
}

}  // namespace

// Gives the connector position n among those on the same slot by swapping. With orders 1, 2, 3,
// moving the third to 1 gives the first order 3 and leaves the second at 2, so distinct orders
// stay distinct. End a is checked for a slot port before end b; without a slot port the order is
// simply set.
void Connector::setOrder(int n) {
    if (isInterface != 0) return;
    ConnectorEnd* slot = a.kind == kPlugSlotPort ? &a : b.kind == kPlugSlotPort ? &b : nullptr;
    if (slot != nullptr && slot->part != nullptr) {
        if (const PortAnchor* anchor = slot->part->anchorOf(slot->port.record())) {
            for (const RecordRef& ref : anchor->connectors) {
                Connector* other = owner->connectorOf(ref.record());
                if (other != nullptr && other != this && other->isInterface == 0 &&
                    other->order == n) {
                    // This has to run before order is overwritten below, because the other
                    // connector takes over the old value. One swap is enough, so the loop stops
                    // here.
                    other->order = order;
                    break;
                }
            }
        }
    }
    order = n;
}

// Dispatches on the command's keyword, compared literally, so the menus must use exactly these
// spellings. The part and connector looked up here may be null, and each branch checks the one it
// uses before touching it.
void Model::onContextMenuAction(kiv::Action* action) {
    if (ownerComponent == nullptr || action == nullptr) return;
    const Record& command = action->const_record();
    const std::string& keyword = command.keyword();
    const auto repaint = [this]() {
        if (canvas != nullptr) canvas->update();
    };
    Part* part = partOf(command);
    Connector* connector = connectorOf(command);
    std::string reference;
    if (keyword == "setInteraceProperty" || keyword == "setInteraceService") {
        if (hoveredPart == nullptr || !hoveredPortRecord->isValid() || part == nullptr ||
            !command.getValueByName("name").isValid() ||
            !commandText(command, "reference", reference))
            return;
        const bool property = keyword == "setInteraceProperty";
        // The keyword picks the port kind, and the reference is looked up among that kind of port
        // on the inner part. The name value has to be present but is not read.
        const Record& member = part->portRecord(reference, property ? kPropertyPort : kServicePort);
        if (!member.isValid()) return;
        const Binding binding{RecordRef(part->record), RecordRef(member)};
        if (property) {
            hoveredPart->bindProperty(hoveredPortRecord, binding);
        } else {
            hoveredPart->bindService(hoveredPortRecord, binding);
        }
        saveAction.setEnabled(true);
        repaint();
    } else if (keyword == "ignoreSetInteraceService") {
        if (hoveredPart == nullptr || !command.getValueByName("name").isValid()) return;
        // A checked action stores a default-constructed Binding, an unchecked one stores
        // emptyBinding().
        hoveredPart->bindService(hoveredPortRecord, action->checked() ? Binding{} : emptyBinding());
        saveAction.setEnabled(true);
        repaint();
    } else if (keyword == "delete_part") {
        // The command acts only if its part is still the hovered one.
        if (part == nullptr || part != hoveredPart) return;
        bool removed = false;
        if (isSceneName(part->name())) {
            // For a scene part only the view's node is removed here. The part object is deleted by
            // purgeDetachedParts once its entry has become invalid.
            if (SceneView* view = liveView()) view->removeNode(part->name());
            return;
        }
        // A grouped part takes its whole group with it. After a successful removeGroup the part
        // pointer may be dangling, so removePart runs only when no group was removed.
        if (PartGroup* group = groupOf(part->groupRecord.record())) removed = removeGroup(group);
        if (!removed) removed = removePart(part);
        if (!removed) return;
        saveAction.setEnabled(true);
        dropIncompleteConnectors();
        updateCanvasSize();
        repaint();
    } else if (keyword == "delete_connector") {
        auto listed = std::find(connectors.begin(), connectors.end(), connector);
        if (connector == nullptr || listed == connectors.end()) return;
        // The hover record is compared and reset while the connector still exists, and the list
        // entry goes before the delete, so neither is left referring to a freed object.
        if (hoveredConnector() == connector) hoveredConnectorRecord.reset();
        connectors.erase(listed);
        delete connector;
        saveAction.setEnabled(true);
        updateCanvasSize();
        repaint();
    } else if (keyword == "sort_connector") {
        int order = 0;
        if (connector == nullptr || !command.getValueByName("order", order) ||
            order == connector->order)
            return;
        connector->setOrder(order);
        saveAction.setEnabled(true);
    } else if (keyword == "runlater_signal_slot") {
        // Asks for the opposite of the current state; when setRunLater reports false, nothing is
        // marked for saving.
        if (connector != nullptr && connector->setRunLater(!connector->runLater)) {
            saveAction.setEnabled(true);
            repaint();
        }
    } else if (keyword == "toslot_part" || keyword == "to_part") {
        if (part == nullptr || part != hoveredPart) return;
        part->setExternal(keyword == "toslot_part");
        if (keyword == "to_part") dropIncompleteConnectors();
        repaint();
    } else if (keyword == "editsn_connector") {
        if (connector == nullptr) return;
        // The id is taken from the command before the dialog opens, since the pointer cannot be
        // relied on afterwards.
        unsigned long long id = 0;
        command.getValueByName("connecthandle", id);
        int chosen = 0;
        if (!askSequenceNumber(connector->sequence, chosen)) return;
        // The dialog ran the event loop: the connector may be gone.
        connector = connectorIds.find(id);
        // Confirming the dialog with the number unchanged does not mark the model as modified.
        if (connector == nullptr || chosen == connector->sequence) return;
        connector->setSequence(chosen);
        setModified(true);
        repaint();
    }
}

}  // namespace ds
