#pragma once
// "kiv.designer.IAppCreator": lays down the source, solution and project folders of a new
// application from the templates under ":lib/templates_qt5/".

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class IAppCreator : public BasicComponent {
public:
    KIV_INTERFACE(IAppCreator, "kiv.designer.IAppCreator")

    virtual RESULT setBundleLocation(const std::wstring& location) = 0;
    virtual RESULT bundleLocation(std::wstring& out) = 0;
    virtual RESULT setKPJLocation(const std::wstring& location) = 0;
    virtual RESULT kpjLocation(std::wstring& out) = 0;
    virtual RESULT setKSLNLocation(const std::wstring& location) = 0;
    virtual RESULT kslnLocation(std::wstring& out) = 0;
    // 3 when every folder of the kind was made and filled; 0 with the reason in `error`.
    virtual RESULT createApp(const std::wstring& kind, const std::wstring& name,
                             const std::wstring& path, const data::Record& params,
                             std::wstring& error) = 0;
};

}  // namespace kiv::designer
