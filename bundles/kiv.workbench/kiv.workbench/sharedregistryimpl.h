/*
 * Declares a front that adds no state of its own beyond one borrowed pointer, which bind sets and
 * the registry methods test before use.
 */
#pragma once
// SharedRegistryImpl ("kiv.workbench.SharedRegistry"): the component front over the workbench's
// shared-registry data. One made by anybody but the workbench stays unbound and answers 0.

#include "kiv.workbench/isharedregistry.h"

namespace kiv::workbench {

// A forward declaration is enough, since this header only stores and copies the pointer.
class ShareRegistryObject;

class SharedRegistryImpl : public ISharedRegistry {
public:
    SharedRegistryImpl() = default;
    ~SharedRegistryImpl() override;

    // Takes no ownership: the data must outlive this object or be unbound with null before it
    // goes. A later call simply replaces the pointer.
    void bind(ShareRegistryObject* data) { data_ = data; }

    RESULT registerDocumentType(const std::wstring& type, const std::string& editorId,
                                IComponent* application) override;
    RESULT registerApplication(IComponent* application) override;
    RESULT registerComponent(IComponent* owner, const std::string& key,
                             IComponent* component) override;
    RESULT noOperation(int) override { return RESULT_OK; }
    RESULT registerView(const std::string& viewId, const std::string& classId,
                        IComponent* application) override;
    RESULT getApplication(IComponent* requester, const std::string& id, IComponent*& out) override;
    RESULT getComponent(IComponent* requester, const std::string& key, IComponent*& out) override;
    RESULT findDocumentType(const std::wstring& type, std::string& applicationId,
                            std::string& editorId) override;

    // Run-later values are ignored, and write and read leave the record alone, so registrations
    // are not carried over through it.
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

private:
    ShareRegistryObject* data_ = nullptr;
};

}  // namespace kiv::workbench
