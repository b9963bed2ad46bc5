/*
 * Creates templates on demand with their facade component and answers repeated lookups through a
 * one-entry cache. A template stays at its address until it is removed, the registry is cleared or
 * destroyed.
 */
#include "kiv.grid/engine/templateregistry.h"

#include "kiv.grid/irecordtemplate.h"
#include "kiv/component/componentinfo.h"

namespace kiv::grid {

int sharedTemplateHeight(const RecordTemplates& templates) {
    int height = -1;
    int columns = -1;
    for (const auto& entry : templates) {
        const int h = entry.second->pixelsSizeTotal();
        const int c = entry.second->axisCount();
        // A height of 0 or more means an earlier template was accepted, so the first one has
        // nothing to be compared with.
        if (h < 0 || (height >= 0 && (h != height || c != columns))) return -1;
        height = h;
        columns = c;
    }
    return height;
}

TemplateRegistry::~TemplateRegistry() {
    // Members are destroyed in reverse order, which would free the cell types before the templates
    // whose fields point at them.
    clearRecordTemplates();
}

RecordTemplateData& TemplateRegistry::recordTemplate(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return *it->second;
    auto made = std::make_unique<RecordTemplateData>(name, this);
    IComponent* component = createComponent("kiv.grid.RecordTemplate", nullptr);
    // A component of another kind is released and the template is kept without one.
    if (IRecordTemplate* facade = IRecordTemplate::cast(component)) {
        facade->attachTemplate(made.get());
        made->setComponent(component);
    } else if (component != nullptr) {
        component->release();
    }
    return *(templates_[name] = std::move(made));
}

RecordTemplateData* TemplateRegistry::findRecordTemplate(const std::string& name) const {
    // Misses are not cached, so adding a template needs no reset here; removing one does, as last_
    // may point at it.
    if (last_ != nullptr && name == lastName_) return last_;
    auto it = templates_.find(name);
    if (it == templates_.end()) return nullptr;
    lastName_ = name;
    last_ = it->second.get();
    return last_;
}

bool TemplateRegistry::removeRecordTemplate(const std::string& name) {
    if (templates_.erase(name) == 0) return false;
    last_ = nullptr;
    return true;
}

void TemplateRegistry::recordTemplateNames(std::vector<std::string>& names) const {
    for (const auto& entry : templates_) names.push_back(entry.first);
}

void TemplateRegistry::clearRecordTemplates() {
    templates_.clear();
    last_ = nullptr;
}

void TemplateRegistry::addCellType(const CellType& type) {
    std::unique_ptr<CellType>& slot = cellTypes_[type.id];
    if (slot) replaced_.push_back(std::move(slot));
    slot = std::make_unique<CellType>(type);
}

const CellType* TemplateRegistry::cellType(const std::string& id) const {
    auto it = cellTypes_.find(id);
    return it == cellTypes_.end() ? nullptr : it->second.get();
}

}  // namespace kiv::grid
