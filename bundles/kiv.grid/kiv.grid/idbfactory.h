#pragma once
// The view grid's factory of renders, editors, formatters and validators, by name.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IDBFactory : public BasicComponent {
public:
    KIV_INTERFACE(IDBFactory, "kiv.grid.IDBFactory")

    virtual RESULT registerRender(const std::string& dataType, const std::wstring& name,
                                  const std::string& classId) = 0;
    virtual RESULT registerEditor(const std::string& dataType, const std::wstring& name,
                                  const std::string& classId) = 0;
    virtual RESULT registerFormator(const std::wstring& name, const std::string& classId) = 0;
    virtual RESULT registerValidator(const std::wstring& name, const std::string& classId) = 0;
};

}  // namespace kiv::grid
