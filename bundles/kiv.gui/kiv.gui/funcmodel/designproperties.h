#pragma once
// The names of the properties a scene node may carry into the module definition: the
// "properties" entries of the class's (or feature's) design definitions, or, when those list
// none, every property the class declares. A node gives only the values it holds.

#include <string>
#include <vector>

#include "kiv.gui/iteminfo.h"

namespace ds {

std::vector<std::string> designPropertyNames(const kiv::gui::ItemInfo& type);

}  // namespace ds
