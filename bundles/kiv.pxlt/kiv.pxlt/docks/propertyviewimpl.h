#pragma once
// PropertyViewImpl ("kiv.pxlt.PropertyView"): the dock view "图元属性", the entity property grid.
// It is the handler of the attached editor's drawing-view property editor, rebuilds its rows from
// that editor's fields at every callback and hands them to the record view of its UI module;
// edited values come back through the record view's edit signals and are written on the next
// run-later turn through the property editor, one undoable action each.

#include <list>
#include <string>
#include <vector>

#include "kiv.pxlt/docks/propertydock.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv.pxlt/properties/entityrows.h"
#include "kiv/data/record.h"
#include "kx/edit/propertyeditor.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kx {
class View;
}  // namespace kx

namespace kiv::pxlt {

class PXLFileImpl;

// The document's observer of a view that follows its editor otherwise.
class QuietDocumentObserver final : public ::pxlt::IPXLObserver {
public:
    void onLoadedChanged(bool) override {}
    void onDocumentReset() override {}
    void onSelectionChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void onObjectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void onObjectRenamed(kx::View*, const kx::DbObjectReader&) override {}
    void onObjectRemoved(kx::View*, const kx::DbObjectReader&) override {}
};

class PropertyViewImpl final : public PropertyDock<IPropertyView> {
public:
    static constexpr const wchar_t* kDefinitionsUrl = L":lib/pxlt/属性视图/属性定义.rec";

    PropertyViewImpl(MetaObject* meta, IComponent* parent);
    ~PropertyViewImpl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;
    // Attaches to the editor's drawing view; null shows nothing and forgets the editor.
    RESULT setEditor(IComponent* editor) override;
    // Empties the display; with the attached editor (or null) also leaves it.
    RESULT clearEditor(IComponent* editor) override;
    RESULT onValueChanged(const std::string& oid, const std::wstring& field,
                          const data::Record& value) override;
    RESULT onPropertyEdit(const std::string& oid, const std::wstring& field) override;

    // What the tests and the benchmark read.
    const data::Record& rows() const { return rows_; }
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

    // The live drawing view, or null.
    kx::View* drawingView() const;
    PXLFileImpl* document() const;
    void leaveDocument();
    void applyDeferredChange(const DeferredChange& change);
    // True when the value reached the objects.
    bool writeValue(const std::string& typeKey, const std::wstring& fieldKey,
                    const data::Variant& value);
    bool writeSubValue(const std::string& typeKey, const std::wstring& fieldKey,
                       const data::Variant& value);
    bool isSubPropertyKey(const std::string& typeKey);

    Component utility_;
    data::Record rows_;
    EnumerationKinds enumerationKinds_;
    ComponentWeakHandle editor_;
    ComponentWeakHandle document_;
    kx::View* view_ = nullptr;
    bool closing_ = false;
    EditorHandler handler_{*this};
    QuietDocumentObserver observer_;
};

}  // namespace kiv::pxlt
