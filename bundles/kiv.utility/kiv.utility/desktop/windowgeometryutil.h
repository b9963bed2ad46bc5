#pragma once
// "kiv.utility.WindowGeometryUtil": one window geometry per organization and application, kept
// under "windowposition" in the user's settings (an INI file under the user's configuration
// folder) and exchanged as Base64 text. Organization and application are UTF-8.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class WindowGeometryUtilImpl : public IWindowGeometryUtil {
public:
    ~WindowGeometryUtilImpl() override;

    RESULT hasGeometry(const std::string& organization, const std::string& application) override;
    // Always 3: text that does not decode stores what the decoder makes of it.
    RESULT saveGeometry(const std::string& organization, const std::string& application,
                        const std::string& base64) override;
    RESULT loadGeometry(const std::string& organization, const std::string& application,
                        std::string& base64) override;
};

}  // namespace kiv::utility
