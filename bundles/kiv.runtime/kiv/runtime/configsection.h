#pragma once
// One section of an application's configuration file, read without a Configuration.

#include <string>

#include "kiv/data/record.h"
#include "kivcommon/api.h"

namespace kiv {

// Copies the section of "<dataFolder>/<applicationName>/config.rec" into `out`; false when the
// file is missing or unreadable or has no such section. The file is left as it is.
KIV_API bool readConfigurationSection(const std::string& dataFolder,
                                      const std::string& applicationName,
                                      const std::string& section, data::Record& out);

}  // namespace kiv
