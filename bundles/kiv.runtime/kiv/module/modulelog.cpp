#include "kiv/module/modulelog.h"

#include "kiv/component/componentlog.h"

namespace newmodule {

void logModuleFailure(const char* source, int line, const std::string& text,
                      const std::string& first, const std::string& second,
                      const std::string& third) {
    kiv::logComponentFailure(L"nmodule", 2, source, line,
                             text + " - " + first + " - " + second + " - " + third);
}

}  // namespace newmodule
