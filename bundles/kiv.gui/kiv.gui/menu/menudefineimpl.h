/*
 * Edits go to one raw tree and readers ask for an ordered copy, so entries can be added in any
 * order of paths before buildOrdered is called. What a build cannot place is kept aside for
 * getUnresolved.
 */
#pragma once
// MenuDefineImpl ("kiv.gui.MenuDefine"): one named menu (the empty name: a menu bar) as a tree
// of entries placed by path, ordered into display order on request.

#include "kiv.gui/menu/idefines.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class MenuDefineImpl : public kit::PropertiesByName<IMenuDefine> {
public:
    IComponent* getPlug(const std::string& name) override;

    RESULT setName(const std::string& name) override;
    RESULT getName(std::string& out) override;
    IComponent* resource() override { return resource_; }
    RESULT setResource(IComponent* resource) override;
    RESULT addMenu(const std::string& path, const std::wstring& title) override;
    RESULT insertMenu(const std::string& path, const std::wstring& title,
                      const std::string& before) override;
    RESULT addAction(const std::string& path, const std::string& id) override;
    RESULT insertAction(const std::string& path, const std::string& id,
                        const std::string& before) override;
    RESULT addSeparator(const std::string& path, const std::string& id) override;
    RESULT insertSeparator(const std::string& path, const std::string& id,
                           const std::string& before) override;
    RESULT remove(const std::string& id) override;
    RESULT contains(const std::string& path, const std::string& id) override;
    RESULT buildOrdered(data::Record& out) override;
    RESULT clear() override;
    RESULT getUnresolved(data::Record& out) override;
    RESULT mergeInto(IComponent* target) override;
    // A reference to the live tree in raw order, so later edits show through it.
    const data::Record& rawDefine() const override { return define_; }

private:
    // Shared by the add and insert forms; a null `before` appends.
    RESULT addSubMenu(const std::string& path, const std::wstring& title,
                      const std::string* before);
    RESULT addEntry(const std::string& path, const std::string& id, int type,
                    const std::string* before);
    // Appends to `out` and adds leftovers to unresolved_, so buildOrdered must clear both first.
    void orderLevel(const data::Record& raw, data::Record& out);

    data::Record define_;
    // Result of the last buildOrdered; clear() does not touch it, so it stays until the next
    // build.
    data::Record unresolved_;
    IComponent* resource_ = nullptr;  // the owning resource, not counted
};

}  // namespace kiv::gui
