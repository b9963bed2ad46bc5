// Which ports may be joined, and making connectors.

#include <algorithm>
#include <utility>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/funcmodel/textvalue.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/featuredefine.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

bool portText(const Record& port, const char* name, std::string& out) {
    return port.getValueByName(name, out);
}

// The keys asked for every end of every connector made.
const std::string kResponseKey("response");
const std::string kSingletonKey("singleton");
const std::string kTypeKey("type");

bool portFlag(const Record& port, const std::string& name, bool fallback) {
    bool value = fallback;
    if (!port.getValueByName(name, value)) return fallback;
    return value;
}

}  // namespace

// Decides whether this part's port can take another connector; types are not compared. A null
// other means the connector's first end, where less is asked. kind and anchor are written even
// when the answer is false.
bool Part::checkConnectionEnd(const RecordRef& portRef, int& kind, bool singleton,
                              const Part* other, PortAnchor*& anchor) {
    const Record& port = portRef.record();
    anchor = nullptr;
    kind = portKind(port);
    if (kind != kPlugPort && kind != kPlugSlotPort && kind != kSignalPort &&
        kind != kSignalSlotPort)
        return false;
    anchor = anchorOf(port);
    const bool connected = anchor != nullptr && !anchor->connectors.empty();
    // A first end of a known kind is refused only for a signal port flagged "response" that
    // already has a connector; a port without an anchor still passes.
    if (other == nullptr)
        return !(kind == kSignalPort && connected && portFlag(port, kResponseKey, false));
    if (anchor == nullptr) return false;
    // With an interface part on either side, the slot's "singleton" flag, true when absent, must
    // equal the far end's.
    if (kind == kPlugSlotPort && (isInterface || other->isInterface) &&
        portFlag(port, kSingletonKey, true) != singleton)
        return false;
    if (!connected) return true;
    // From here on the port already has a connector, and an interface part takes no further one as
    // a second end.
    if (isInterface) return false;
    if (kind == kSignalPort && portFlag(port, kResponseKey, false)) return false;
    // Between two ordinary parts, a slot with counted connectors takes another only when
    // "singleton" is explicitly false.
    if (!other->isInterface && kind == kPlugSlotPort &&
        owner->countConnectors(anchor->connectors, false) > 0)
        return !portFlag(port, kSingletonKey, true);
    return true;
}

// The order of the sides matters: a p naming a component can fit a q naming a feature, but the
// reverse gives false. The first pair of texts present on both ports decides, and its failure does
// not try the next pair.
bool Model::typesCompatible(const Part* firstPart, const Record& p, const Part* secondPart,
                            const Record& q) const {
    std::string pClass;
    std::string qClass;
    if (portText(p, "component", pClass) && portText(q, "component", qClass))
        return kiv_class_relation_check(qClass.c_str(), pClass.c_str()) != 0;
    std::string pFeature;
    std::string qFeature;
    if (portText(p, "feature", pFeature) && portText(q, "feature", qFeature)) {
        const kiv::FeatureDefine* pDefine = kiv::findFeatureDefine(pFeature, true);
        const kiv::FeatureDefine* qDefine = kiv::findFeatureDefine(qFeature, true);
        if (pDefine == nullptr || qDefine == nullptr) return false;
        if (pDefine == qDefine || pDefine->as(qDefine)) return true;
        // Unrelated features can still join when one side is the moduleFeature part and
        // interfaceFeatureFor finds an entry for the other side's feature.
        if (firstPart == &moduleFeature) return interfaceFeatureFor(qFeature) != nullptr;
        if (secondPart == &moduleFeature) return interfaceFeatureFor(pFeature) != nullptr;
        return false;
    }
    if (portText(p, "component", pClass) && portText(q, "feature", qFeature)) {
        const kiv::FeatureDefine* qDefine = kiv::findFeatureDefine(qFeature, true);
        if (qDefine == nullptr) return false;
        std::string type;
        portText(p, "type", type);
        // The class is matched through its meta object when its type has one, otherwise by the
        // type's text.
        if (const kiv::MetaObject* meta = kiv::getMetaObject(type))
            return qDefine->match(meta, false, true);
        return qDefine->match(type, false, true);
    }
    return false;
}

