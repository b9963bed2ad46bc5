#pragma once
// Log lines of module composition: the origin prefix "[<source> , <line>] ", a fixed text and
// three fields, each behind " - ".

#include <string>

namespace newmodule {

// Writes the line to the channel "nmodule" at level 2; empty fields stay empty.
void logModuleFailure(const char* source, int line, const std::string& text,
                      const std::string& first, const std::string& second,
                      const std::string& third);

}  // namespace newmodule

#define NMODULE_LOG(text, first, second, third) \
    ::newmodule::logModuleFailure(__FILE__, __LINE__, text, first, second, third)
