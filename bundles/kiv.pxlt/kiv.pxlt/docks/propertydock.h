#pragma once
// PropertyDock: what the two property views share as dock views: the UI module
// ":lib/pxlt/属性视图/属性视图.jm" with its record view (its two edit signals connected to the
// view's "onValueChanged" and "onPropertyEdit"), the focus unit, the definitions file with its
// font list, the dock values, the "PXLFolder" and "Application" slots relayed to the module, and
// the failure messages titled "错误".

#include <list>
#include <string>
#include <vector>

#include "kiv.pxlt/docks/documentdock.h"
#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv.pxlt/support/editordialogs.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kx {
class DbObjectReader;
class View;
}  // namespace kx

namespace kiv::pxlt {

// An edit of the record view as queued for the view's run-later turn.
struct DeferredChange {
    const data::Record* row = nullptr;
    std::string typeKey;
    data::Variant value;
    // Set for an edited "id" row: the id it showed when the edit arrived, and the new one.
    std::string oldId;
    std::string newId;
};

// The module's record view and definitions, not typed by the view's interface.
class PropertyDockCore {
public:
    static constexpr const wchar_t* kModuleUrl = L":lib/pxlt/属性视图/属性视图.jm";

    PropertyDockCore(const std::string& prefix, const wchar_t* definitionsUrl)
        : templates_(prefix), definitionsUrl_(definitionsUrl) {}

    // Makes the module, the record view and the focus unit of the view, then loads the
    // definitions; logs once on "元件设计" when there is no record view.
    void build(IComponent* view);
    // The working definitions to the record view, kept as the ones given.
    void handDefinitions();
    void showRecord(const data::Record& record);
    void showFailure(const std::wstring& text) const;
    IComponent* module() const { return viewModule_.component(); }
    IComponent* recordView() const { return recordView_.get(); }
    IComponent* focusUnitComponent() const { return focusUnit_.component(); }
    void relayInstall(const std::string& slotName, IComponent* plug);
    void relayUninstall(const std::string& slotName, IComponent* plug);
    // Queues the edit of the row at oid for the view; the new id of an "id" row must be valid
    // (else the message, and 0). 3 when queued.
    RESULT queueChange(IComponent* view, const data::Record& rows, const std::string& oid,
                       const std::wstring& field, const data::Record& value) const;
    // Each queued change whose row is still shown, in order.
    template <class Apply>
    void forEachChange(const std::list<data::Variant>& items, const data::Record& rows,
                       Apply apply) const {
        for (const data::Variant& item : items) {
            DeferredChange change;
            if (readChange(item, rows, change)) apply(change);
        }
    }
    // The member changed in each object's own value, all in one undo action named after the
    // property; true when an object took it.
    bool changeMemberOnEach(kx::View& view, const std::vector<kx::DbObjectReader>& objects,
                            const std::string& name, const std::string& typeKey,
                            const data::Variant& value) const;
    // Leaves the focus unit to the runtime data that owns it.
    void detachFocusUnit() { focusUnit_.____detach(false); }

    PropertyTemplates templates_;
    data::Record pristine_;
    data::Record working_;
    data::Record given_;

private:
    bool readChange(const data::Variant& item, const data::Record& rows, DeferredChange& out) const;

    const wchar_t* definitionsUrl_;
    Feature viewModule_{"kiv.pxlt.feature.PropertyViewModule", nullptr};
    Component focusUnit_;
    ComponentWeakHandle recordView_;
    ComponentWeakHandle heldApplication_;
    ComponentWeakHandle heldBrowser_;
};

template <class Interface>
class PropertyDock : public DocumentDock<Interface> {
public:
    IComponent* uiDefine() override {
        IComponent* module = core_.module();
        return module != nullptr ? module->getPlug("UiDefine") : nullptr;
    }
    IComponent* focusUnit() override { return core_.focusUnitComponent(); }
    RESULT onEditorCreate(void*) override { return RESULT_OK; }
    RESULT onEditorActivate(void*) override { return RESULT_OK; }
    RESULT onEditorDestroy(void*) override { return RESULT_OK; }

    IComponent* recordView() const { return core_.recordView(); }
    const data::Record& workingDefinitions() const { return core_.working_; }

protected:
    PropertyDock(const std::string& prefix, const wchar_t* definitionsUrl)
        : core_(prefix, definitionsUrl) {}
    // The derived view calls it once its runtime data exists.
    void buildDock(const std::wstring& title) {
        this->setDockTitle(title);
        core_.build(this);
    }
    void relayInstall(const std::string& slotName, IComponent* plug) override {
        core_.relayInstall(slotName, plug);
    }
    void relayUninstall(const std::string& slotName, IComponent* plug) override {
        core_.relayUninstall(slotName, plug);
    }

    PropertyDockCore core_;
};

}  // namespace kiv::pxlt
