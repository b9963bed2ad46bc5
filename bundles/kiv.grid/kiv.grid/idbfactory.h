#pragma once
// The view grid's factory of renders, editors, formatters and validators, by name. The first
// registration of a name wins; created components belong to the caller. The operation order is
// fixed.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IDBFactory : public BasicComponent {
public:
    KIV_INTERFACE(IDBFactory, "kiv.grid.IDBFactory")

    virtual RESULT registerFormator(const std::wstring& name, const std::string& classId) = 0;
    virtual RESULT formatorId(const std::wstring& name, std::string& classId) = 0;
    virtual RESULT registerValidator(const std::wstring& name, const std::string& classId) = 0;
    virtual RESULT validatorId(const std::wstring& name, std::string& classId) = 0;
    virtual RESULT registerRender(const std::string& dataType, const std::wstring& name,
                                  const std::string& classId) = 0;
    virtual RESULT renderId(const std::string& dataType, const std::wstring& name,
                            std::string& classId) = 0;
    virtual RESULT registerEditor(const std::string& dataType, const std::wstring& name,
                                  const std::string& classId) = 0;
    virtual RESULT editorId(const std::string& dataType, const std::wstring& name,
                            std::string& classId) = 0;
    virtual RESULT createFormator(const std::wstring& name, IComponent*& formator) = 0;
    virtual RESULT createValidator(const std::wstring& name, IComponent*& validator) = 0;
    virtual RESULT createRender(const std::string& dataType, const std::wstring& name,
                                IComponent*& render) = 0;
    virtual RESULT createEditor(const std::string& dataType, const std::wstring& name,
                                IComponent*& editor) = 0;
};

}  // namespace kiv::grid
