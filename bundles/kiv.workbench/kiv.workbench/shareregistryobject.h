#pragma once
// The data of the shared registry: document types with their editors, views with their classes,
// registered applications and shared components with their owners. It lives in the workbench's
// registry object; the "kiv.workbench.SharedRegistry" component is a front over it.

#include <map>
#include <string>
#include <utility>

#include "kiv.workbench/interfaceproxy.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/resources/resourcealias.h"

namespace kiv::workbench {

using SharedRegistry = InterfaceProxy<ISharedRegistry>;

class ShareRegistryObject : public IComponentContainerEventHandler {
public:
    struct DocumentType {
        std::string editorId;
        IComponent* application = nullptr;
    };
    struct ViewClass {
        ComponentInfo info;
        IComponent* application = nullptr;
    };

    ShareRegistryObject();
    ShareRegistryObject(const ShareRegistryObject&) = delete;
    ShareRegistryObject& operator=(const ShareRegistryObject&) = delete;
    ~ShareRegistryObject();

    RESULT registerDocumentType(const std::wstring& type, const std::string& editorId,
                                IComponent* application);
    RESULT registerApplication(IComponent* application);
    RESULT registerComponent(IComponent* owner, const std::string& key, IComponent* component);
    RESULT registerView(const std::string& viewId, const std::string& classId,
                        IComponent* application);
    RESULT getApplication(IComponent* requester, const std::string& id, IComponent*& out);
    RESULT getComponent(IComponent* requester, const std::string& key, IComponent*& out);
    RESULT findDocumentType(const std::wstring& type, std::string& applicationId,
                            std::string& editorId);

    // The entry of a registered type or view, null when there is none.
    const DocumentType* documentType(const std::wstring& type) const;
    const ViewClass* viewClass(const std::string& viewId) const;
    void clearDocumentTypes() { documentTypes_.clear(); }

    SharedRegistry& registryComponent() { return registryComponent_; }

    void onContainerComponentRelease(IComponentContainer* container,
                                     IComponent* component) override;

private:
    // The owner of a shared component grants it to anyone but itself only with canShare.
    static bool granted(IComponent* owner, IComponent* requester, const std::string& key);

    std::map<IComponent*, ComponentWeakHandle> owners_;
    std::map<std::wstring, DocumentType, kiv::Utf16Less> documentTypes_;
    ComponentSet documentTypeApplications_;
    std::map<std::string, ViewClass> views_;
    ComponentSet viewApplications_;
    ComponentMap applications_;
    ComponentMap sharedComponents_;
    SharedRegistry registryComponent_;
};

}  // namespace kiv::workbench
