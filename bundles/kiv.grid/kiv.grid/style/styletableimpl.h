#pragma once
// StyleTableImpl ("kiv.grid.StyleTable"): named style entries and one default entry. Only the
// table frees its entries; each removal and clear advances its change count.

#include <map>
#include <memory>
#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/style/styleentry.h"

namespace kiv::grid {

class StyleTableImpl : public GridDefaults<IStyleTable> {
public:
    StyleTableImpl();
    ~StyleTableImpl() override;

    // "defaultStyle": the default style component.
    IComponent* getPlug(const std::string& name) override;

    IComponent* defaultStyle() override;
    RESULT createStyle(const std::string& name, IComponent*& style) override;
    RESULT findStyle(const std::string& name, IComponent*& style) override;
    RESULT removeStyle(const std::string& name) override;
    RESULT clear() override;
    RESULT changeCount(unsigned int& count) override;

private:
    std::unique_ptr<StyleEntry> default_;
    std::map<std::string, std::unique_ptr<StyleEntry>> named_;
    unsigned int changes_ = 0;
};

}  // namespace kiv::grid
