#pragma once
// A stand-in of the filter editor's dialog module: the features "kiv.grid3.feature.FilterEdit"
// and "kiv.common.feature.Module", a plug "scene" (a "kiv.gui.UiView") and a slot "DBView".
// What it is handed ("plug DBView", "setFields <keys> <filters>") and its release ("released")
// go into the journal of the DB view plugged into it.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"

namespace kiv {
class ComponentWeakRef;
class MetaObject;
}  // namespace kiv

namespace grid3test {

using kiv::IComponent;
using kiv::RESULT;

class FilterModuleDouble : public kiv::BasicComponent {
public:
    FilterModuleDouble(kiv::MetaObject* meta, IComponent* parent);
    ~FilterModuleDouble() override;

    IComponent* getPlug(const std::string& name) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT setFields(const std::vector<std::wstring>& keys,
                     const std::vector<std::wstring>& filters);

protected:
    void noteInView(const std::string& text);

private:
    IComponent* scene_ = nullptr;
    kiv::ComponentWeakRef* view_ = nullptr;
};

// A stand-in of the group-by dialog's module: the features "kiv.grid3.feature.GroupByDialog"
// and "kiv.common.feature.Module", a "scene"; made with a DB view double as parent, it notes
// "activeModule", "runModule", "setFields <keys> <names> <flags>" and "released" there.
class GroupByModuleDouble : public FilterModuleDouble {
public:
    GroupByModuleDouble(kiv::MetaObject* meta, IComponent* parent);
    RESULT activeModule();
    RESULT runModule();
    RESULT setGroupFields(const std::vector<std::wstring>& keys,
                          const std::vector<std::wstring>& names, const std::vector<bool>& flags);
};

}  // namespace grid3test
