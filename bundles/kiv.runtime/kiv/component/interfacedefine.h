#pragma once
// Interface definitions read from the "interfacedefines" section of a bundle's design.xml.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// The definition record of an interface id ("kiv.gui.IWidget"), reading the design.xml of the
// bundle named by the id up to its last dot on first use; the nil record when there is none.
KIV_API const data::Record& findInterfaceDefine(const std::string& id);

}  // namespace kiv
