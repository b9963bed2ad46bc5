/*
 * Holds the document types, views, applications and shared components that applications register,
 * and answers lookups on them. Applications and components are also entered in containers that
 * report to onContainerComponentRelease, which drops the dependent entries. Handing out an
 * application or a component to somebody else goes through granted, where the owner decides.
 */
#include "kiv.workbench/shareregistryobject.h"

#include <vector>

#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/procedurecalls.h"

namespace kiv::workbench {

// Each container gets this object as its handler; the three for applications also name the
// interface they are meant for.
ShareRegistryObject::ShareRegistryObject()
    : documentTypeApplications_(this, IApplication::kInterfaceId),
      viewApplications_(this, IApplication::kInterfaceId),
      applications_(this, IApplication::kInterfaceId),
      sharedComponents_(this) {}

ShareRegistryObject::~ShareRegistryObject() = default;

// Null applications, empty types and applications the container refuses are ignored, still with
// RESULT_OK. A later registration of a type replaces the earlier one: "txt" with editor e1 and
// then e2 leaves e2.
RESULT ShareRegistryObject::registerDocumentType(const std::wstring& type,
                                                 const std::string& editorId,
                                                 IComponent* application) {
    if (application == nullptr || type.empty()) return RESULT_OK;
    // The application must be in the container before the entry is written, because its release is
    // what removes the entry later. An application that already registered another type passes
    // through has().
    if (!documentTypeApplications_.has(application) &&
        !documentTypeApplications_.add(application)) {
        return RESULT_OK;
    }
    documentTypes_[type] = DocumentType{editorId, application};
    return RESULT_OK;
}

RESULT ShareRegistryObject::registerApplication(IComponent* application) {
    IApplication* typed = IApplication::cast(application);
    std::string id;
    // The key is the id the application itself answers, so one that cannot tell its id is not
    // registered.
    if (typed == nullptr || typed->getId(id) != RESULT_OK) return RESULT_NONE;
    return applications_.add(id, application) ? RESULT_OK : RESULT_NONE;
}

RESULT ShareRegistryObject::registerComponent(IComponent* owner, const std::string& key,
                                              IComponent* component) {
    if (owner == nullptr || key.empty() || component == nullptr) return RESULT_NONE;
    // The add comes first so that a refused key leaves owners_ as it was. owners_ is keyed by the
    // component, which lets getComponent go from key to component to owner.
    if (!sharedComponents_.add(key, component)) return RESULT_NONE;
    owners_[component].assign(owner);
    return RESULT_OK;
}

RESULT ShareRegistryObject::registerView(const std::string& viewId, const std::string& classId,
                                         IComponent* application) {
    // Unlike a document type, a view id stays with its first registrant, and a second attempt is
    // refused.
    if (viewId.empty() || application == nullptr || views_.count(viewId) != 0) {
        return RESULT_NONE;
    }
    if (!viewApplications_.has(application) && !viewApplications_.add(application)) {
        return RESULT_NONE;
    }
    views_.emplace(viewId, ViewClass{ComponentInfo(classId), application});
    return RESULT_OK;
}

// An owner gets its own things without being asked. Otherwise the owner must be an application and
// answer canShare with RESULT_OK: for requester "b" and key "k" it is asked canShare("b", "k"). A
// requester that is no application is presented with an empty id.
bool ShareRegistryObject::granted(IComponent* owner, IComponent* requester,
                                  const std::string& key) {
    if (owner == requester) return true;
    IApplication* typedOwner = IApplication::cast(owner);
    return typedOwner != nullptr &&
           typedOwner->canShare(applicationIdOf(requester), key) == RESULT_OK;
}

RESULT ShareRegistryObject::getApplication(IComponent* requester, const std::string& id,
                                           IComponent*& out) {
    // Cleared before the checks, so every refusal below leaves null.
    out = nullptr;
    if (requester == nullptr) return RESULT_NONE;
    IComponent* found = applications_.at(id);
    if (found == nullptr || IApplication::cast(found) == nullptr) return RESULT_NONE;
    // The application found is its own owner here, and its id serves as the key it is asked about.
    if (!granted(found, requester, id)) return RESULT_NONE;
    out = found;
    return RESULT_OK;
}

RESULT ShareRegistryObject::getComponent(IComponent* requester, const std::string& key,
                                         IComponent*& out) {
    out = nullptr;
    if (requester == nullptr) return RESULT_NONE;
    IComponent* found = sharedComponents_.at(key);
    if (found == nullptr) return RESULT_NONE;
    auto owner = owners_.find(found);
    // An owner already gone can grant nothing.
    IComponent* ownerComponent = owner != owners_.end() ? owner->second.get() : nullptr;
    if (ownerComponent == nullptr || !granted(ownerComponent, requester, key)) {
        return RESULT_NONE;
    }
    out = found;
    return RESULT_OK;
}

RESULT ShareRegistryObject::findDocumentType(const std::wstring& type, std::string& applicationId,
                                             std::string& editorId) {
    const DocumentType* entry = documentType(type);
    IApplication* application = entry != nullptr ? IApplication::cast(entry->application) : nullptr;
    // The application's id is asked for at lookup and not stored with the type. editorId is
    // written only after that succeeded.
    if (application == nullptr || application->getId(applicationId) != RESULT_OK) {
        return RESULT_NONE;
    }
    editorId = entry->editorId;
    return RESULT_OK;
}

// The answer points into the map, so it must not be kept beyond the entry's removal, which the
// release of its application brings about.
const ShareRegistryObject::DocumentType* ShareRegistryObject::documentType(
    const std::wstring& type) const {
    auto found = documentTypes_.find(type);
    return found != documentTypes_.end() ? &found->second : nullptr;
}

const ShareRegistryObject::ViewClass* ShareRegistryObject::viewClass(
    const std::string& viewId) const {
    auto found = views_.find(viewId);
    return found != views_.end() ? &found->second : nullptr;
}

// The container tells which map depends on the released component. A release reported by
// applications_ matches no branch, as no other map is filled from it.
void ShareRegistryObject::onContainerComponentRelease(IComponentContainer* container,
                                                      IComponent* component) {
    if (container->is(&documentTypeApplications_)) {
        // One application may stand behind several types, so the whole map is scanned. With "a"
        // and "c" from one application and "b" from another, releasing the first leaves "b". erase
        // returns the next iterator, which keeps the loop valid.
        for (auto it = documentTypes_.begin(); it != documentTypes_.end();) {
            it = it->second.application == component ? documentTypes_.erase(it) : std::next(it);
        }
    } else if (container->is(&viewApplications_)) {
        for (auto it = views_.begin(); it != views_.end();) {
            it = it->second.application == component ? views_.erase(it) : std::next(it);
        }
    } else if (container->is(&sharedComponents_)) {
        // One erase is enough, since owners_ has a single entry per component.
        owners_.erase(component);
    }
}

}  // namespace kiv::workbench
