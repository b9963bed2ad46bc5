#include "kx/source/designvalues.h"

#include "kx/base/runmode.h"
#include "kx/source/datacache.h"
#include "kx/source/datasourcemanager.h"

namespace kx {

DesignValues& DesignValues::instance() {
    static DesignValues values;
    return values;
}

void DesignValues::remember(const DbObjectReader& object, IDataObserver* observer,
                            const std::string& property) {
    if (observer == nullptr || !object.isValid() || property.empty()) return;
    Key key{observer, property};
    const auto found = index_.find(key);
    // An entry whose object is gone belongs to an earlier object at the same address.
    if (found != index_.end() && kept_[found->second].object.isValid()) return;
    Variable value;
    if (observer->readDataProperty(property, value) != RESULT_SUCCESS) return;
    if (found != index_.end()) kept_[found->second].forgotten = true;
    kept_.push_back(Kept{object, observer, property, value});
    index_[std::move(key)] = kept_.size() - 1;
}

void DesignValues::forget(IDataObserver* observer, const std::string& property) {
    if (index_.empty()) return;
    const auto found = index_.find(Key{observer, property});
    if (found == index_.end()) return;
    kept_[found->second].forgotten = true;
    index_.erase(found);
}

void DesignValues::restore() {
    std::vector<Kept> kept;
    kept.swap(kept_);
    index_.clear();
    for (const Kept& entry : kept) {
        if (!entry.forgotten && entry.object.isValid())
            entry.observer->writeDataProperty(entry.property, entry.value);
    }
}

void endDesignData() {
    setDesignData(false);
    DesignValues::instance().restore();
    if (DataSourceManager* manager = dataSourceManager())
        for (const auto& entry : manager->caches()) entry.second->forgetDeliveries();
}

}  // namespace kx
