#pragma once
// The rules that tie dotted names to the bundle that owns them.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// True for a bundle name made of dotted segments of letters, digits and underscores
// ("kiv.gui"); a name that becomes a folder or library path must pass this test.
KIV_API bool isValidBundleName(const std::string& name);

// The bundle of a class id: the text before its last '.' ("kiv.gui" for "kiv.gui.Button");
// false without a dot.
KIV_API bool bundleOfClass(const std::string& id, std::string& bundle);

// The bundle a resource define, event or data value name belongs to: the text before its second
// '.' ("kiv.gui" for "kiv.gui.file.server"); false with fewer than two dots.
KIV_API bool bundleOfResourceName(const std::string& name, std::string& bundle);

}  // namespace kiv
