/*
 * Keeps a module URL and a document record until createEditor turns them into a running module.
 * setDocumentUrl stores both and takes the title from the record, while setModuleUrl replaces the
 * URL alone; neither touches a module that is already running. reloadModule goes through
 * createEditor again with whatever is stored by then. The slot "module" is separate from the
 * hosted module: createEditor neither reads nor fills it.
 */
#pragma once
// The module container editor: a workbench editor whose document is a module. It builds the
// module from its URL (it owns it), hands it the document's record, makes the module's scene
// its focus unit's widget and runs it. A new build releases the module built before.

#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecreation.h"
#include "projecttool/editions.h"
#include "projecttool/imodulecontainereditor.h"
#include "projecttool/modulefeature.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

template <class E>
class ModuleContainerEditorImpl : public PlugTableShell<IModuleContainerEditor<E>> {
public:
    ModuleContainerEditorImpl(MetaObject* meta, IComponent* parent) {
        this->plugs_.slot(application_, kWorkbenchApplicationInterface).featureSlot(module_);
        // The runtime data is set up before the two children are made, because they receive this
        // object as their parent.
        this->runtimeData().create(meta, this, parent, true);
        focusUnit_ = createComponent(std::string("kiv.gui.FocusUnit"), this);
        uiDefine_ = createComponent(std::string("kiv.gui.UiDefine"), this);
    }
    ~ModuleContainerEditorImpl() override {
        // The hosted module goes first, while the editor's slots and runtime data still exist; the
        // runtime data goes last because the slots belong to this object.
        hosted_.release();
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override {
        // The names are matched exactly: "application" answers but the slot's own name
        // "Application" does not, and the hosted module cannot be reached this way.
        if (name == "uiDefine") return uiDefine();
        if (name == "focusUnit") return focusUnit();
        if (name == "application") return application();
        return nullptr;
    }

    RESULT getTitle(std::wstring& out) override {
        out = title_;
        return RESULT_OK;
    }
    // Answers success without writing, so the caller's text keeps the value it came with.
    // getDocumentUrl, getIconId and getTooltip do the same.
    RESULT getDocumentType(std::wstring&) override { return RESULT_OK; }
    RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) override {
        moduleUrl_ = url;
        document_.copyFrom(data);
        // "title" is only a fallback: a record with both values shows its "name".
        if (!document_.getValueByName("name", title_)) document_.getValueByName("title", title_);
        return RESULT_OK;
    }
    RESULT getDocumentUrl(std::wstring&, data::Record&) override { return RESULT_OK; }
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    // A module editor never reports changes and can always be closed.
    RESULT getChanged(bool& out) override {
        out = false;
        return RESULT_OK;
    }
    RESULT getCloseable(bool& out) override {
        out = true;
        return RESULT_OK;
    }
    RESULT getTooltip(std::wstring&) override { return RESULT_OK; }
    RESULT setModuleUrl(const std::wstring& url) override {
        moduleUrl_ = url;
        return RESULT_OK;
    }
    IComponent* uiDefine() override { return uiDefine_.component(); }
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return application_.component(); }
    bool plugApplication(IComponent* application) override {
        // Answers true even when the table refuses the plug, so read application() to learn
        // whether it was taken. setModuleFeature plugs its slot directly and returns the slot's
        // own answer.
        return this->plugInto(application_, application);
    }
    bool setModuleFeature(IComponent* module) override { return module_.plug(module); }
    bool unplugApplication() override { return application_.unplug(); }
    bool clearModuleFeature() override { return module_.unplug(); }

    RESULT createEditor() override {
        // The old module is released before the new one is made, so the two never run side by
        // side, and after a failed build the editor hosts nothing.
        hosted_.release();
        IComponent* made = createModule(moduleUrl_, nullptr);
        // Stored ahead of the checks below, so a module that fails one of them is still held and
        // is released by the next build or the destructor.
        hosted_ = made;
        if (made == nullptr) return RESULT_NONE;
        ModuleFeature module(made);
        Feature inEditor(kModuleInEditorFeature, made);
        IComponent* scene = module.isValid() ? made->getPlug("scene") : nullptr;
        if (scene == nullptr) return RESULT_NONE;
        // The record is handed over before activeModule and runModule, so the module has its
        // document when it starts. A module without this feature is run without the record.
        if (inEditor.isValid()) callProcedure(inEditor.component(), "setEditorData", document_);
        if (scene->as(kUiViewInterface) == nullptr) return RESULT_NONE;
        if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
            unit->setWidget(scene);
            unit->addWidget(scene);
            unit->setEventHandler(this->handle());
        }
        callProcedure(made, "activeModule");
        // Only this answer reaches the caller; the result of activeModule is dropped. Both calls
        // are made even if the focus unit was not available above.
        return callProcedure(made, "runModule");
    }
    // "reloadModule": builds the module again, whatever that answers.
    RESULT reloadModule() {
        createEditor();
        return RESULT_OK;
    }

    // The module built last (null before the first build).
    IComponent* hostedModule() const { return hosted_.component(); }

private:
    static constexpr const char* kModuleInEditorFeature = "kiv.common.feature.ModuleInEditor";
    static constexpr const char* kUiViewInterface = "kiv.gui.IUiView";

    PlugSlotS<IComponent> application_{"Application", this};
    FeaturePlugSlotS<ModuleFeature> module_{"module", this};
    Component focusUnit_;
    Component hosted_;
    std::wstring moduleUrl_;
    data::Record document_;
    std::wstring title_;
    Component uiDefine_;
};

}  // namespace kiv::projecttool
