/*
 * Keeps a connector in step with the ports it joins and with the model that issues its handle. Its
 * record carries the handle and the ports' anchors refer to that record, so a connector can be
 * found again from a port. An end counts as set only with a part and a live port, and the
 * run-later and tooltip methods do nothing until both are set. A connector that left the model has
 * handle 0 until startOver gets it a fresh one.
 */
#include "kiv.gui/funcmodel/connector.h"

#include <algorithm>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/funcmodel/tooltips.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

bool ConnectorEnd::isSet() const {
    return part != nullptr && port->isValid();
}

namespace {

const std::string& handleKey() {
    static const std::string key("connecthandle");
    return key;
}

}  // namespace

Connector::Connector(Model* model)
    : record("connector"), owner(model), handle_(model->connectorIds.issue(this)) {
    record.setValueByName(handleKey(), static_cast<unsigned long long>(handle_));
}

Connector::~Connector() {
    // The record must still exist here, as detachEnd hands it to the parts.
    detachEnd(a);
    detachEnd(b);
    owner->connectorIds.drop(handle_);
}

void Connector::leaveModel() {
    owner->connectorIds.drop(handle_);
    handle_ = 0;
}

void Connector::startOver() {
    // The ends are dropped without detaching, so they must have been detached or forgotten before.
    a = ConnectorEnd();
    b = ConnectorEnd();
    highlighted = false;
    runLater = false;
    from = QPoint();
    to = QPoint();
    order = 0;
    sequence = 0;
    type.clear();
    isInterface = 0;
    // A record holding just one property is not cleared; the handle is written again below in any
    // case.
    if (record.propertyCount() != 1) record.clearProperty();
    handle_ = owner->connectorIds.issue(this);
    record.setValueByName(handleKey(), static_cast<unsigned long long>(handle_));
}

void Connector::detachEnd(ConnectorEnd& end) {
    // A part that is gone took its records with it: its port no longer lives, and the part is
    // not touched.
    if (end.part != nullptr && end.port->isValid())
        end.part->detachConnector(end.port, RecordRef(record));
    end.part = nullptr;
}

void Connector::syncRunLater() {
    if (!isComplete() || isInterface != 0) return;
    runLater = false;
    const ConnectorEnd* slot = a.kind == kSignalSlotPort   ? &a
                               : b.kind == kSignalSlotPort ? &b
                                                           : nullptr;
    static const std::string postKey("post");
    if (slot != nullptr) slot->port->getValueByName(postKey, runLater);
}

bool Connector::setRunLater(bool on) {
    if (!isComplete() || isInterface != 0) return false;
    ConnectorEnd* slot = a.kind == kSignalSlotPort ? &a : b.kind == kSignalSlotPort ? &b : nullptr;
    // A plug connector has no signal slot: nothing is stored, yet the call succeeds.
    if (slot == nullptr) return true;
    // The slot's part no longer has its type's sections; the others keep theirs.
    PortSectionCache& sections = owner->portSections;
    // Read before the write, so sections already out of step are not marked in step.
    const bool inStep = sections.inStep();
    slot->port->setValueByName("post", on);
    slot->part->portsAsBuilt = false;
    if (inStep) sections.markInStep();
    runLater = on;
    return true;
}

// Renumbers the connectors of one plug slot without gaps: orders 2, 5, 5 become 0, 1, 2, the tie
// keeping the anchor's order. The result tells whether any number changed, out gets this
// connector's own position, and ordered is appended to, not cleared.
bool Connector::normalizeSlotOrder(int& out, std::vector<RecordRef>& ordered) {
    if (isInterface != 0) {
        out = 0;
        return false;
    }
    ConnectorEnd* slot = a.kind == kPlugSlotPort ? &a : b.kind == kPlugSlotPort ? &b : nullptr;
    if (slot == nullptr || slot->part == nullptr) return false;
    std::vector<Connector*> attached;
    if (const PortAnchor* anchor = slot->part->anchorOf(slot->port.record())) {
        for (const RecordRef& ref : anchor->connectors) {
            if (Connector* connector = owner->connectorOf(ref.record()))
                attached.push_back(connector);
        }
    }
    std::stable_sort(attached.begin(), attached.end(),
                     [](const Connector* p, const Connector* q) { return p->order < q->order; });
    bool changed = false;
    for (size_t i = 0; i < attached.size(); ++i) {
        if (attached[i]->order != int(i)) changed = true;
        attached[i]->order = int(i);
        ordered.emplace_back(attached[i]->record);
    }
    out = order;
    return changed;
}

void Connector::toolTip(std::wstring& text) const {
    if (!isComplete()) return;
    std::wstring first;
    std::wstring second;
    portToolTip(*a.part, a.port, first);
    portToolTip(*b.part, b.port, second);
    text = first + L"<br><br>" + second;
    if (isInterface != 0) return;
    if (a.kind == kPlugSlotPort || b.kind == kPlugSlotPort) {
        text += L"<br><br><b>顺序:</b>  " + std::to_wstring(order);
    } else if (runLater) {
        text += L"<br><br><b>延迟接收: true</b>  ";
    }
}

// Sequence 0 means none, so 2, 0, 1 sort as 1, 2, 0. Of two connectors without a number neither
// precedes the other, as a sort needs.
bool connectorPrecedes(const Connector& p, const Connector& q) {
    return p.sequence != 0 && (q.sequence == 0 || q.sequence > p.sequence);
}

}  // namespace ds
