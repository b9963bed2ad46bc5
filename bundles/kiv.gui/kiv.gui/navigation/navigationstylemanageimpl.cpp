#include "kiv.gui/navigation/navigationstylemanageimpl.h"

#include <cstdint>

#include "kiv/data/recordref.h"

namespace kiv::gui {

namespace {

constexpr uint32_t kDefaultBackground = 0xFF3C3C3C;
constexpr uint32_t kDefaultText = 0xFFDCDCDC;

}  // namespace

NavigationStyleManageImpl::NavigationStyleManageImpl() {
    data::Record& standard = styles_.push("default");
    standard.setValueByName("background", kDefaultBackground);
    standard.setValueByName("text", kDefaultText);
}

RESULT NavigationStyleManageImpl::style(const std::string& name, data::RecordRef& out) {
    if (name.empty()) out = styles_.at("default");
    return RESULT_OK;
}

}  // namespace kiv::gui
