#pragma once
// The bundle's renders and editors as built so far: their members, flags and slots; their
// painting and editing come with the views.

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/cellwidget.h"
#include "kiv.mvc/icells.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

class RichTextRenderImpl : public RenderBase<grid::IRender> {};

class ImageEditorImpl : public ReportingEditorBase<IFileEditor> {
public:
    RESULT setFileValue(const std::wstring&) override { return RESULT_OK; }
    RESULT fileValue(std::wstring&) override { return RESULT_OK; }
};
class MultiLineEditorImpl : public ReportingEditorBase<IMultiLineEditor> {
public:
    RESULT multiLineEditorReserved() override { return RESULT_OK; }
};
class RichTextEditorImpl : public ReportingEditorBase<IRichTextEditor> {
public:
    RESULT richTextEditorReserved() override { return RESULT_OK; }
};

using ObjectSelector = TypedFeature<feature::kObjectSelector>;

// ObjectFilterImpl ("kiv.mvc.ObjectFilter"): the inline filter of an object editor, a
// "kiv.gui.LineEdit" over the cell. What the user types goes to the selector in
// "_objectSelector" as its filter value; a text set through `setValue` filters nothing. Its
// line edit's Escape, Return or Enter and loss of focus are reported ("cancelEdit",
// "nextEdit", "endEdit") to its event handler, else to the object editor in "_objectEditor".
class ObjectFilterImpl : public EditorBase<IObjectFilter> {
public:
    ObjectFilterImpl();
    ~ObjectFilterImpl() override;

    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;

    IComponent* widget() override { return lineEdit_.component(); }
    IComponent* validator() override { return validator_.get(); }
    RESULT setValidator(IComponent* validator) override {
        validator_.assign(validator);
        return RESULT_OK;
    }
    RESULT create(IComponent* host, grid::RowHandle row, const std::string& field,
                  IComponent* style, IComponent* parentWidget) override;
    RESULT connectWidget() override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& value) override;
    RESULT draw(const DrawContext* context) override;
    RESULT setText(const std::wstring& text) override;
    RESULT getText(std::wstring& text) override;
    bool installObjectEditor(IComponent* editor) override { return editor_.plug(editor); }
    bool installObjectSelector(IComponent* selector) override { return selector_.plug(selector); }
    bool uninstallObjectEditor(IComponent*) override { return editor_.unplug(); }
    bool uninstallObjectSelector(IComponent*) override { return selector_.unplug(); }
    RESULT selectAll() override;
    RESULT setAttributeType(int type) override;

    // The line edit's text changed: the selector filters by it unless the change was ours.
    RESULT onEndEdit() override;
    RESULT onCancelEdit() override;
    RESULT onNextEdit() override;
    RESULT onDataChanged() override;
    RESULT onHasFocus() override;

    IComponent* model() override { return host_; }

private:
    RESULT report(const char* name);

    PlugSlotS<IObjectEditor> editor_;
    FeaturePlugSlotS<ObjectSelector> selector_;
    kit::PlugTable plugs_;
    ComponentWeakHandle validator_;
    CellWidget lineEdit_;
    std::unique_ptr<QObject> watcher_;
    IComponent* host_ = nullptr;  // the grid, never released here
    bool suppressChange_ = false;
    int attributeType_ = -1;
};

}  // namespace kiv::mvc
