// The test bundle kiv.mvctest: a recording view set, which offers "kiv.mvc.feature.DBViewSet" and
// writes to its journal every plug it is handed ("plug <slot> <class id>"), each "loadUI" and
// each "ComponentInit" it hears; and a component whose class answers the style manager's id
// without being one; the recording component of a property view and the enum and struct its
// parts are typed with.

#include <string>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/entry.h"
#include "mvctest/listextends.h"
#include "mvctest/recorder.h"
#include "mvctest/viewdoubles.h"
#include "mvctest/viewextend.h"

namespace kiv::mvctest {

namespace {

class RecordingViewSet : public PassiveComponent {
public:
    RecordingViewSet(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingViewSet() override { runtimeData().release(); }

    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        journal_.add("plug " + slot + " " + describeComponent(plug));
        return plug != nullptr;
    }
    RESULT loadUI() {
        journal_.add("loadUI");
        return RESULT_OK;
    }
    RESULT onComponentInit() {
        journal_.add("ComponentInit");
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

// A data view as a view set sees it: a component offering "kiv.mvc.feature.DBView".
class DBViewDouble : public PassiveComponent {
public:
    DBViewDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~DBViewDouble() override { runtimeData().release(); }
};

// A component whose class answers the style manager's id without being one.
class StyleManagerLookalike : public PassiveComponent {
public:
    StyleManagerLookalike(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~StyleManagerLookalike() override { runtimeData().release(); }
};

void declareListDoubles(kit::BundleBuilder& bundle) {
    bundle.component<RecordingListExtend>("kiv.mvctest.RecordingListExtend")
        .interface(mvc::IBusinessObjectListExtend::kInterfaceId)
        .procedure<&RecordingListExtend::refuseSaveAt>("refuseSaveAt", "!l")
        .procedure<&RecordingListExtend::refuseChanges>("refuseChanges", "!7")
        .procedure<&RecordingListExtend::answerEditable>("answerEditable", "!l")
        .procedure<&RecordingListExtend::refuseEdits>("refuseEdits", "!7")
        .procedure<&RecordingListExtend::journal>("journal", "+B");
    bundle.component<RecordFileListExtend>("kiv.mvctest.RecordFileListExtend")
        .interface(mvc::IBusinessObjectListExtend::kInterfaceId)
        .procedure<&RecordFileListExtend::setFile>("setFile", "#C");
    bundle.component<IdRegisteringView>("kiv.mvctest.IdRegisteringView")
        .interface("kiv.IComponent")
        .procedure<&IdRegisteringView::registerById>("registerById", "#B !ZEkiv.IComponent")
        .procedure<&IdRegisteringView::journal>("journal", "+B");
    bundle.component<RecordingGridView>("kiv.mvctest.RecordingGridView")
        .interface(mvc::IDBGridView::kInterfaceId)
        .procedure<&RecordingGridView::journal>("journal", "+B");
    bundle.component<SelectionListener>("kiv.mvctest.SelectionListener")
        .interface("kiv.IComponent")
        .procedure<&SelectionListener::journal>("journal", "+B")
        .signalSlot<&SelectionListener::onObjectNodeSelect>(
            "onObjectNodeSelect", "kiv.mvc.signal.businessobjectlist.ObjectNodeSelect", "#B #B !O");
    bundle.component<RecordingViewExtend>("kiv.mvctest.RecordingViewExtend")
        .interface(mvc::IDBGridViewExtend::kInterfaceId)
        .procedure<&RecordingViewExtend::describe>("describe", "#B #B #C #B")
        .procedure<&RecordingViewExtend::journal>("journal", "+B");
    bundle.component<RecordingDBView>("kiv.mvctest.RecordingDBView")
        .interface("kiv.IComponent")
        .feature(mvc::feature::kDBView)
        .procedure<&RecordingDBView::setName>("setName", "#B")
        .procedure<&RecordingDBView::releaseOnLoad>("releaseOnLoad", "!ZEkiv.IComponent")
        .procedure<&RecordingDBView::loadUI>("loadUI", "!ZEkiv.IComponent")
        .procedure<&RecordingDBView::sharedJournal>("sharedJournal", "+B")
        .procedure<&RecordingDBView::clearShared>("clearShared", "")
        .signalSlot<&RecordingDBView::onObjectSelect>(
            "onObjectSelect", "kiv.mvc.signal.businessobjectlist.ObjectNodeSelect", "#B #B !O");
    bundle.component<ViewDataListener>("kiv.mvctest.ViewDataListener")
        .interface("kiv.IComponent")
        .procedure<&ViewDataListener::journal>("journal", "+B")
        .signalSlot<&ViewDataListener::onViewDataChanged>("onViewDataChanged",
                                                          mvc::kViewDataChangedSignal, "!7");
    bundle.component<DataRequestReceiver>("kiv.mvctest.DataRequestReceiver")
        .interface("kiv.IComponent")
        .procedure<&DataRequestReceiver::onDataRequest>(mvc::kDataRequestCallback,
                                                        mvc::kDataRequestCallbackKey)
        .procedure<&DataRequestReceiver::journal>("journal", "+B");
    bundle.component<SilentRemoteProvider>("kiv.mvctest.SilentRemoteProvider")
        .interface(mvc::IRemoteDataProvider::kInterfaceId)
        .feature(mvc::feature::kDataProvider)
        .procedure<&SilentRemoteProvider::getData>("getData", ")O")
        .procedure<&SilentRemoteProvider::journal>("journal", "+B");
}

// The host of a cell editor: writes each report it hears ("<report> <editor class id>").
class EditorHostDouble : public PassiveComponent {
public:
    EditorHostDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~EditorHostDouble() override { runtimeData().release(); }

    RESULT endEdit(IComponent* editor) { return hear("endEdit", editor); }
    RESULT cancelEdit(IComponent* editor) { return hear("cancelEdit", editor); }
    RESULT nextEdit(IComponent* editor) { return hear("nextEdit", editor); }
    RESULT onEditorDataChanged(IComponent* editor) { return hear("onEditorDataChanged", editor); }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    RESULT hear(const char* report, IComponent* editor) {
        journal_.add(std::string(report) + " " + describeComponent(editor));
        return RESULT_OK;
    }

    Journal journal_;
};

// A selector module as an object filter and an object editor see it: writes each call it gets
// ("setFilterValue <value>", "setFilterAttribute <name>", "setSelected <guid>", "moveNext",
// "movePrevious", "onPaint <width>x<height>", "plug <slot> <class>"); its "widget" plug is a
// "kiv.gui.Widget" it owns.
class SelectorModuleDouble : public PassiveComponent {
public:
    SelectorModuleDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SelectorModuleDouble() override {
        if (widget_ != nullptr) widget_->release();
        runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override {
        if (name != "widget") return nullptr;
        if (widget_ == nullptr) widget_ = createComponent(std::string("kiv.gui.Widget"), nullptr);
        return widget_;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        journal_.add("plug " + slot + " " + describeComponent(plug));
        return plug != nullptr;
    }
    RESULT setFilterValue(const data::Variant& value) {
        journal_.add("setFilterValue " + valueText(value));
        return RESULT_OK;
    }
    RESULT setFilterAttribute(const std::string& name) {
        journal_.add("setFilterAttribute " + name);
        return RESULT_OK;
    }
    RESULT setSelected(const data::Record& object) {
        std::string guid;
        object.getValueByName("____guid", guid);
        journal_.add("setSelected " + guid);
        return RESULT_OK;
    }
    RESULT moveNext() {
        journal_.add("moveNext");
        return RESULT_OK;
    }
    RESULT movePrevious() {
        journal_.add("movePrevious");
        return RESULT_OK;
    }
    RESULT onPaint(const grid::DrawContext* context) {
        if (context == nullptr) return RESULT_NONE;
        journal_.add("onPaint " + std::to_string(context->width) + "x" +
                     std::to_string(context->height));
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
    IComponent* widget_ = nullptr;  // owned
};

void declareEditorHost(kit::BundleBuilder& bundle) {
    using H = EditorHostDouble;
    const char* editorKey = "!ZEkiv.IComponent";
    bundle.component<H>("kiv.mvctest.EditorHost")
        .interface("kiv.IComponent")
        .feature("kiv.grid.feature.EditorEventHandler")
        .procedure<&H::endEdit>("endEdit", editorKey)
        .procedure<&H::cancelEdit>("cancelEdit", editorKey)
        .procedure<&H::nextEdit>("nextEdit", editorKey)
        .procedure<&H::onEditorDataChanged>("onEditorDataChanged", editorKey)
        .procedure<&H::journal>("journal", "+B");
    using S = SelectorModuleDouble;
    bundle.component<S>("kiv.mvctest.SelectorModule")
        .interface("kiv.IComponent")
        .feature(mvc::feature::kObjectSelector)
        .procedure<&S::setFilterValue>("setFilterValue", "#ZBkiv.data.Variant")
        .procedure<&S::setFilterAttribute>("setFilterAttribute", "#B")
        .procedure<&S::setSelected>("setSelected", "#x")
        .procedure<&S::moveNext>("moveNext", "")
        .procedure<&S::movePrevious>("movePrevious", "")
        .procedure<&S::onPaint>("onPaint")
        .procedure<&S::journal>("journal", "+B");
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.mvctest");
    bundle.known({mvc::feature::kDBViewSet, mvc::kComponentInitSignal, "kiv.mvc.IStyleManager",
                  mvc::IBusinessObjectListExtend::kInterfaceId,
                  mvc::IRemoteDataProvider::kInterfaceId, mvc::feature::kDataProvider,
                  "kiv.mvc.signal.businessobjectlist.ObjectNodeSelect", mvc::feature::kDBView,
                  mvc::IDBGridView::kInterfaceId, mvc::IDBGridViewExtend::kInterfaceId,
                  mvc::kViewDataChangedSignal, "kiv.grid.feature.EditorEventHandler",
                  mvc::feature::kObjectSelector, mvc::IUIViewExtend::kInterfaceId,
                  mvc::feature::kComponentPropertyView, "kiv.gui.IUiView",
                  "kiv.common.feature.Module", "kiv.common.feature.InputOutput"});
    declareListDoubles(bundle);
    declareEditorHost(bundle);
    bundle.component<RecordingUIViewExtend>("kiv.mvctest.UIViewExtend")
        .interface(mvc::IUIViewExtend::kInterfaceId)
        .procedure<&RecordingUIViewExtend::journal>("journal", "+B");
    bundle.component<DBViewDouble>("kiv.mvctest.DBViewDouble")
        .interface("kiv.IComponent")
        .feature(mvc::feature::kDBView);
    bundle.component<StyleManagerLookalike>("kiv.mvctest.StyleManagerLookalike")
        .interface("kiv.mvc.IStyleManager");
    using C = RecordingComponentView;
    bundle.component<C>("kiv.mvctest.RecordingComponentView")
        .interface("kiv.IComponent")
        .feature(mvc::feature::kComponentPropertyView)
        .procedure<&C::requestSetProperty>("requestSetProperty", "#B #x")
        .procedure<&C::requestChangeKeyword>("requestChangeKeyword", "#B #B")
        .procedure<&C::refuse>("refuse", "!7")
        .procedure<&C::journal>("journal", "+B");
    using Pm = PropertyModuleDouble;
    bundle.component<Pm>("kiv.mvctest.PropertyModule")
        .interface("kiv.gui.IUiView")
        .feature("kiv.common.feature.Module")
        .feature("kiv.common.feature.InputOutput")
        .procedure<&Pm::activeModule>("activeModule", "")
        .procedure<&Pm::runModule>("runModule", "")
        .procedure<&Pm::setModuleValue>("setModuleValue", "#x")
        .procedure<&Pm::getModuleValue>("getModuleValue", ")x")
        .procedure<&Pm::execDialog>("execDialog", ")l");
    // The value types of a property view's parts.
    bundle.enumDefine("Shade", {{"light", 1}, {"dark", 2}});
    bundle.structDefine("Point", {{"x", "l"}, {"y", "l"}});
    bundle.component<RecordingViewSet>("kiv.mvctest.RecordingViewSet")
        .interface("kiv.IComponent")
        .feature(mvc::feature::kDBViewSet)
        .procedure<&RecordingViewSet::loadUI>("loadUI", "")
        .procedure<&RecordingViewSet::journal>("journal", "+B")
        .signalSlot<&RecordingViewSet::onComponentInit>("onComponentInit",
                                                        mvc::kComponentInitSignal, "");
}

}  // namespace

}  // namespace kiv::mvctest

KIV_BUNDLE(kiv::mvctest::declareBundle)