// Checks the new port against the end already set. interfaceFlag 0 joins two ordinary parts and
// needs opposite kinds; otherwise an interface part is involved and the kinds must be equal unless
// a part is external.
bool Model::endsFit(const ConnectorEnd& existing, Part* part, const Record& port, int kind,
                    int interfaceFlag) const {
    const std::optional<bool> typesSame = sameText(existing.port.record(), port, kTypeKey);
    if (!typesSame) return false;
    const bool sameType = *typesSame;
    const int kE = existing.kind;
    auto plugFit = [&](const Part* plugPart, const Record& plug, const Part* slotPart,
                       const Record& slot) {
        return sameType || typesCompatible(plugPart, plug, slotPart, slot);
    };
    if (interfaceFlag == 0) {
        if ((kE == kSignalPort && kind == kSignalSlotPort) ||
            (kE == kSignalSlotPort && kind == kSignalPort))
            return sameType;
        // The two branches swap the arguments so that the plug comes first for typesCompatible,
        // whichever end was set first.
        if (kE == kPlugPort && kind == kPlugSlotPort)
            return plugFit(existing.part, existing.port.record(), part, port);
        if (kE == kPlugSlotPort && kind == kPlugPort)
            return plugFit(part, port, existing.part, existing.port.record());
        return false;
    }
    // A plug meets a plug and a slot meets a slot here; different kinds pass this line only when
    // one of the parts is external.
    if (kE != kind && !existing.part->isExternal && !part->isExternal) return false;
    if ((kE == kSignalPort || kE == kSignalSlotPort) &&
        (kind == kSignalPort || kind == kSignalSlotPort))
        return sameType;
    if ((kE == kPlugPort || kE == kPlugSlotPort) && (kind == kPlugPort || kind == kPlugSlotPort)) {
        if (sameType) return true;
        // The inner part goes first and the interface part second, for plugs and plug slots alike.
        if (existing.part->isInterface)
            return typesCompatible(part, port, existing.part, existing.port.record());
        return typesCompatible(existing.part, existing.port.record(), part, port);
    }
    return false;
}

namespace {

// Sets `end` of the connector, `other` being its far end.
bool setEnd(Model& model, Connector& connector, ConnectorEnd& end, const ConnectorEnd& other,
            Part* part, const RecordRef& port) {
    // Detaching comes first, so a refused call leaves the end without a part, and a null part
    // serves to clear the end.
    connector.detachEnd(end);
    const bool hasOther = other.isSet();
    if (part == nullptr) return false;
    // Only a join with an interface part asks whether the far end is a singleton.
    const bool singleton = hasOther && (part->isInterface || other.part->isInterface)
                               ? portFlag(other.port.record(), kSingletonKey, true)
                               : true;
    int kind = 0;
    PortAnchor* anchor = nullptr;
    if (!part->checkConnectionEnd(port, kind, singleton, hasOther ? other.part : nullptr, anchor))
        return false;
    int flag = 0;
    if (hasOther) {
        flag = other.part->isInterface ? 1 : 0;
        if (part->isInterface) {
            if (other.part->isInterface) return false;
            flag = 1;
        }
        if (!model.endsFit(other, part, port.record(), kind, flag)) return false;
    } else {
        // The first end decides the connector's type; a port without a "type" text cannot start
        // one. The second end leaves that type as it is and is tested by endsFit against the first
        // port.
        flag = part->isInterface ? 1 : 0;
        if (kind == 0) return false;
        // A stored text is assigned in place: a connector made again keeps its room.
        if (const std::string* held = storedText(port.record(), kTypeKey)) {
            connector.type.assign(*held);
        } else {
            std::string type;
            if (!port->getValueByName(kTypeKey, type)) return false;
            connector.type = std::move(type);
        }
    }
    connector.isInterface = flag;
    // The end is filled in only after every check. The port's anchor also gets the connector's
    // record, which is what detachEnd later passes to take it off.
    end.part = part;
    end.port = port;
    end.kind = kind;
    if (anchor != nullptr) anchor->connectors.emplace_back(connector.record);
    return true;
}

}  // namespace

bool Model::beginConnection(Connector& connector, Part* part, const RecordRef& port) {
    return setEnd(*this, connector, connector.a, connector.b, part, port);
}

bool Model::attachConnectionTarget(Connector& connector, Part* part, const RecordRef& port) {
    return setEnd(*this, connector, connector.b, connector.a, part, port);
}

Connector* Model::connect(Part* partA, const RecordRef& portA, Part* partB,
                          const RecordRef& portB) {
    if (!portA->isValid() || !portB->isValid()) return nullptr;
    // A live record has one reference block, shared by every handle on it: comparing blocks
    // compares the records without reading them.
    const kiv::data::WeakRef* blockA = portA.weakRef();
    const kiv::data::WeakRef* blockB = portB.weakRef();
    for (const Connector* existing : connectors) {
        const kiv::data::WeakRef* ea = existing->a.port.weakRef();
        const kiv::data::WeakRef* eb = existing->b.port.weakRef();
        // Ports already joined are refused in either direction: after A to B, a call with B and A
        // returns null.
        if ((ea == blockA && eb == blockB) || (ea == blockB && eb == blockA)) return nullptr;
    }
    return connectNew(partA, portA, partB, portB);
}

Connector* Model::connectNew(Part* partA, const RecordRef& portA, Part* partB,
                             const RecordRef& portB) {
    // A reload makes the connector between kept parts of the one they had.
    Connector* connector = keptConnectors_.take(portA, portB).release();
    if (connector != nullptr) {
        connector->startOver();
    } else {
        connector = new Connector(this);
    }
    if (!beginConnection(*connector, partA, portA) ||
        !attachConnectionTarget(*connector, partB, portB)) {
        // Deleting also detaches the first end if it was already attached.
        delete connector;
        return nullptr;
    }
    // Must follow both attachments, as it does nothing on an incomplete connector.
    connector->syncRunLater();
    connectors.push_back(connector);
    return connector;
}

}  // namespace ds
