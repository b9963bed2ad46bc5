#include "kx/source/designvalues.h"

#include "kx/base/runmode.h"

namespace kx {

DesignValues& DesignValues::instance() {
    static DesignValues values;
    return values;
}

void DesignValues::remember(const DbObjectReader& object, IDataObserver* observer,
                            const std::string& property) {
    if (observer == nullptr || !object.isValid() || property.empty()) return;
    for (const Kept& kept : kept_) {
        if (kept.observer == observer && kept.property == property && kept.object.isValid()) return;
    }
    Variable value;
    if (observer->readDataProperty(property, value) != RESULT_SUCCESS) return;
    kept_.push_back(Kept{object, observer, property, value});
}

void DesignValues::restore() {
    std::vector<Kept> kept;
    kept.swap(kept_);
    for (const Kept& entry : kept) {
        if (entry.object.isValid()) entry.observer->writeDataProperty(entry.property, entry.value);
    }
}

void endDesignData() {
    setDesignData(false);
    DesignValues::instance().restore();
}

}  // namespace kx
