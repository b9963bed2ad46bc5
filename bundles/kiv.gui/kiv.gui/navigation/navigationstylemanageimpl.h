#pragma once
// NavigationStyleManageImpl ("kiv.gui.NavigationStyleManage", singleton): the navigation
// styles, one child record each; only "default" exists, with the colours "background" and
// "text".

#include <string>

#include "kiv.gui/navigation/inavigation.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class NavigationStyleManageImpl : public INavigationStyleManage {
public:
    NavigationStyleManageImpl();

    RESULT style(const std::string& name, data::RecordRef& out) override;

private:
    data::Record styles_;
};

}  // namespace kiv::gui
