/*
 * Applications publish under string ids here, and others look the entries up by the same ids.
 * Getters take the requester as well as the key, so an answer can depend on who asks. Results come
 * back through reference parameters, with the RESULT as status.
 */
#pragma once
// kiv::workbench::ISharedRegistry ("kiv.workbench.ISharedRegistry"): where the applications of
// one workbench publish document types, views, themselves and shared components.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::workbench {

class ISharedRegistry : public BasicComponent {
public:
    KIV_INTERFACE(ISharedRegistry, "kiv.workbench.ISharedRegistry")

    virtual RESULT registerDocumentType(const std::wstring& type, const std::string& editorId,
                                        IComponent* application) = 0;  // 1
    virtual RESULT registerApplication(IComponent* application) = 0;   // 2
    // The owner is passed apart from the component, so an entry can be tied to the application
    // behind it.
    virtual RESULT registerComponent(IComponent* owner, const std::string& key,
                                     IComponent* component) = 0;  // 3
    virtual RESULT noOperation(int value) = 0;                    // 4
    virtual RESULT registerView(const std::string& viewId, const std::string& classId,
                                IComponent* application) = 0;  // 5
    virtual RESULT getApplication(IComponent* requester, const std::string& id,
                                  IComponent*& out) = 0;  // 6
    virtual RESULT getComponent(IComponent* requester, const std::string& key,
                                IComponent*& out) = 0;  // 7
    // One document type yields two ids, the application and the editor; both strings are outputs.
    virtual RESULT findDocumentType(const std::wstring& type, std::string& applicationId,
                                    std::string& editorId) = 0;  // 8
};

}  // namespace kiv::workbench
