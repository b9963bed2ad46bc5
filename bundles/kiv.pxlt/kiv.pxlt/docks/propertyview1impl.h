#pragma once
// PropertyView1Impl ("kiv.pxlt.PropertyView1"): the binding property view "图元属性_old". It
// observes the attached editor's document and shows the selected objects' properties from
// their class definitions (BindingRows); edits come back through the record view's signals and
// are written on the next run-later turn through the document, for all selected objects.

#include <list>
#include <set>
#include <string>
#include <vector>

#include "kiv.pxlt/docks/propertydock.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv.pxlt/properties/bindingrows.h"
#include "kiv/data/record.h"
#include "kx/value/objectref.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kx {
class View;
}  // namespace kx

namespace kiv {
class BTree;
}  // namespace kiv

namespace kiv::pxlt {

class PXLFileImpl;

class PropertyView1Impl final : public PropertyDock<IPropertyView1>, public ::pxlt::IPXLObserver {
public:
    static constexpr const wchar_t* kDefinitionsUrl = L":lib/pxlt/属性视图/属性定义1.rec";
    // The prefix of the view's row type keys.
    static constexpr const char* kRowPrefix = "pxlproperty1.";

    PropertyView1Impl(MetaObject* meta, IComponent* parent);
    ~PropertyView1Impl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT setEditor(IComponent* editor) override;
    RESULT clearEditor(IComponent* editor) override;
    RESULT onValueChanged(const std::string& oid, const std::wstring& field,
                          const data::Record& value) override;
    RESULT onPropertyEdit(const std::string& oid, const std::wstring& field) override;

    void onLoadedChanged(bool) override {}
    void onDocumentReset() override {}
    void onSelectionChanged(kx::View* view,
                            const std::vector<kx::DbObjectReader>& objects) override;
    void onObjectsChanged(kx::View* view, const std::vector<kx::DbObjectReader>& objects) override;
    void onObjectRenamed(kx::View*, const kx::DbObjectReader&) override {}
    void onObjectRemoved(kx::View*, const kx::DbObjectReader&) override {}

    const data::Record& rows() const { return rows_; }

private:
    // Builds and shows the rows of the kept selection, the definitions extended first; the
    // rows the record view had open stay open.
    void reload();
    // The record view's open rows (full ids); false without a record view tree view.
    bool readFoldStatus(std::set<std::string>& out) const;
    // The rows the record view shows, refreshed in place from the selected object.
    void refreshRows();
    // One row of the record view's tree: its "value" and its sub-rows from the object's value;
    // false when its type is not refreshed in place or the value does not read.
    bool refreshRow(kiv::BTree& row) const;
    void writeFoldStatus(const std::set<std::string>& open) const;
    void addEnumDefinitions();
    kx::View* drawingView() const;
    PXLFileImpl* document() const;
    void leaveDocument();
    void applyDeferredChange(const DeferredChange& change);
    bool writeValue(const std::string& typeKey, const std::string& name,
                    const data::Variant& value);
    bool writeSubValue(const std::string& typeKey, const std::string& name,
                       const data::Variant& value);

    BindingRows builder_{core_.templates_};
    data::Record rows_;
    PropertyDefines defines_;
    std::vector<const kx::ParameterTable::Property*> enumerated_;
    std::vector<kx::DbObjectReader> selection_;
    ComponentWeakHandle editor_;
    ComponentWeakHandle document_;
    kx::View* view_ = nullptr;
};

}  // namespace kiv::pxlt
