#include "kiv.gui/funcmodel/model.h"

#include <algorithm>

#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/widget/contextmenu.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/featuredefine.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

uint64_t handleValue(const Record& record, const char* key) {
    unsigned long long id = 0;
    if (!record.isValid() || !record.getValueByName(key, id)) return 0;
    return id;
}

// Hands the part's port sections, and with unchanged ones its layout, to the load in progress.
void keepPortSections(PortSectionCache& cache, Part& part) {
    cache.keep(part.portSource, part.record, part.portsAsBuilt,
               [&part] { return part.takeLayout(); });
}

}  // namespace

Model::Model(QWidget* canvasWidget, kiv::IComponent* owner)
    : Part(this, QRect(0, 0, 0, 0), QBrush(), QPen(), "model", false),
      moduleFeature(this, QRect(), "kiv.common.feature.Module", std::string(), std::string(),
                    false),
      canvas(canvasWidget),
      ownerComponent(owner),
      registry("model"),
      pending(this) {
    std::wstring title;
    if (kiv::ansiToUnicode(name(), title)) record.setValueByName("title", title);
    moduleFeature.hasSelfPort = true;
    moduleFeature.portsOnRight = true;
    moduleFeature.relayout();
    updateInterfaceArea();
    brush = QBrush(QColor(240, 240, 240, 255));
    // Enabled means modified since the module was last loaded or written.
    saveAction.create(std::string(), std::wstring(), owner, std::string());
    saveAction.setEnabled(false);
}

Model::~Model() {
    clear();
}

Part* Model::partOf(const Record& record_) const {
    const uint64_t id = handleValue(record_, "parthandle");
    return id != 0 ? partIds.find(id) : nullptr;
}

Connector* Model::connectorOf(const Record& record_) const {
    const uint64_t id = handleValue(record_, "connecthandle");
    return id != 0 ? connectorIds.find(id) : nullptr;
}

PartGroup* Model::groupOf(const Record& record_) const {
    const uint64_t id = handleValue(record_, "grouphandle");
    return id != 0 ? groupIds.find(id) : nullptr;
}

void Model::clear() {
    externalNames.clear();
    hoveredPortRecord.reset();
    hoveredPart = nullptr;
    pending.detachEnd(pending.a);
    pending.detachEnd(pending.b);
    dragPoint = QPoint();
    dragging = false;
    targetPart = nullptr;
    targetPort.reset();
    for (Part* part : selection) part->flags &= ~uint32_t(kSelected);
    selection.clear();
    if (reloadScopes_ > 0) {
        // Room for all a reload keeps, so that nothing below fails half way for want of it.
        keptWhole_.reserve(parts.size());
        keptConnectors_.reserve(connectors.size());
        retiredParts_.reserve(retiredParts_.size() + parts.size());
        // The parts it keeps whole, decided once and marked on them.
        for (const auto& entry_ : parts) {
            if (keepsWhole(*entry_.second) != nullptr) entry_.second->flags |= kKeptWhole;
        }
    }
    for (Connector* connector : connectors) {
        // Every part but the model itself drops its anchors below.
        if (connector->a.part != this && connector->b.part != this) {
            const bool kept = connector->isComplete() && connector->a.part->isKeptWhole() &&
                              connector->b.part->isKeptWhole();
            connector->forgetEnds();
            if (kept) {
                keptConnectors_.add(connector);
                connector->leaveModel();
                continue;
            }
        }
        delete connector;
    }
    connectors.clear();
    hoveredConnectorRecord.reset();
    bindingMember.reset();
    try {
        handOnParts();
    } catch (...) {
        // The connectors are gone without leaving the anchors of the parts the model still holds,
        // which it keeps as they are.
        moduleFeature.forgetConnectors();
        for (Feature* feature : interfaceFeatures) feature->forgetConnectors();
        for (auto& entry_ : parts) {
            entry_.second->flags &= ~uint32_t(kKeptWhole);
            entry_.second->forgetConnectors();
        }
        throw;
    }
}

