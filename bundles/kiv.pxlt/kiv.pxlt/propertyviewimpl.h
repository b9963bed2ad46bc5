#pragma once
// PropertyViewImpl ("kiv.pxlt.PropertyView"): the dock view "图元属性", the entity property grid.
// It is the handler of the attached editor's drawing-view property editor, rebuilds its rows from
// that editor's fields at every callback and hands them to the record view of its UI module;
// edited values come back through the record view's edit signals and are written on the next
// run-later turn through the property editor, one undoable action each.

#include <list>
#include <string>
#include <vector>

#include "kiv.pxlt/entityrows.h"
#include "kiv.pxlt/idockview.h"
#include "kiv.pxlt/ipxlfolder.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv.pxlt/namedslots.h"
#include "kiv.pxlt/propertytemplates.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kx/edit/propertyeditor.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kx {
class View;
}  // namespace kx

namespace kiv::pxlt {

class PXLFileImpl;

class PropertyViewImpl final : public kit::PropertiesByName<IPropertyView> {
public:
    static constexpr const wchar_t* kModuleUrl = L":lib/pxlt/属性视图/属性视图.jm";
    static constexpr const wchar_t* kDefinitionsUrl = L":lib/pxlt/属性视图/属性定义.rec";

    PropertyViewImpl(MetaObject* meta, IComponent* parent);
    ~PropertyViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* component) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* component) override;
    void onInstallPlug(const std::string& slotName, IComponent* plug) override;
    void onUninstallPlug(const std::string& slotName, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT title(std::wstring& out) override;
    RESULT dockArea(int& out) override;
    RESULT isMoveable(bool& out) override;
    RESULT iconId(std::string& out) override;
    RESULT isCloseable(bool& out) override;
    IComponent* uiDefine() override;
    IComponent* focusUnit() override;
    IComponent* application() override;
    bool plugApplication(IComponent* application) override;
    bool unplugApplication() override;
    RESULT createView() override;
    RESULT show(bool& shown) override;
    bool plugPXLFolder(IComponent* folder) override;
    bool unplugPXLFolder() override;
    RESULT hide(void* item) override;
    // Attaches to the editor's drawing view; null shows nothing and forgets the editor.
    RESULT setEditor(IComponent* editor) override;
    // Empties the display; with the attached editor (or null) also leaves it.
    RESULT clearEditor(IComponent* editor) override;
    RESULT onValueChanged(const std::string& oid, const std::wstring& field,
                          const data::Record& value) override;
    RESULT onPropertyEdit(const std::string& oid, const std::wstring& field) override;
    RESULT onEditorCreate(void* editor) override;
    RESULT onEditorActivate(void* editor) override;
    RESULT onEditorDestroy(void* editor) override;

    // What the tests and the benchmark read.
    const data::Record& rows() const { return rows_; }
    const data::Record& workingDefinitions() const { return working_; }
    IComponent* recordView() const { return recordView_.get(); }
    // Rebuilds the rows from the property editor and hands them to the record view.
    void refresh();

private:
    // The grid as handler of the drawing view's property editor.
    class EditorHandler final : public kx::PropertyEditor::IHandler {
    public:
        explicit EditorHandler(PropertyViewImpl& owner) : owner_(owner) {}
        void onPropertyChanged() override { owner_.refresh(); }
        void onSelectionChanged() override { owner_.refresh(); }

    private:
        PropertyViewImpl& owner_;
    };
    // The document's observer: the grid follows the property editor instead.
    class DocumentObserver final : public ::pxlt::IPXLObserver {
    public:
        void onLoadedChanged(bool) override {}
        void onDocumentReset() override {}
        void onSelectionChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
        void onObjectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
        void onObjectRenamed(kx::View*, const kx::DbObjectReader&) override {}
        void onObjectRemoved(kx::View*, const kx::DbObjectReader&) override {}
    };

    void initialize();
    void loadDefinitions();
    void showRecord(const data::Record& record);
    void handDefinitions();
    // The live drawing view, or null.
    kx::View* drawingView() const;
    PXLFileImpl* document() const;
    void leaveDocument();
    void applyDeferredChange(const data::Record& change);
    // True when the value reached the objects.
    bool writeValue(const std::string& typeKey, const std::wstring& fieldKey,
                    const data::Variant& value);
    bool writeSubValue(const std::string& typeKey, const std::wstring& fieldKey,
                       const data::Variant& value);
    bool isSubPropertyKey(const std::string& typeKey);
    void showFailure(const std::wstring& text);

    TypedSlot<IPXLFolder> libraryBrowser_{"PXLFolder", this};
    TypedSlot<workbench::IApplication> application_{"Application", this};
    NamedSlots slots_{{&libraryBrowser_, &application_}};
    Feature viewModule_{"kiv.pxlt.feature.PropertyViewModule", nullptr};
    Component focusUnit_;
    Component utility_;
    ComponentWeakHandle recordView_;
    ComponentWeakHandle heldApplication_;
    ComponentWeakHandle heldBrowser_;
    PropertyTemplates templates_{"pxlproperty."};
    std::wstring title_;
    data::Record pristine_;
    data::Record working_;
    data::Record given_;
    data::Record rows_;
    EnumerationKinds enumerationKinds_;
    ComponentWeakHandle editor_;
    ComponentWeakHandle document_;
    kx::View* view_ = nullptr;
    bool closing_ = false;
    EditorHandler handler_{*this};
    DocumentObserver observer_;
};

}  // namespace kiv::pxlt
