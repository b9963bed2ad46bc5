#pragma once
// DBFactoryImpl ("kiv.grid.DBFactory"): component ids of formatters, validators, renders and
// editors by name (renders and editors per data type), and their creation through the runtime.
// The first registration of a name wins; only well-formed component ids are taken.

#include <map>
#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/idbfactory.h"

namespace kiv::grid {

class DBFactoryImpl : public GridDefaults<IDBFactory> {
public:
    RESULT registerFormator(const std::wstring& name, const std::string& classId) override;
    RESULT formatorId(const std::wstring& name, std::string& classId) override;
    RESULT registerValidator(const std::wstring& name, const std::string& classId) override;
    RESULT validatorId(const std::wstring& name, std::string& classId) override;
    RESULT registerRender(const std::string& dataType, const std::wstring& name,
                          const std::string& classId) override;
    RESULT renderId(const std::string& dataType, const std::wstring& name,
                    std::string& classId) override;
    RESULT registerEditor(const std::string& dataType, const std::wstring& name,
                          const std::string& classId) override;
    RESULT editorId(const std::string& dataType, const std::wstring& name,
                    std::string& classId) override;
    RESULT createFormator(const std::wstring& name, IComponent*& formator) override;
    RESULT createValidator(const std::wstring& name, IComponent*& validator) override;
    RESULT createRender(const std::string& dataType, const std::wstring& name,
                        IComponent*& render) override;
    RESULT createEditor(const std::string& dataType, const std::wstring& name,
                        IComponent*& editor) override;

private:
    using Registry = std::map<std::wstring, std::string>;

    Registry formators_;
    Registry validators_;
    std::map<std::string, Registry> renders_;
    std::map<std::string, Registry> editors_;
};

}  // namespace kiv::grid