void Model::handOnParts() {
    // A load in progress hands the parts' port sections on to the parts it makes, in the order
    // it makes them: the module feature first, then the interface features.
    keepPortSections(portSections, moduleFeature);
    for (Feature* feature : interfaceFeatures) keepPortSections(portSections, *feature);
    for (Feature* feature : interfaceFeatures) delete feature;
    interfaceFeatures.clear();
    interfaceFeaturesById.clear();
    // The registry goes first and whole: a part deleted with its entry still there would trace
    // its removal and take the entry out of 500 others one by one.
    registry.clear();
    for (auto& entry_ : parts) {
        if (!entry_.second->isKeptWhole()) keepPortSections(portSections, *entry_.second);
    }
    // Each part leaves the map as it is handed on, so that a failure half way leaves the map
    // with only the parts the model still owns.
    for (auto it = parts.begin(); it != parts.end(); it = parts.erase(it)) {
        // Deleted once the reload is done: the references they hold to the records handed on
        // stay shared with the new parts instead of being freed and made again.
        Part* part = it->second;
        if (reloadScopes_ > 0) {
            if (part->isKeptWhole()) {
                // A Component: keepsWhole said so.
                auto* kept = static_cast<Component*>(part);
                // The name is copied and the room made first: a failure there leaves the part
                // in the map.
                std::string name = kept->name();
                keptWhole_.makeRoom();
                keptWhole_.add(std::move(name), std::unique_ptr<Component>(kept));
            } else {
                retiredParts_.emplace_back(part);
            }
            part->leaveModel();
        } else {
            delete part;
        }
    }
    for (auto& entry_ : groups) delete entry_.second;
    groups.clear();
    moduleFeature.clear();
}

Model::ReloadScope::ReloadScope(Model& model) : model_(model), sections_(model.portSections) {
    ++model_.reloadScopes_;
}

Model::ReloadScope::~ReloadScope() {
    if (--model_.reloadScopes_ != 0) return;
    model_.retiredParts_.clear();
    model_.keptWhole_.clear();
    model_.keptConnectors_.clear();
    model_.forgetKeptClass();
}

Component* Model::keepsWhole(Part& part) const {
    auto* component = dynamic_cast<Component*>(&part);
    if (component == nullptr || part.isScenePart || part.isInterface || part.portSource.empty() ||
        !portSections.keptUnchanged(part.record, part.portsAsBuilt))
        return nullptr;
    return component;
}

bool Model::updateInterfaceArea() {
    QSize size(20, 12);
    auto widen = [&size](const Part& part) {
        size.setHeight(size.height() + part.rect.height() + 1);
        size.setWidth(std::max(size.width(), part.rect.width() + 4));
    };
    widen(moduleFeature);
    for (const Feature* feature : interfaceFeatures) widen(*feature);
    if (size == interfaceAreaSize) return false;
    interfaceAreaSize = size;
    updateCanvasSize();
    return true;
}

void Model::updateCanvasSize() {
    if (ownerComponent == nullptr) return;
    const int margin = modelStyle().extentMargin;
    QSize extent = interfaceAreaSize;
    auto widen = [&extent, margin](const QRect& r) {
        extent.setWidth(std::max(extent.width(), r.right() + margin));
        extent.setHeight(std::max(extent.height(), r.bottom() + margin));
    };
    for (const auto& entry_ : parts) {
        if (!entry_.second->groupRecord->isValid()) widen(entry_.second->rect);
    }
    for (const auto& entry_ : groups) widen(entry_.second->rect);
    contentExtent = extent;
    const int unit = modelStyle().unit;
    const QSize needed(int(unit * extent.width() / zoom), int(unit * extent.height() / zoom));
    if (viewportSize.width() >= needed.width() && viewportSize.height() >= needed.height() &&
        viewportSize == canvasSize)
        return;
    const kiv::data::Variant resize(1u);
    add_runlater(ownerComponent, &resize);
}

void Model::clampPartPosition(Part* part) {
    if (part->isInterface) return;
    const int margin = modelStyle().interfaceMargin;
    QRect r = part->rect;
    if (r.x() < margin + interfaceAreaSize.width()) r.moveLeft(margin + interfaceAreaSize.width());
    if (r.y() < margin) r.moveTop(margin);
    part->setGeometry(r.x(), r.y(), r.width(), r.height());
    updateCanvasSize();
}

