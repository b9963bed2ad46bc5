/*
 * Forwards each registration and lookup to the bound ShareRegistryObject and hands its result back
 * unchanged. While data_ is null the calls answer RESULT_NONE, so no method here needs bind to
 * have run first.
 */
#include "kiv.workbench/sharedregistryimpl.h"

#include "kiv.workbench/shareregistryobject.h"

namespace kiv::workbench {

// data_ is not deleted here: the front only borrows it.
SharedRegistryImpl::~SharedRegistryImpl() {
    runtimeData().release();
}

// The data answers RESULT_OK even for a registration it ignores, so RESULT_NONE here means only
// that nothing is bound.
RESULT SharedRegistryImpl::registerDocumentType(const std::wstring& type,
                                                const std::string& editorId,
                                                IComponent* application) {
    return data_ != nullptr ? data_->registerDocumentType(type, editorId, application)
                            : RESULT_NONE;
}

RESULT SharedRegistryImpl::registerApplication(IComponent* application) {
    return data_ != nullptr ? data_->registerApplication(application) : RESULT_NONE;
}

RESULT SharedRegistryImpl::registerComponent(IComponent* owner, const std::string& key,
                                             IComponent* component) {
    return data_ != nullptr ? data_->registerComponent(owner, key, component) : RESULT_NONE;
}

// RESULT_NONE has two meanings here: nothing is bound, or the data refused the view, for instance
// because its id is taken.
RESULT SharedRegistryImpl::registerView(const std::string& viewId, const std::string& classId,
                                        IComponent* application) {
    return data_ != nullptr ? data_->registerView(viewId, classId, application) : RESULT_NONE;
}

RESULT SharedRegistryImpl::getApplication(IComponent* requester, const std::string& id,
                                          IComponent*& out) {
    if (data_ == nullptr) {
        // Clearing out matches what the data does on failure, so the caller finds null and not an
        // old pointer.
        out = nullptr;
        return RESULT_NONE;
    }
    return data_->getApplication(requester, id, out);
}

RESULT SharedRegistryImpl::getComponent(IComponent* requester, const std::string& key,
                                        IComponent*& out) {
    if (data_ == nullptr) {
        out = nullptr;
        return RESULT_NONE;
    }
    return data_->getComponent(requester, key, out);
}

// When unbound, both strings keep their former content, so the result has to be checked before
// they are read.
RESULT SharedRegistryImpl::findDocumentType(const std::wstring& type, std::string& applicationId,
                                            std::string& editorId) {
    return data_ != nullptr ? data_->findDocumentType(type, applicationId, editorId) : RESULT_NONE;
}

}  // namespace kiv::workbench
