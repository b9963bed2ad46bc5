#include "kiv.grid/data/dbfactoryimpl.h"

#include <algorithm>

#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv.gui/input/iformats.h"
#include "kiv/base/bundlename.h"
#include "kiv/component/componentinfo.h"

namespace kiv::grid {

namespace {

using Registry = std::map<std::wstring, std::string>;

// "kiv.<bundle>.<Name>": dotted segments of letters, digits and underscores, at least three.
bool isComponentId(const std::string& id) {
    return isValidBundleName(id) && std::count(id.begin(), id.end(), '.') >= 2;
}

RESULT registerIn(Registry& registry, const std::wstring& name, const std::string& id) {
    if (!isComponentId(id)) return RESULT_NONE;
    return registry.emplace(name, id).second ? RESULT_OK : RESULT_NONE;
}

RESULT idIn(const Registry& registry, const std::wstring& name, std::string& id) {
    auto found = registry.find(name);
    if (found == registry.end()) return RESULT_NONE;
    id = found->second;
    return RESULT_OK;
}

RESULT idInType(const std::map<std::string, Registry>& registries, const std::string& type,
                const std::wstring& name, std::string& id) {
    auto found = registries.find(type);
    return found != registries.end() ? idIn(found->second, name, id) : RESULT_NONE;
}

// Creates the component of the id and keeps it only when it answers the interface.
RESULT createAs(const std::string& id, const char* interfaceId, IComponent*& out) {
    out = nullptr;
    IComponent* made = createComponent(id, nullptr);
    if (made == nullptr) return RESULT_NONE;
    IComponent* answer = made->as(interfaceId);
    if (answer == nullptr) {
        made->release();
        return RESULT_NONE;
    }
    out = answer;
    return RESULT_OK;
}

RESULT createFrom(RESULT found, const std::string& id, const char* interfaceId, IComponent*& out) {
    if (found != RESULT_OK) {
        out = nullptr;
        return RESULT_NONE;
    }
    return createAs(id, interfaceId, out);
}

}  // namespace

RESULT DBFactoryImpl::registerFormator(const std::wstring& name, const std::string& classId) {
    return registerIn(formators_, name, classId);
}

RESULT DBFactoryImpl::formatorId(const std::wstring& name, std::string& classId) {
    return idIn(formators_, name, classId);
}

RESULT DBFactoryImpl::registerValidator(const std::wstring& name, const std::string& classId) {
    return registerIn(validators_, name, classId);
}

RESULT DBFactoryImpl::validatorId(const std::wstring& name, std::string& classId) {
    return idIn(validators_, name, classId);
}

RESULT DBFactoryImpl::registerRender(const std::string& dataType, const std::wstring& name,
                                     const std::string& classId) {
    return registerIn(renders_[dataType], name, classId);
}

RESULT DBFactoryImpl::renderId(const std::string& dataType, const std::wstring& name,
                               std::string& classId) {
    return idInType(renders_, dataType, name, classId);
}

RESULT DBFactoryImpl::registerEditor(const std::string& dataType, const std::wstring& name,
                                     const std::string& classId) {
    return registerIn(editors_[dataType], name, classId);
}

RESULT DBFactoryImpl::editorId(const std::string& dataType, const std::wstring& name,
                               std::string& classId) {
    return idInType(editors_, dataType, name, classId);
}

RESULT DBFactoryImpl::createFormator(const std::wstring& name, IComponent*& formator) {
    std::string id;
    const RESULT found = name.empty() ? RESULT_NONE : idIn(formators_, name, id);
    return createFrom(found, id, gui::IFormator::kInterfaceId, formator);
}

RESULT DBFactoryImpl::createValidator(const std::wstring& name, IComponent*& validator) {
    std::string id;
    const RESULT found = name.empty() ? RESULT_NONE : idIn(validators_, name, id);
    return createFrom(found, id, gui::IValidator::kInterfaceId, validator);
}

RESULT DBFactoryImpl::createRender(const std::string& dataType, const std::wstring& name,
                                   IComponent*& render) {
    std::string id;
    return createFrom(idInType(renders_, dataType, name, id), id, IRender::kInterfaceId, render);
}

RESULT DBFactoryImpl::createEditor(const std::string& dataType, const std::wstring& name,
                                   IComponent*& editor) {
    std::string id;
    return createFrom(idInType(editors_, dataType, name, id), id, IEditor::kInterfaceId, editor);
}

}  // namespace kiv::grid