bool Model::moveSelection(int dx, int dy) {
    if ((dx == 0 && dy == 0) || selection.empty()) return false;
    for (Part* part : selection) {
        if (PartGroup* group = groupOf(part->groupRecord.record())) {
            const int left = std::max(group->rect.x() + dx, interfaceAreaSize.width() + 1);
            const int top = std::max(1, group->rect.y() + dy);
            if (left != group->rect.x() || top != group->rect.y()) {
                group->rect.moveTo(left, top);
                group->layout();
            }
        } else {
            part->rect.translate(dx, dy);
            part->updateAnchors();
        }
        clampPartPosition(part);
    }
    return true;
}

void Model::dropIncompleteConnectors() {
    std::vector<Connector*> kept;
    for (Connector* connector : connectors) {
        if (connector->isComplete()) {
            kept.push_back(connector);
        } else {
            delete connector;
        }
    }
    connectors.swap(kept);
}

Part* Model::findPart(const std::string& partName) {
    if (partName.empty()) return &moduleFeature;
    // Past the last name, as a part added in name order is.
    if (parts.empty() || parts.rbegin()->first < partName) return nullptr;
    auto it = parts.find(partName);
    return it != parts.end() ? it->second : nullptr;
}

Feature* Model::interfaceFeatureFor(const std::string& featureId) const {
    auto it = interfaceFeaturesById.find(featureId);
    if (it != interfaceFeaturesById.end()) return it->second;
    const kiv::FeatureDefine* wanted = kiv::findFeatureDefine(featureId, true);
    if (wanted == nullptr) return nullptr;
    for (const auto& entry_ : interfaceFeaturesById) {
        const kiv::FeatureDefine* own = kiv::findFeatureDefine(entry_.first, true);
        if (own != nullptr && (own == wanted || own->as(wanted))) return entry_.second;
    }
    return nullptr;
}

Feature* Model::interfaceFeatureWithService(const std::string& serviceName) const {
    for (Feature* feature : interfaceFeatures) {
        if (feature->serviceSection->isValid() &&
            feature->serviceSection->const_at(serviceName).isValid())
            return feature;
    }
    return nullptr;
}

Record& Model::recordAt(const std::string& path) {
    std::vector<std::string> steps;
    kiv::splitString(path, '.', steps);
    if (steps.empty()) return Record::nil();
    if (steps.front() == "scene") return sceneRecord->atPath(path, false);
    if (steps.size() == 1) return registry.at(steps.front());
    return Record::nil();
}

PartGroup* Model::groupAt(const std::string& path) const {
    std::vector<std::string> steps;
    kiv::splitString(path, '.', steps);
    if (steps.size() < 2) return nullptr;
    const std::string& last = steps.back();
    const size_t dash = last.find('-');
    if (dash == std::string::npos) return nullptr;
    auto it = groups.find(last.substr(0, dash));
    return it != groups.end() ? it->second : nullptr;
}

Connector* Model::hoveredConnector() const {
    return connectorOf(hoveredConnectorRecord.record());
}

int Model::countConnectors(const std::vector<RecordRef>& list, bool all) const {
    if (all) return int(list.size());
    int count = 0;
    for (const RecordRef& ref : list) {
        const Connector* connector = connectorOf(ref.record());
        if (connector != nullptr && connector->isInterface != 1) ++count;
    }
    return count;
}

void Model::setConnectorsHighlighted(const std::vector<RecordRef>& list, bool on) const {
    for (const RecordRef& ref : list) {
        if (Connector* connector = connectorOf(ref.record())) connector->highlighted = on;
    }
}

void collectKeywords(const Record& record_, std::set<std::string>& names) {
    if (!record_.keyword().empty()) names.insert(record_.keyword());
    for (unsigned i = 0; i < record_.count(); ++i) collectKeywords(record_.const_at(i), names);
}

}  // namespace ds
