// The MVC bundle's declaration: its interfaces with their procedures and properties by name,
// the view grid's interfaces its cells and views serve, and its 50 classes in the order of the
// factory table.

#include <cstring>
#include <string>

#include "kiv.grid/gridids.h"
#include "kiv.gui/signals.h"
#include "kiv.mvc/cell/booleditorimpl.h"
#include "kiv.mvc/cell/boolrenderimpl.h"
#include "kiv.mvc/cell/cellimpls.h"
#include "kiv.mvc/cell/dateeditorimpl.h"
#include "kiv.mvc/cell/dropdownrenders.h"
#include "kiv.mvc/cell/enumcomboboxeditorimpl.h"
#include "kiv.mvc/cell/enumeditorimpl.h"
#include "kiv.mvc/cell/enumrenderimpl.h"
#include "kiv.mvc/cell/objecteditorimpl.h"
#include "kiv.mvc/cell/textrenders.h"
#include "kiv.mvc/format/formatorimpls.h"
#include "kiv.mvc/format/validatorimpls.h"
#include "kiv.mvc/ibusinessobjectlistextend.h"
#include "kiv.mvc/idbgridviewextend.h"
#include "kiv.mvc/iremotedataprovider.h"
#include "kiv.mvc/listsignals.h"
#include "kiv.mvc/model/businessobjectlist.h"
#include "kiv.mvc/model/businessobjectlistlog.h"
#include "kiv.mvc/model/managerimpls.h"
#include "kiv.mvc/model/metaimpls.h"
#include "kiv.mvc/model/metamanagerimpl.h"
#include "kiv.mvc/model/statemachinecontrolimpl.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/property/propertyviewimpl.h"
#include "kiv.mvc/selector/objectlistimpl.h"
#include "kiv.mvc/view/chartviewimpl.h"
#include "kiv.mvc/view/dbviewsetimpl.h"
#include "kiv.mvc/view/docviewimpl.h"
#include "kiv.mvc/view/excelimpl.h"
#include "kiv.mvc/view/navigatorimpl.h"
#include "kiv.mvc/view/tableviewimpls.h"
#include "kiv.mvc/view/uiviewimpl.h"
#include "kiv.mvc/view/viewimpls.h"
#include "kiv/kit/entry.h"
#include "kiv/tasks/guithread.h"

namespace kiv::mvc {

namespace {

using kit::BundleBuilder;
using kit::componentType;
using kit::featureType;

// The four reports an editor offers as its own procedures.
template <class I>
kit::InterfaceBuilder<I> declareReports(kit::InterfaceBuilder<I> editor) {
    editor.template procedure<&I::endEdit>("endEdit")
        .template procedure<&I::cancelEdit>("cancelEdit")
        .template procedure<&I::nextEdit>("nextEdit")
        .template procedure<&I::onEditorDataChanged>("onEditorDataChanged");
    return editor;
}

// For editors whose reports come straight after the opening of the interface. The builder is
// handed back so that the caller can chain what follows. An interface that puts a property before
// its reports opens itself and calls declareReports afterwards, as the file and bool editors do.
template <class I>
kit::InterfaceBuilder<I> declareReportingEditor(BundleBuilder& bundle) {
    return declareReports<I>(bundle.interface<I>(I::kInterfaceId, grid::IEditor::kInterfaceId));
}

// Parents come before the interfaces that name them: IRender before IBoolRender, IEditor before
// ITextEditor and the editors, ITextEditor before IObjectFilter. Types of the grid and gui
// namespaces go through foreignInterface, those of this namespace through interface.
void declareCellInterfaces(BundleBuilder& bundle) {
    using R = grid::IRender;
    // The string is the name a caller by name uses, and it often differs from the C++ method:
    // renderType is "getKind", beginRender is "attach", draw is "paint". The numbers in the
    // reserved names count along the chain, so "sizeHint" between "reserved17" and "reserved19"
    // holds place 18. Dropping or moving a line would put the later numbers out of step.
    bundle.foreignInterface<R>(R::kInterfaceId)
        .property<&R::errorStatus, &R::setErrorStatus>("ErrorStatus", {"_bError"})
        .property<&R::requiredStatus, &R::setRequiredStatus>("RequiredStatus", {"_bRequired"})
        .procedure<&R::setFormator>("setFormator")
        .procedure<&R::renderType>("getKind")
        .procedure<&R::reserved1>("reserved9")
        .procedure<&R::setValue>("setValue")
        .procedure<&R::setAttribute>("setAttribute")
        .procedure<&R::setRenderData>("restoreRenderData")
        .procedure<&R::createRenderData>("createRenderData")
        .procedure<&R::beginRender>("attach")
        .procedure<&R::endRender>("reserved15")
        .procedure<&R::isShared>("reserved16")
        .procedure<&R::reserved2>("reserved17")
        .procedure<&R::sizeHint>("sizeHint")
        .procedure<&R::reserved3>("reserved19")
        .procedure<&R::reserved4>("reserved20")
        .procedure<&R::mouseReleaseEvent>("reserved21")
        .procedure<&R::mouseDoubleClickEvent>("reserved22")
        .procedure<&R::reserved5>("reserved23")
        .procedure<&R::reserved6>("reserved24")
        .procedure<&R::reserved7>("reserved25")
        .procedure<&R::draw>("paint")
        .procedure<&R::reserved8>("reserved27");
    using Br = IBoolRender;
    // By name "Value", as the bool editor's.
    bundle.interface<Br>(Br::kInterfaceId, R::kInterfaceId)
        .property<&Br::checkValue, &Br::setCheckValue>("CheckValue", {"_val"})
        .accessedAs("CheckValue", "Value");

    using E = grid::IEditor;
    // "Record" has no setter and its one getter yields two values, the record handle and the
    // field. Several names differ from their methods: init answers to "setAttribute", create to
    // "attach", showPopup to "activate". The reserved numbers count along here too: after
    // "reserved26" comes "paint" as 27 and then "reserved28".
    bundle.foreignInterface<E>(E::kInterfaceId)
        .property<&E::location, nullptr>("Record", {"_recordHandle", "_field"})
        .property<&E::errorStatus, &E::setErrorStatus>("ErrorStatus", {"_bError"})
        .property<&E::requiredStatus, &E::setRequiredStatus>("RequiredStatus", {"_bRequired"})
        .procedure<&E::setValidator>("setValidator")
        .procedure<&E::editorType>("getKind")
        .procedure<&E::editorReserved1>("reserved13")
        .procedure<&E::init>("setAttribute")
        .procedure<&E::setValue>("setValue")
        .procedure<&E::getValue>("getValue")
        .procedure<&E::create>("attach")
        .procedure<&E::connectWidget>("connectSignals")
        .procedure<&E::sizeHint>("sizeHint")
        .procedure<&E::mouseMoveEvent>("onMouseMove")
        .procedure<&E::mousePressEvent>("onMousePress")
        .procedure<&E::mouseReleaseEvent>("onMouseRelease")
        .procedure<&E::mouseDoubleClickEvent>("onMouseDoubleClick")
        .procedure<&E::keyPressEvent>("onKey")
        .procedure<&E::showPopup>("activate")
        .procedure<&E::editorReserved2>("reserved26")
        .procedure<&E::draw>("paint")
        .procedure<&E::editorReserved3>("reserved28");
    using T = grid::ITextEditor;
    // Declared with IEditor as its parent, so it adds just the text. IObjectFilter further down
    // builds on this id in turn.
    bundle.foreignInterface<T>(T::kInterfaceId, E::kInterfaceId)
        .property<&T::getText, &T::setText>("Text", {"_text"});

    using F = IFileEditor;
    // Kept in a variable because the property has to stand before the reports, while
    // declareReportingEditor would put the reports first. A property called "Value" would bring
    // getValue and setValue, names IEditor already gives to its own procedures; hence "FileValue"
    // with "Value" as an access name.
    auto fileEditor = bundle.interface<F>(F::kInterfaceId, E::kInterfaceId);
    // By name "Value", like the check-box editor's.
    fileEditor.property<&F::fileValue, &F::setFileValue>("FileValue", {"_value"})
        .accessedAs("FileValue", "Value");
    // Adds the four reports after the property's getter and setter, then one position that has no
    // name to call it by.
    declareReports<F>(fileEditor).unnamedPositions(1);
    using Cb = IEnumComboBoxEditor;
    // "showPopup" here reaches openPopup. It does not clash with the method showPopup of IEditor,
    // because that one is published as "activate".
    declareReportingEditor<Cb>(bundle)
        .procedure<&Cb::openPopup>("showPopup")
        .procedure<&Cb::onCurrentIndexChanged>("onCurrentIndexChanged")
        .procedure<&Cb::onEditTextChanged>("onEditTextChanged");
    // The number in "reserved5" is its place: four reports from the helper, then this one as the
    // fifth. The rich text and enumeration editors follow the same count.
    declareReportingEditor<IMultiLineEditor>(bundle)
        .procedure<&IMultiLineEditor::multiLineEditorReserved>("reserved5");
    // As with the combo box editor, openPopup is published as "showPopup", so a caller can open
    // either editor's popup under one name.
    declareReportingEditor<IDateEditor>(bundle)
        .procedure<&IDateEditor::openPopup>("showPopup")
        .procedure<&IDateEditor::onDateChanged>("onDateChanged");
    declareReportingEditor<IRichTextEditor>(bundle)
        .procedure<&IRichTextEditor::richTextEditorReserved>("reserved5");
    using Bo = IBoolEditor;
    // Opened by hand like the file editor, since the property must come before the reports.
    auto boolEditor = bundle.interface<Bo>(Bo::kInterfaceId, E::kInterfaceId);
    // By name "Value"; its procedures cannot carry that name, which the editor's value has.
    boolEditor.property<&Bo::checkValue, &Bo::setCheckValue>("CheckValue", {"_value"})
        .accessedAs("CheckValue", "Value");
    // The getter and setter of "CheckValue" take places 1 and 2 and the reports 3 to 6, which
    // makes the reserved procedure number 7.
    declareReports<Bo>(boolEditor).procedure<&Bo::boolEditorReserved>("reserved7");
    declareReportingEditor<IEnumEditor>(bundle).procedure<&IEnumEditor::enumEditorReserved>(
        "reserved5");
    using O = IObjectEditor;
    // The reports are written out here because declareReports adds four in a row, and this
    // interface has "reserved11" between "nextEdit" and "onEditorDataChanged". The count is six
    // for the three properties, then "setSelectedObject" as 7, "endEdit" to "nextEdit" as 8 to 10,
    // then 11. The handlers carry the signal keys as signatures; declareObjectEditor passes the
    // same keys when it connects them, so the two places must change together.
    bundle.interface<O>(O::kInterfaceId, E::kInterfaceId)
        .property<&O::getEditorInfo, &O::setEditorInfo>("EditorInfo", {"_info"})
        .property<&O::getPopupInfo, &O::setPopupInfo>("PopupInfo", {"_info"})
        .property<&O::getPopupStyle, &O::setPopupStyle>("PopupStyle", {"_style"})
        .procedure<&O::setSelectedObject>("setSelectedObject")
        .procedure<&O::endEdit>("endEdit")
        .procedure<&O::cancelEdit>("cancelEdit")
        .procedure<&O::nextEdit>("nextEdit")
        .procedure<&O::objectEditorReserved>("reserved11")
        .procedure<&O::onEditorDataChanged>("onEditorDataChanged")
        .procedure<&O::onEditorPaint>("onEditorPaint", gui::kPaintEventSignal.key)
        .procedure<&O::onEditorMouseReleaseEvent>("onEditorMouseReleaseEvent",
                                                  gui::kMouseReleaseSignal.key)
        .procedure<&O::onEditorKeyReleaseEvent>("onEditorKeyReleaseEvent",
                                                gui::kKeyReleaseSignal.key)
        .procedure<&O::onEditorHideEvent>("onEditorHideEvent", gui::kHideEventSignal.key)
        .procedure<&O::onEditorTimeEvent>("onEditorTimeEvent", gui::kTimerEventSignal.key)
        .procedure<&O::onPopupPaint>("onPopupPaint", gui::kPaintEventSignal.key)
        .procedure<&O::onPopupResizeEvent>("onPopupResizeEvent", gui::kResizeEventSignal.key)
        .unnamedPositions(5);
    using Of = IObjectFilter;
    // Its line edit's handlers stand before the text editor's group, the rest after it.
    bundle.interface<Of>(Of::kInterfaceId, T::kInterfaceId)
        .procedure<&Of::onEndEdit>("onEndEdit")
        .procedure<&Of::onCancelEdit>("onCancelEdit")
        .procedure<&Of::onNextEdit>("onNextEdit")
        .procedure<&Of::onDataChanged>("onDataChanged")
        .procedure<&Of::onHasFocus>("onHasFocus")
        .leadingBefore(T::kInterfaceId)
        .procedure<&Of::selectAll>("selectAll")
        .procedure<&Of::setAttributeType>("setAttributeType");

    using Fo = gui::IFormator;
    // The names are the plain places in the interface: "setAttribute" is 1, "format" is 3 between
    // "reserved2" and "reserved4", and the chain ends with 9.
    bundle.foreignInterface<Fo>(Fo::kInterfaceId)
        .procedure<&Fo::setAttribute>("setAttribute")
        .procedure<&Fo::reserved2>("reserved2")
        .procedure<&Fo::format>("format")
        .procedure<&Fo::reserved4>("reserved4")
        .procedure<&Fo::reserved5>("reserved5")
        .procedure<&Fo::reserved6>("reserved6")
        .procedure<&Fo::reserved7>("reserved7")
        .procedure<&Fo::reserved8>("reserved8")
        .procedure<&Fo::reserved9>("reserved9");
    using Va = gui::IValidator;
    bundle.foreignInterface<Va>(Va::kInterfaceId)
        .procedure<&Va::setAttribute>("setAttribute")
        .procedure<&Va::reserved2>("reserved2")
        .procedure<&Va::reserved3>("reserved3")
        .procedure<&Va::format>("format")
        .procedure<&Va::toInt>("toInt")
        .procedure<&Va::toUInt>("toUInt")
        .procedure<&Va::reserved7>("reserved7")
        .procedure<&Va::reserved8>("reserved8")
        .procedure<&Va::toDouble>("toDouble")
        .procedure<&Va::reserved10>("reserved10");
}

// IDBGridView builds on the grid's data model, and the document, form, tree, repeat, chart and
// table views build on IDBGridView, so this order must stay. IPropertyView builds on the data
// model directly and therefore lists its own name, widget, refresh and sizing procedures.
void declareViewInterfaces(BundleBuilder& bundle) {
    using D = grid::IDataModel;
    // Many names differ from the methods behind them: gridRecord is "getRoot", rowObject is "row",
    // fillRender is "prepareRender", isRowEnabled is "isRowBased", cellText is "cellToolTip".
    // Search for the string as well as the method when looking for callers.
    bundle.foreignInterface<D>(D::kInterfaceId)
        .procedure<&D::gridRecord>("getRoot")
        .procedure<&D::rowCount>("rowCount")
        .procedure<&D::rowObject>("row")
        .procedure<&D::childObject>("childRow")
        .procedure<&D::objectInfo>("rowTemplate")
        .procedure<&D::objectTemplate>("rowTemplateName")
        .procedure<&D::childCount>("childCount")
        .procedure<&D::fillRender>("prepareRender")
        .procedure<&D::canEdit>("isEditable")
        .procedure<&D::commitEditor>("commitEdit")
        .procedure<&D::loadEditor>("prepareEditor")
        .procedure<&D::isRowEnabled>("isRowBased")
        .procedure<&D::editorChanged>("editorChanged")
        .procedure<&D::activateCell>("cellAction")
        .procedure<&D::cellContextMenu>("cellContextMenu")
        .procedure<&D::currentChanged>("cellSelect")
        .procedure<&D::cellText>("cellToolTip")
        .procedure<&D::isModelReady>("isReady");
    using V = IDBGridView;
    // A property may bundle several values under one name: "Geometry" has one getter and one
    // setter for left, top, width and height, listed in that order. "ViewDefine" and
    // "ViewDefineURL" are separate properties, so a change to one pair of accessors leaves the
    // declaration of the other alone.
    bundle.interface<V>(V::kInterfaceId, D::kInterfaceId)
        .property<&V::getDataset, &V::setDataset>("Dataset", {"_dataset"})
        .property<&V::getName, &V::setName>("Name", {"_name"})
        .property<&V::getUIDefine, &V::setUIDefine>("ViewDefine", {"_viewDefine"})
        .property<&V::getUIDefineURL, &V::setUIDefineURL>("ViewDefineURL", {"_viewDefineURL"})
        .property<&V::getGeometry, &V::setGeometry>("Geometry",
                                                    {"_left", "_top", "_width", "_height"})
        .property<&V::getEnabled, &V::setEnabled>("Enabled", {"_enabled"})
        .procedure<&V::setUIView>("setUIView")
        .procedure<&V::createWidget>("createWidget")
        .procedure<&V::refresh>("refresh")
        .procedure<&V::refreshRow>("refreshRow")
        .procedure<&V::selectRow>("selectRow")
        .procedure<&V::setColumnWidth>("setColumnWidth")
        .procedure<&V::setRowHeight>("setRowHeight")
        .procedure<&V::setColumnWidths>("setColumnWidths")
        .procedure<&V::onListDataReset>("onListDataReset")
        .procedure<&V::forwardToExtend>("forwardToExtend")
        .procedure<&V::editorParameters>("editorParameters")
        .procedure<&V::cellParameters>("cellParameters")
        .procedure<&V::validateCurrent>("validateCurrent")
        .procedure<&V::renderImage>("renderImage")
        .procedure<&V::renderDevice>("renderDevice")
        .procedure<&V::loadViewDefine>("loadViewDefine");
    // The parent id for the view interfaces below. Although the variable has the name of the
    // namespace, `grid::` would still find the namespace, because a name before `::` is looked up
    // among namespaces and types and not among variables.
    const char* const grid = IDBGridView::kInterfaceId;
    // "Binding" can be read but not set, so it has a null setter. The two positions after it exist
    // without names.
    bundle.interface<IDocView>(IDocView::kInterfaceId, grid)
        .property<&IDocView::getBinding, nullptr>("Binding", {"binding"})
        .unnamedPositions(2);
    // The form views' "setDataset" binds without arguments; it hides the Dataset setter's
    // procedure (the property stays settable by name). Their "loadUI" is the view's
    // `loadViewDefine` and shares its entry.
    bundle.interface<IFormView>(IFormView::kInterfaceId, grid)
        .procedure<&IFormView::bindDataset>("setDataset")
        .procedure<&IDBGridView::loadViewDefine>("loadUI")
        .procedure<&IFormView::onObjectSelect>("onObjectSelect", "#B #B !O");
    // Repeats the form view's names with its own bindDataset and onObjectSelect. Since
    // IGridFormView has the view interface as its parent and not IFormView, nothing is taken over
    // from the declaration above.
    bundle.interface<IGridFormView>(IGridFormView::kInterfaceId, grid)
        .procedure<&IGridFormView::bindDataset>("setDataset")
        .procedure<&IDBGridView::loadViewDefine>("loadUI")
        .procedure<&IGridFormView::onObjectSelect>("onObjectSelect", "#B #B !O");
    // Has "loadDefine" where the form views have "loadUI", so code that loads views by name must
    // know which kind it holds.
    bundle.interface<ITreeView>(ITreeView::kInterfaceId, grid)
        .procedure<&ITreeView::loadDefine>("loadDefine")
        .procedure<&ITreeView::onObjectSelect>("onObjectSelect", "#B #B !O")
        .procedure<&ITreeView::rebuild>("rebuild");
    // "loadUI" is the repeat view's own method here, not the shared loadViewDefine that stands
    // behind the same name in the form views.
    bundle.interface<IRepeatView>(IRepeatView::kInterfaceId, grid)
        .procedure<&IRepeatView::loadUI>("loadUI")
        .procedure<&IRepeatView::onObjectSelect>("onObjectSelect", "#B #B !O");
    bundle.interface<IChartView>(IChartView::kInterfaceId, grid)
        .property<&IChartView::getTitle, &IChartView::setTitle>("Title", {"title"})
        .unnamedPositions(2);
    // Binding is published as "bindDataset", the method's own name. Unlike in the form views, the
    // name "setDataset" therefore keeps reaching the setter of the "Dataset" property.
    bundle.interface<ITableView>(ITableView::kInterfaceId, grid)
        .procedure<&ITableView::bindDataset>("bindDataset")
        .procedure<&ITableView::onObjectSelect>("onObjectSelect", "#B #B !O");
    using Pv = IPropertyView;
    // "PropertyDefine" can be set but not read, and its setter takes two values, the design
    // definition first. What the view shows comes in through setObject or setObjectValues, which
    // are procedures and not properties.
    bundle.interface<Pv>(Pv::kInterfaceId, D::kInterfaceId)
        .property<&Pv::getName, &Pv::setName>("Name", {"_name"})
        .property<nullptr, &Pv::setPropertyDefine>("PropertyDefine",
                                                   {"_designPropertyDefine", "_propertyDefine"})
        .procedure<&Pv::setObject>("setObject")
        .procedure<&Pv::setObjectValues>("setObjectValues")
        .procedure<&Pv::createWidget>("createWidget")
        .procedure<&Pv::refresh>("refresh")
        .procedure<&Pv::refreshRow>("refreshRow")
        .procedure<&Pv::setDefaultColumnWidth>("setDefaultColumnWidth")
        .procedure<&Pv::setRowHeight>("setRowHeight")
        .procedure<&Pv::setColumnWidths>("setColumnWidths")
        .procedure<&Pv::editorParameters>("editorParameters")
        .procedure<&Pv::cellParameters>("cellParameters");

    using S = IDBViewSet;
    // A view set's three steps by name. Its class also announces the object-node selection, with
    // the signature that the onObjectSelect procedures of the views above carry.
    bundle.interface<S>(S::kInterfaceId)
        .procedure<&S::loadUI>("loadUI")
        .procedure<&S::bindViews>("bindViews")
        .procedure<&S::selectObjectNode>("selectObjectNode");
    using U = IUIView;
    // elementKind, findComponent and the register procedures are published under their method
    // names, so here a rename in C++ has to be matched by a decision about the string: the string
    // is what callers by name depend on.
    bundle.interface<U>(U::kInterfaceId)
        .property<&U::getName, &U::setName>("Name", {"_name"})
        .procedure<&U::create>("create")
        .procedure<&U::loadUIDefine>("loadUIDefine")
        .procedure<&U::businessObjectList>("businessObjectList")
        .procedure<&U::elementKind>("elementKind")
        .procedure<&U::findComponent>("findComponent")
        .procedure<&U::registerComponent>("registerComponent")
        .procedure<&U::viewCount>("viewCount")
        .procedure<&U::dataViews>("dataViews")
        .procedure<&U::viewWidget>("viewWidget")
        .procedure<&U::appendNewObject>("appendNewObject")
        .procedure<&U::formView>("formView")
        .procedure<&U::registerById>("registerById");
    using Cv = ICustomView;
    // setParentComponent is published as "setParent". IDBNavigator names this interface as its
    // parent and so has to follow it.
    bundle.interface<Cv>(Cv::kInterfaceId)
        .procedure<&Cv::setParentComponent>("setParent")
        .procedure<&Cv::createWidget>("createWidget");
    using N = IDBNavigator;
    // The visibility properties share the value name "_visiable"; what tells them apart is the
    // property name. Names are compared as text, so their spelling belongs to the interface, and
    // changing "QueryVisiable" would cut off whoever asks for it. The signatures of onObjectSelect
    // and onViewRowSelect appear again in declareNavigator, where the signals are connected, and
    // must agree with it.
    bundle.interface<N>(N::kInterfaceId, Cv::kInterfaceId)
        .property<&N::getDataset, &N::setDataset>("Dataset", {"_dataset"})
        .property<&N::getGeometry, &N::setGeometry>("Geometry",
                                                    {"_left", "_top", "_width", "_height"})
        .property<&N::getEnabled, &N::setEnabled>("Enabled", {"_enabled"})
        .property<&N::getQueryDialogModule, &N::setQueryDialogModule>("QueryDialogModule",
                                                                      {"_moduleID"})
        .property<&N::getQueryVisiable, &N::setQueryVisiable>("QueryVisiable", {"_visiable"})
        .property<&N::getInsertVisiable, &N::setInsertVisiable>("InsertVisiable", {"_visiable"})
        .property<&N::getDeleteVisiable, &N::setDeleteVisiable>("DeleteVisiable", {"_visiable"})
        .property<&N::getSaveVisiable, &N::setSaveVisiable>("SaveVisiable", {"_visiable"})
        .property<&N::getCancelVisiable, &N::setCancelVisiable>("CancelVisiable", {"_visiable"})
        .procedure<&N::setUIView>("setUIView")
        .procedure<&N::renderImage>("renderImage")
        .procedure<&N::renderDevice>("renderDevice")
        .procedure<&N::onBusinessObjectListChanged>("onBusinessObjectListChanged")
        .procedure<&N::onBusinessObjectListRootChanged>("onBusinessObjectListRootChanged")
        .procedure<&N::onObjectSelect>("onObjectSelect", "#B #B !O")
        .procedure<&N::onViewRowSelect>("onViewRowSelect", "#B !0 #B");
    using Os = IObjectSelector;
    // The reserved numbers run from 11 to 18, "placeView" stands at 19 and "reserved20" follows.
    // They keep their places by being declared, so a reserved line is not free to be removed. The
    // two row handlers close the chain.
    bundle.interface<Os>(Os::kInterfaceId)
        .procedure<&Os::getView>("getView")
        .procedure<&Os::setFilterAttribute>("setFilterAttribute")
        .procedure<&Os::setFilterValue>("setFilterValue")
        .procedure<&Os::locateObject>("locateObject")
        .procedure<&Os::moveNext>("moveNext")
        .procedure<&Os::movePrevious>("movePrevious")
        .procedure<&Os::reserved11>("reserved11")
        .procedure<&Os::reserved12>("reserved12")
        .procedure<&Os::reserved13>("reserved13")
        .procedure<&Os::reserved14>("reserved14")
        .procedure<&Os::reserved15>("reserved15")
        .procedure<&Os::reserved16>("reserved16")
        .procedure<&Os::reserved17>("reserved17")
        .procedure<&Os::reserved18>("reserved18")
        .procedure<&Os::placeView>("placeView")
        .procedure<&Os::reserved20>("reserved20")
        .procedure<&Os::onRowSelected>("onRowSelected")
        .procedure<&Os::onRowChosen>("onRowChosen");
    // No members are published by name for this interface or the next. Declaring them still gives
    // their ids a meaning for the slots that ask for them: "UiViewExtend" in declareUIView and
    // "ViewExtend" in viewBuilder.
    bundle.interface<IUIViewExtend>(IUIViewExtend::kInterfaceId);
    bundle.interface<IDBGridViewExtend>(IDBGridViewExtend::kInterfaceId);
}

// A part of declareModelInterfaces in a function of its own because of its length. It is called
// from the middle of that function, which keeps the list between its log and its extension.
void declareListInterface(BundleBuilder& bundle) {
    using B = IBusinessObjectList;
    // "Count", "Cursor", "Loaded", "Primarykey", "IsMainDataset" and "Statue" have a null setter:
    // a caller by name can read them but has to change the list through its procedures. "Sorter"
    // carries two values, the direction before the fields. "loadURL" begins with a small letter,
    // unlike its neighbours, and must be asked for that way.
    bundle.interface<B>(B::kInterfaceId)
        .property<&B::getID, &B::setID>("ID", {"_id"})
        .property<&B::getListType, &B::setListType>("ListType", {"_listType"})
        .property<&B::getDataType, &B::setDataType>("DataType", {"_dataType"})
        .property<&B::getReadOnly, &B::setReadOnly>("ReadOnly", {"_readOnly"})
        .property<&B::getCount, nullptr>("Count", {"_count"})
        .property<&B::getCursor, nullptr>("Cursor", {"_cursor"})
        .property<&B::getLoaded, nullptr>("Loaded", {"_loaded"})
        .property<&B::getIsLazy, &B::setIsLazy>("IsLazy", {"_isLazy"})
        .property<&B::getLoadURL, &B::setLoadURL>("loadURL", {"_loadURL"})
        .property<&B::getPageSize, &B::setPageSize>("PageSize", {"_pageSize"})
        .property<&B::getSorter, &B::setSorter>("Sorter", {"ascend", "fields"})
        .property<&B::getFilter, &B::setFilter>("Filter", {"filterCondition"})
        .property<&B::getMetaClassName, &B::setMetaClassName>("MetaClassName", {"_metaClassName"})
        .property<&B::getReferenceName, &B::setReferenceName>("ReferenceName", {"_referenceName"})
        .property<&B::getReferencePath, &B::setReferencePath>("ReferencePath", {"_referencePath"})
        .property<&B::getPCRelationDefineURL, &B::setPCRelationDefineURL>("PCRelationDefineURL",
                                                                          {"_pcRelationDefineURL"})
        .property<&B::getQueryDialogModule, &B::setQueryDialogModule>("QueryDialogModule",
                                                                      {"_moduleID"})
        .property<&B::getMetaDefine, &B::setMetaDefine>("MetaDefine", {"_metaDefine"})
        .property<&B::getPrimarykey, nullptr>("Primarykey", {"_primarykey"})
        .property<&B::getIsMainDataset, nullptr>("IsMainDataset", {"_isMainDataset"})
        .property<&B::getStatue, nullptr>("Statue", {"_statue"})
        .procedure<&B::init>("init")
        .procedure<&B::load>("load")
        .procedure<&B::createExtend>("createExtend")
        .procedure<&B::setDataSetDefine>("setDataSetDefine")
        .procedure<&B::setRelationDefine>("setRelationDefine")
        .procedure<&B::getTreeItems>("getTreeItems")
        .procedure<&B::getDataSetClassName>("getDataSetClassName")
        .procedure<&B::getCurrentObject>("getCurrentObject")
        .procedure<&B::getObject>("getObject")
        .procedure<&B::getObjectByGuid>("getObjectByGuid")
        .procedure<&B::findOwnerObject>("findOwnerObject")
        .procedure<&B::appendObject>("appendObject")
        .procedure<&B::deleteObject>("deleteObject")
        .procedure<&B::logModifiedObject>("logModifiedObject")
        .procedure<&B::insertObject>("insertObject")
        .procedure<&B::updateObject>("updateObject")
        .procedure<&B::moveTo>("moveTo")
        .procedure<&B::selectInChildList>("selectInChildList")
        .procedure<&B::removeObject>("removeObject")
        .procedure<&B::selectTreeObject>("selectTreeObject")
        .procedure<&B::getSelectedTreeObject>("getSelectedTreeObject")
        .procedure<&B::getObjects>("getObjects")
        .procedure<&B::updateViews>("updateViews")
        .procedure<&B::updateViewsExcept>("updateViewsExcept")
        .procedure<&B::updateAllViews>("updateAllViews")
        .procedure<&B::refreshViews>("refreshViews")
        .procedure<&B::rebuildIndex>("rebuildIndex")
        .procedure<&B::deleteObjectRecord>("deleteObjectRecord")
        .procedure<&B::replaceObject>("replaceObject")
        .procedure<&B::modifyAttribute>("modifyAttribute")
        .procedure<&B::modifyReference>("modifyReference")
        .procedure<&B::isModified>("isModified")
        .procedure<&B::cancel>("cancel")
        .procedure<&B::emitRootChanged>("emitRootChanged")
        .procedure<&B::emitChanged>("emitChanged")
        .procedure<&B::updateActions>("updateActions")
        .procedure<&B::setCurrentNode>("setCurrentNode")
        .procedure<&B::clear>("clear")
        .procedure<&B::getCurrentNode>("getCurrentNode")
        .procedure<&B::moveToObject>("moveToObject")
        .procedure<&B::disableViewRefresh>("disableViewRefresh")
        .procedure<&B::enableViewRefresh>("enableViewRefresh")
        .procedure<&B::buildGuidMap>("buildGuidMap")
        .procedure<&B::buildTreeMap>("buildTreeMap")
        .procedure<&B::getTreeChild>("getTreeChild")
        .procedure<&B::getTreeNodeInfo>("getTreeNodeInfo")
        .procedure<&B::loadMetaDefine>("loadMetaDefine")
        .procedure<&B::reserved65>("reserved65")
        .procedure<&B::emitViewRowSelect>("emitViewRowSelect")
        .procedure<&B::emitViewRowAction>("emitViewRowAction")
        .procedure<&B::emitViewRowContextMenu>("emitViewRowContextMenu")
        .procedure<&B::moveNext>("moveNext")
        .procedure<&B::movePrevious>("movePrevious")
        .procedure<&B::locateObject>("locateObject")
        .procedure<&B::getAction>("getAction")
        .procedure<&B::notifyModified>("notifyModified")
        .procedure<&B::getChanges>("getChanges")
        .procedure<&B::getChildLists>("getChildLists")
        .procedure<&B::findLogEntry>("findLogEntry")
        .procedure<&B::reserved74>("reserved74")
        .procedure<&B::setRights>("setRights")
        .procedure<&B::firstRight>("firstRight")
        .procedure<&B::addRight>("addRight")
        .procedure<&B::deleteRight>("deleteRight")
        .procedure<&B::modifyRight>("modifyRight")
        .procedure<&B::onQueryAction>("onQueryAction")
        .procedure<&B::onAddAction>("onAddAction")
        .procedure<&B::onCopyAddAction>("onCopyAddAction")
        .procedure<&B::onInsertAction>("onInsertAction")
        .procedure<&B::onDeleteAction>("onDeleteAction")
        .procedure<&B::onSaveAction>("onSaveAction")
        .procedure<&B::onCancelAction>("onCancelAction")
        .procedure<&B::onCleareAction>("onCleareAction")
        .procedure<&B::onFirstAction>("onFirstAction")
        .procedure<&B::onLastAction>("onLastAction")
        .procedure<&B::onPreviouseAction>("onPreviouseAction")
        .procedure<&B::onNextAction>("onNextAction")
        .procedure<&B::onFirstPageAction>("onFirstPageAction")
        .procedure<&B::onLastPageAction>("onLastPageAction")
        .procedure<&B::onPreviousPageAction>("onPreviousPageAction")
        .procedure<&B::onNextPageAction>("onNextPageAction")
        .procedure<&B::onUndoAction>("onUndoAction")
        .procedure<&B::onRedoAction>("onRedoAction")
        .procedure<&B::onSaveSuccess>("onSaveSuccess")
        .procedure<&B::onSaveError>("onSaveError");
}

// Declares the data side: contexts, workbook reading, the lists with their log and manager, and
// the metadata. Views declared earlier refer to these interfaces from their class slots, and those
// are not set up until declareBundle reaches the class table.
void declareModelInterfaces(BundleBuilder& bundle) {
    using C = IContextManager;
    // Three independent contexts, each with a getter and a setter, followed by three positions
    // without names.
    bundle.interface<C>(C::kInterfaceId)
        .property<&C::getLocalContext, &C::setLocalContext>("LocalContext", {"_localContext"})
        .property<&C::getClientContext, &C::setClientContext>("ClientContext", {"_clientContext"})
        .property<&C::getGlobalContext, &C::setGlobalContext>("GlobalContext", {"_globalContext"})
        .unnamedPositions(3);
    bundle.interface<IExcel>(IExcel::kInterfaceId)
        .procedure<&IExcel::readWorkbook>("readWorkbook")
        .procedure<&IExcel::readSheet>("readSheet")
        .procedure<&IExcel::closeWorkbook>("closeWorkbook");
    using Lg = IBusinessObjectListLog;
    // One procedure for each kind of change, then "revert", "clear" and "isModified" to work on
    // what was logged. In this interface "reserved1" and "reserved2" number the reserved
    // procedures themselves and not their places, since six procedures stand before them.
    bundle.interface<Lg>(Lg::kInterfaceId)
        .procedure<&Lg::logDeleteObject>("logDeleteObject")
        .procedure<&Lg::logNewObject>("logNewObject")
        .procedure<&Lg::logModifyAttribute>("logModifyAttribute")
        .procedure<&Lg::logModifyReference>("logModifyReference")
        .procedure<&Lg::logModifyObject>("logModifyObject")
        .procedure<&Lg::revert>("revert")
        .procedure<&Lg::reserved1>("reserved1")
        .procedure<&Lg::reserved2>("reserved2")
        .procedure<&Lg::clear>("clear")
        .procedure<&Lg::isModified>("isModified")
        .procedure<&Lg::attach>("attach")
        .procedure<&Lg::writeLog>("writeLog")
        .procedure<&Lg::findEntry>("findEntry");
    declareListInterface(bundle);
    bundle.interface<IBusinessObjectListExtend>(IBusinessObjectListExtend::kInterfaceId);
    using L = IBusinessObjectListManager;
    // The signature of "getDataProvider" is put together at run time from a prefix and the
    // feature's id, so it follows the constant if that changes. The first operand has to be a
    // std::string, because two character pointers cannot be added. The remaining procedures are
    // declared without a signature argument.
    bundle.interface<L>(L::kInterfaceId)
        .property<&L::getDatasetDefineURL, &L::setDatasetDefineURL>("DatasetDefineURL",
                                                                    {"_datasetDefineURL"})
        .procedure<&L::getDataProvider>("getDataProvider",
                                        std::string(")ZC") + feature::kDataProvider)
        .procedure<&L::setDatasetDefine>("setDatasetDefine")
        .procedure<&L::setUIView>("setUIView")
        .procedure<&L::loadAll>("loadAll")
        .procedure<&L::registerList>("registerList")
        .procedure<&L::findList>("findList")
        .procedure<&L::hasList>("hasList")
        .procedure<&L::updateListViews>("updateListViews")
        .procedure<&L::getData>("getData")
        .procedure<&L::getMainList>("getMainList")
        .procedure<&L::onComponentInit>("onComponentInit")
        .unnamedPositions(1);
    bundle.interface<IRemoteDataProvider>(IRemoteDataProvider::kInterfaceId);
    using B = IBusinessObjectMeta;
    // "MetaDefineData" can be set but not read back by name; its contents are reached through
    // getPersistentAttributes, getReferences and the find procedures.
    bundle.interface<B>(B::kInterfaceId)
        .property<nullptr, &B::setMetaDefineData>("MetaDefineData", {"_metaDefineData"})
        .property<&B::getName, &B::setName>("Name", {"_name"})
        .property<&B::getTable, &B::setTable>("Table", {"_table"})
        .property<&B::getPrimarykey, &B::setPrimarykey>("Primarykey", {"_primarykey"})
        .procedure<&B::getPersistentAttributes>("getPersistentAttributes")
        .procedure<&B::getReferences>("getReferences")
        .procedure<&B::extendMetaDefine>("extendMetaDefine")
        .procedure<&B::findAttribute>("findAttribute")
        .procedure<&B::findReference>("findReference")
        .procedure<&B::getMemberKind>("getMemberKind");
    using P = ILocalDataProvider;
    // The getter and setter of "DataURL" are places 1 and 2, "request" is 3 and "getData" is 4,
    // which gives "reserved5" its number.
    bundle.interface<P>(P::kInterfaceId)
        .property<&P::getDataURL, &P::setDataURL>("DataURL", {"_dataurl"})
        .procedure<&P::request>("request")
        .procedure<&P::getData>("getData")
        .procedure<&P::reserved5>("reserved5");
    using Y = IStyleManager;
    // onComponentInit is published here and in other model interfaces under the same name. The
    // style manager's class also announces the signal kComponentInitSignal, which is declared
    // apart from this procedure.
    bundle.interface<Y>(Y::kInterfaceId)
        .property<&Y::getStyleDefine, &Y::setStyleDefine>("StyleDefine", {"_styleDefine"})
        .procedure<&Y::loadStyles>("loadStyles")
        .procedure<&Y::onComponentInit>("onComponentInit");
    using M = IMVCStateMachineControl;
    // Four of the five procedures are notifications by name: initialisation, start, stop and a
    // changed state. The managers it works with are not parameters here but slots, set up in
    // declareStateMachineControl.
    bundle.interface<M>(M::kInterfaceId)
        .procedure<&M::onComponentInit>("onComponentInit")
        .procedure<&M::getData>("getData")
        .procedure<&M::onComponentStart>("onComponentStart")
        .procedure<&M::onComponentStop>("onComponentStop")
        .procedure<&M::onStateChanged>("onStateChanged");
    using I = IEnumItemInfo;
    // "Value" is a variant, so its getter and setter are declared one by one with written
    // signatures in place of a value name. The two strings differ in their first character alone,
    // ")" for the getter and "#" for the setter, which makes them easy to swap by mistake.
    bundle.interface<I>(I::kInterfaceId)
        .property<&I::getLabel, &I::setLabel>("Label", {"_label"})
        .getter<&I::getValue>("Value", ")ZBkiv.data.Variant")
        .setter<&I::setValue>("Value", "#ZBkiv.data.Variant")
        .property<&I::getIsDefault, &I::setIsDefault>("IsDefault", {"_isDefault"})
        .procedure<&I::init>("init");
    using F = IReferenceInfo;
    // A reference's column is called "Column" with a capital here, while the attribute's is
    // "column". Code that walks both kinds by name has to use the right one for each.
    bundle.interface<F>(F::kInterfaceId)
        .property<&F::getName, &F::setName>("Name", {"_name"})
        .property<&F::getReferenceType, &F::setReferenceType>("ReferenceType", {"_referenceType"})
        .property<&F::getLabel, &F::setLabel>("Label", {"_label"})
        .property<&F::getToolTips, &F::setToolTips>("ToolTips", {"_toolTips"})
        .property<&F::getDocURL, &F::setDocURL>("DocURL", {"_docURL"})
        .property<&F::getIsContainer, &F::setIsContainer>("IsContainer", {"_isContainer"})
        .property<&F::getColumn, &F::setColumn>("Column", {"_column"})
        .property<&F::getValueObject, &F::setValueObject>("ValueObject", {"_valueObject"})
        .property<&F::getRequired, &F::setRequired>("Required", {"_required"})
        .procedure<&F::init>("init");
    using A = IAttributeInfo;
    // "column", "length", "query" and "temp" are written small and the other properties with a
    // capital; the names have to be used exactly so. "DefaultValue" and "SecondValue" hold
    // variants and are therefore split into a getter and a setter with written signatures, like
    // the enumeration item's value.
    bundle.interface<A>(A::kInterfaceId)
        .property<&A::getName, &A::setName>("Name", {"_name"})
        .property<&A::getDataType, &A::setDataType>("DataType", {"_dataType"})
        .property<&A::getDBDataType, &A::setDBDataType>("DBDataType", {"_dbdataType"})
        .property<&A::getVariantDataType, &A::setVariantDataType>("VariantDataType",
                                                                  {"_variantDataType"})
        .property<&A::getLabel, &A::setLabel>("Label", {"_label"})
        .property<&A::getToolTips, &A::setToolTips>("ToolTips", {"_toolTips"})
        .property<&A::getSymbol, &A::setSymbol>("Symbol", {"_symbol"})
        .property<&A::getUnit, &A::setUnit>("Unit", {"_unit"})
        .property<&A::getDocURL, &A::setDocURL>("DocURL", {"_docURL"})
        .getter<&A::getDefaultValue>("DefaultValue", ")ZBkiv.data.Variant")
        .setter<&A::setDefaultValue>("DefaultValue", "#ZBkiv.data.Variant")
        .getter<&A::getSecondValue>("SecondValue", ")ZBkiv.data.Variant")
        .setter<&A::setSecondValue>("SecondValue", "#ZBkiv.data.Variant")
        .property<&A::getConstrains, &A::setConstrains>("Constrains", {"_constrains"})
        .property<&A::getRequired, &A::setRequired>("Required", {"_required"})
        .property<&A::getColumn, &A::setColumn>("column", {"_column"})
        .property<&A::getLength, &A::setLength>("length", {"_length"})
        .property<&A::getQuery, &A::setQuery>("query", {"_query"})
        .property<&A::getTemp, &A::setTemp>("temp", {"_temp"})
        .procedure<&A::init>("init")
        .procedure<&A::writeDefaultValue>("writeDefaultValue");
    using E = IEnumMeta;
    // Two write-only ways to supply the definition, "MetaDefineData" and "ComponentEnumDefine".
    // What came of them is read through getItems, the find by label and getDefineRecord; of the
    // properties, "Name" alone has a getter.
    bundle.interface<E>(E::kInterfaceId)
        .property<nullptr, &E::setMetaDefineData>("MetaDefineData", {"_metaDefineData"})
        .property<nullptr, &E::setComponentEnumDefine>("ComponentEnumDefine",
                                                       {"_componentEnumDefine"})
        .property<&E::getName, &E::setName>("Name", {"_name"})
        .procedure<&E::getItems>("getItems")
        .procedure<&E::findItemByLabel>("findItemByLabel")
        .procedure<&E::getDefaultValue>("getDefaultValue")
        .procedure<&E::getDefineRecord>("getDefineRecord")
        .procedure<&E::getValueKind>("getValueKind");
    using G = IMetaManager;
    // The values behind "EntityDefine" and "MetaDefine" are named as ids, and loading is a
    // separate pair of procedures. The grid view and form view procedures run in parallel, with
    // get, find, get by class and install for each, so a change to one family usually has a
    // counterpart in the other.
    bundle.interface<G>(G::kInterfaceId)
        .property<&G::getEntityDefine, &G::setEntityDefine>("EntityDefine", {"_entityDefineID"})
        .property<&G::getMetaDefine, &G::setMetaDefine>("MetaDefine", {"_metaDefineID"})
        .procedure<&G::loadEntityDefine>("loadEntityDefine")
        .procedure<&G::loadMetaDefine>("loadMetaDefine")
        .procedure<&G::hasEnumMeta>("hasEnumMeta")
        .procedure<&G::getEnumMeta>("getEnumMeta")
        .procedure<&G::hasBusinessObjectMeta>("hasBusinessObjectMeta")
        .procedure<&G::addMetaDefine>("addMetaDefine")
        .procedure<&G::getBusinessObjectMeta>("getBusinessObjectMeta")
        .procedure<&G::getMemberType>("getMemberType")
        .procedure<&G::getAttributeInfoByPath>("getAttributeInfoByPath")
        .procedure<&G::getReferenceInfoByPath>("getReferenceInfoByPath")
        .procedure<&G::getGridViewDefine>("getGridViewDefine")
        .procedure<&G::findGridViewDefine>("findGridViewDefine")
        .procedure<&G::getGridViewDefineOfClass>("getGridViewDefineOfClass")
        .procedure<&G::installGridViewDefines>("installGridViewDefines")
        .procedure<&G::getFormViewDefine>("getFormViewDefine")
        .procedure<&G::findFormViewDefine>("findFormViewDefine")
        .procedure<&G::getFormViewDefineOfClass>("getFormViewDefineOfClass")
        .procedure<&G::installFormViewDefines>("installFormViewDefines")
        .procedure<&G::getTypeInfo>("getTypeInfo")
        .procedure<&G::initObjectRecord>("initObjectRecord")
        .procedure<&G::onComponentInit>("onComponentInit");
}

// For classes that need no plugs, slots or signals. With both template arguments given it is an
// ordinary function of a bundle and an id, which lets kClasses store its address; one instance
// comes into being for each pair of types named there.
template <class Impl, class Interface>
void plainClass(BundleBuilder& bundle, const char* id) {
    bundle.component<Impl>(id).template implements<Interface>();
}

// An editor's plugs and its "EditorEventHandler" slot.
template <class Impl, class Interface>
kit::ClassBuilder<Impl> editorBuilder(BundleBuilder& bundle, const char* id) {
    // The shared part of an editor class, returned unfinished so that the object editor can add
    // its signal slots and the object filter its two component slots.
    auto editor = bundle.component<Impl>(id);
    // The word "template" is needed because the type of `editor` depends on Impl. Plugs accept any
    // "kiv.IComponent", while the slot is tied to the grid's event handler feature.
    editor.template implements<Interface>()
        .plug("helper", componentType("kiv.IComponent"))
        .plug("widget", componentType("kiv.IComponent"))
        .plug("validator", componentType("kiv.IComponent"))
        .plugSlot("EditorEventHandler", featureType(grid::feature::kEditorEventHandler), true);
    return editor;
}

template <class Impl, class Interface>
void editorClass(BundleBuilder& bundle, const char* id) {
    // Drops the builder. The class table holds functions that return void, and a pointer to
    // editorBuilder, which returns a builder, would not convert to that type.
    editorBuilder<Impl, Interface>(bundle, id);
}

template <class Impl, class Interface>
kit::ClassBuilder<Impl> viewBuilder(BundleBuilder& bundle, const char* id) {
    // The shared part of a view class. viewClass uses it as it is, declareTableView adds one
    // signal, and loadedViewClass adds what a view set needs. A slot added here therefore reaches
    // the document, form, grid form, tree, repeat, chart and table views together.
    auto view = bundle.component<Impl>(id);
    view.template implements<Interface>()
        .plugSlot("BusinessObjectListManager",
                  componentType(IBusinessObjectListManager::kInterfaceId), true)
        .plugSlot("BusinessObjectList", componentType(IBusinessObjectList::kInterfaceId), true)
        .plugSlot("MetaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("StyleManager", componentType(IStyleManager::kInterfaceId), true)
        .plugSlot("ViewExtend", componentType(IDBGridViewExtend::kInterfaceId), true);
    // The four plugs differ in name alone and share the general component type, so a new one of
    // that kind is one more word in this list. The property view keeps a shorter list of its own
    // without "designUiComponent".
    for (const char* plug : {"viewModel", "resource", "dbFactory", "designUiComponent"}) {
        view.plug(plug, componentType("kiv.IComponent"));
    }
    return view;
}

template <class Impl, class Interface>
void viewClass(BundleBuilder& bundle, const char* id) {
    // A void wrapper for the class table, as editorClass is for editors.
    viewBuilder<Impl, Interface>(bundle, id);
}

// The table view announces that its definition was applied.
void declareTableView(BundleBuilder& bundle, const char* id) {
    viewBuilder<TableViewImpl, ITableView>(bundle, id).signal(kComponentInitSignal, "");
}

// A view a view set loads: it offers "kiv.mvc.feature.DBView", hears the set's object-node
// selection and announces its initialisation and its checked data.
template <class Impl, class Interface>
void loadedViewClass(BundleBuilder& bundle, const char* id) {
    // Interface must have a member onObjectSelect, or this does not compile; a document or chart
    // view could not be declared this way. The feature is the one that the "dbviewSet" slot in
    // declareViewSet accepts. The signature written for the slot must equal the one declareViewSet
    // gives the signal, "#B #B !O".
    viewBuilder<Impl, Interface>(bundle, id)
        .feature(feature::kDBView)
        .signal(kComponentInitSignal, "")
        .signal(kViewDataChangedSignal, "!7")
        .template signalSlot<&Interface::onObjectSelect>("onObjectSelect", kObjectNodeSelectSignal,
                                                         "#B #B !O");
}

// The object editor hears its editor widget's and popup window's signals.
void declareObjectEditor(BundleBuilder& bundle, const char* id) {
    using O = IObjectEditor;
    using namespace gui;
    // The editor widget and the popup both send the paint signal, so it has two slots,
    // onEditorPaint and onPopupPaint, which keep the sources apart. Id and key come from the same
    // constant in each pair, so they cannot drift from each other. No "template" is needed here,
    // as the types are fixed.
    editorBuilder<ObjectEditorImpl, O>(bundle, id)
        .signalSlot<&O::onEditorPaint>("onEditorPaint", kPaintEventSignal.id, kPaintEventSignal.key)
        .signalSlot<&O::onEditorMouseReleaseEvent>("onEditorMouseReleaseEvent",
                                                   kMouseReleaseSignal.id, kMouseReleaseSignal.key)
        .signalSlot<&O::onEditorKeyReleaseEvent>("onEditorKeyReleaseEvent", kKeyReleaseSignal.id,
                                                 kKeyReleaseSignal.key)
        .signalSlot<&O::onEditorHideEvent>("onEditorHideEvent", kHideEventSignal.id,
                                           kHideEventSignal.key)
        .signalSlot<&O::onEditorTimeEvent>("onEditorTimeEvent", kTimerEventSignal.id,
                                           kTimerEventSignal.key)
        .signalSlot<&O::onPopupPaint>("onPopupPaint", kPaintEventSignal.id, kPaintEventSignal.key)
        .signalSlot<&O::onPopupResizeEvent>("onPopupResizeEvent", kResizeEventSignal.id,
                                            kResizeEventSignal.key);
}

void declareObjectFilter(BundleBuilder& bundle, const char* id) {
    // The filter is tied to its editor by interface, but to its selector by feature, so another
    // class can take the selector's place if it offers that feature.
    editorBuilder<ObjectFilterImpl, IObjectFilter>(bundle, id)
        .plugSlot("_objectEditor", componentType(IObjectEditor::kInterfaceId), true)
        .plugSlot("_objectSelector", featureType(feature::kObjectSelector), true);
}

void declareStyleManager(BundleBuilder& bundle, const char* id) {
    // Styles arrive through the "StyleTable" plug, which takes any component; a user of the styles
    // refers to this class by the id of IStyleManager.
    bundle.component<StyleManagerImpl>(id)
        .implements<IStyleManager>()
        .signal(kComponentInitSignal, "")
        .plug("StyleTable", componentType("kiv.IComponent"));
}

void declareList(BundleBuilder& bundle, const char* id) {
    auto list = bundle.component<BusinessObjectListImpl>(id);
    // "ParentList" and "ChildList" both take the list interface itself, so lists can be linked
    // into a tree of master and detail. "GridView" is the way back from the data to the views that
    // show it, matching the "BusinessObjectList" slot of a view.
    list.implements<IBusinessObjectList>()
        .plugSlot("BusinessObjectListManager",
                  componentType(IBusinessObjectListManager::kInterfaceId), true)
        .plugSlot("MetaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("ParentList", componentType(IBusinessObjectList::kInterfaceId), true)
        .plugSlot("ChildList", componentType(IBusinessObjectList::kInterfaceId), false)
        .plugSlot("GridView", componentType(IDBGridView::kInterfaceId), false)
        .plugSlot("BusinessObjectListExtend",
                  componentType(IBusinessObjectListExtend::kInterfaceId), true);
    // Three of these names, "BusinessObjectListExtend", "ParentList" and
    // "BusinessObjectListManager", are also slots above. Plugs and slots are declared by different
    // calls and the same name may stand in both; the slot names a specific interface, the plug
    // just a component.
    for (const char* plug : {"BusinessObjectMeta", "BusinessObjectListExtend", "ParentList",
                             "Logger", "BusinessObjectListManager"}) {
        list.plug(plug, componentType("kiv.IComponent"));
    }
    // Walks the table that declareBundle also uses for the bundle's own signals, so a signal added
    // to kListSignals appears in both places with one signature.
    for (const ListSignal& signal : kListSignals) list.signal(signal.id, signal.signature);
}

void declareViewSet(BundleBuilder& bundle, const char* id) {
    // The views plug in by the feature kDBView, which loadedViewClass offers, so the set is not
    // bound to one view interface. A chosen object node goes out as a signal, and the loaded views
    // and the navigator have slots for it.
    bundle.component<DBViewSetImpl>(id)
        .implements<IDBViewSet>()
        .plugSlot("dbviewSet", featureType(feature::kDBView), false)
        .plugSlot("datasetManager", componentType(IBusinessObjectListManager::kInterfaceId), true)
        .plugSlot("MetaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("StyleManager", componentType(IStyleManager::kInterfaceId), true)
        .signal(kObjectNodeSelectSignal, "#B #B !O");
}

void declareListManager(BundleBuilder& bundle, const char* id) {
    // The manager announces the object-node selection under the same id and signature as the view
    // set, so a listener connected to that signal can serve either sender. "dataProvider" is both
    // a plug and a slot; the slot asks for the feature whose services "getData" and "request" are
    // declared in declareBundle.
    bundle.component<BusinessObjectListManagerImpl>(id)
        .implements<IBusinessObjectListManager>()
        .signal(kComponentInitSignal, "")
        .signal(kObjectNodeSelectSignal, "#B #B !O")
        .plug("dataProvider", componentType("kiv.IComponent"))
        .plugSlot("metaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("dataProvider", featureType(feature::kDataProvider), true);
}

void declareMeta(BundleBuilder& bundle, const char* id) {
    // A class's metadata can be extended from outside: attributes and references are added as
    // components of the IAttributeInfo and IReferenceInfo interfaces, next to those in its own
    // definition.
    bundle.component<BusinessObjectMetaImpl>(id)
        .implements<IBusinessObjectMeta>()
        .plugSlot("_metaManagerExtend", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("_attributeExtends", componentType(IAttributeInfo::kInterfaceId), false)
        .plugSlot("_referenceExtends", componentType(IReferenceInfo::kInterfaceId), false);
}

void declareEnumMeta(BundleBuilder& bundle, const char* id) {
    // The enumeration needs the metadata manager and nothing else; compare the business object's
    // metadata, which also takes extensions.
    bundle.component<EnumMetaImpl>(id).implements<IEnumMeta>().plugSlot(
        "_metaManager", componentType(IMetaManager::kInterfaceId), true);
}

void declareStateMachineControl(BundleBuilder& bundle, const char* id) {
    // The slot "dbviewSet" asks for the feature of a whole view set, kDBViewSet. The slot of the
    // same name in declareViewSet asks for kDBView, a single view. The name alone does not tell
    // what fits.
    bundle.component<MVCStateMachineControlImpl>(id)
        .implements<IMVCStateMachineControl>()
        .signal(kComponentInitSignal, "")
        .plugSlot("styleManager", componentType(IStyleManager::kInterfaceId), true)
        .plugSlot("metaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("datasetManager", componentType(IBusinessObjectListManager::kInterfaceId), true)
        .plugSlot("dbviewSet", featureType(feature::kDBViewSet), true);
}

void declareUIView(BundleBuilder& bundle, const char* id) {
    auto view = bundle.component<UIViewImpl>(id);
    // These slots and the plugs below have names that differ in the case of the first letter, such
    // as "MetaManager" and "metaManager". They are separate entries: the slot is typed by
    // interface, the plug takes any component.
    view.implements<IUIView>()
        .plugSlot("MetaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("ContextManager", componentType(IContextManager::kInterfaceId), true)
        .plugSlot("StyleManager", componentType(IStyleManager::kInterfaceId), true)
        .plugSlot("UiViewExtend", componentType(IUIViewExtend::kInterfaceId), true);
    // "businessObjectListManager", "widget", "focusUnit" and "resource" are plugs with no slot
    // beside them; the other four names have a slot counterpart above.
    for (const char* plug :
         {"metaManager", "contextManager", "styleManager", "businessObjectListManager", "widget",
          "focusUnit", "resource", "uiViewExtend"}) {
        view.plug(plug, componentType("kiv.IComponent"));
    }
}

void declareNavigator(BundleBuilder& bundle, const char* id) {
    // The navigator follows the data by four signals: two from the list about its contents and its
    // root, the object-node selection, and the row selected in a view. The method given to
    // signalSlot must accept what the written signature describes, and the signature must equal
    // the one the sender declares. The list itself is in the slot "_dataSet", next to the manager
    // that knows the others.
    bundle.component<DBNavigatorImpl>(id)
        .implements<IDBNavigator>()
        .plug("widget", componentType("kiv.IComponent"))
        .plug("designUiComponent", componentType("kiv.IComponent"))
        .signalSlot<&IDBNavigator::onBusinessObjectListChanged>("onBusinessObjectListChanged",
                                                                kListChangedSignal, "!7")
        .signalSlot<&IDBNavigator::onBusinessObjectListRootChanged>(
            "onBusinessObjectListRootChanged", kListRootChangedSignal, "!7")
        .signalSlot<&IDBNavigator::onObjectSelect>("onObjectSelect", kObjectNodeSelectSignal,
                                                   "#B #B !O")
        .signalSlot<&IDBNavigator::onViewRowSelect>("onViewRowSelect", kViewRowSelectSignal,
                                                    "#B !0 #B")
        .plugSlot("BusinessObjectListManager",
                  componentType(IBusinessObjectListManager::kInterfaceId), true)
        .plugSlot("_dataSet", componentType(IBusinessObjectList::kInterfaceId), true)
        .plugSlot("MetaManager", componentType(IMetaManager::kInterfaceId), true)
        .plugSlot("StyleManager", componentType(IStyleManager::kInterfaceId), true);
}

void declarePropertyView(BundleBuilder& bundle, const char* id) {
    auto view = bundle.component<PropertyViewImpl>(id);
    // Has no slots for a list or its manager, unlike the database views. It reaches the component
    // it shows through the feature kComponentPropertyView, whose services "requestSetProperty" and
    // "requestChangeKeyword" carry the edits back.
    view.implements<IPropertyView>().plugSlot("ComponentView",
                                              featureType(feature::kComponentPropertyView), true);
    // The same kind of plugs as in viewBuilder, less "designUiComponent".
    for (const char* plug : {"viewModel", "resource", "dbFactory"}) {
        view.plug(plug, componentType("kiv.IComponent"));
    }
}

void declareObjectList(BundleBuilder& bundle, const char* id) {
    // The list, the object editor and the filter refer to one another: this class has slots for
    // the editor and the filter, and the filter has one for the editor and one for a selector.
    // None of them has to exist before the others are declared, as the slots hold ids and not
    // objects.
    bundle.component<ObjectListImpl>(id)
        .implements<IObjectSelector>()
        .plug("widget", componentType("kiv.IComponent"))
        .plugSlot("BusinessObjectList", componentType(IBusinessObjectList::kInterfaceId), true)
        .plugSlot("_objectEditor", componentType(IObjectEditor::kInterfaceId), true)
        .plugSlot("_objectFilter", componentType(IObjectFilter::kInterfaceId), true);
}

void declareMetaManager(BundleBuilder& bundle, const char* id) {
    // The other classes ask for this one by the id of IMetaManager. Its own input is the
    // "DBFactory" plug, written with a capital "DB", while the views call theirs "dbFactory".
    bundle.component<MetaManagerImpl>(id)
        .implements<IMetaManager>()
        .signal(kComponentInitSignal, "")
        .plug("DBFactory", componentType("kiv.IComponent"));
}

using ClassDeclaration = void (*)(BundleBuilder& bundle, const char* id);

// One class of the factory table: its id and the function that declares it.
struct ClassRow {
    // Handed to `declare` as its second argument, so one template function can serve many rows
    // without knowing their ids.
    const char* id;
    ClassDeclaration declare;
};

// The position of a row is its index in the factory table, and the numbers at the right repeat it
// for the reader; nothing in the code compares them. A row put in the middle would move the later
// classes, so order is part of the contract. The business object list log takes two lines but is
// one row, 6, and the enumeration combo box editor, which has no number beside it, is row 18.
const ClassRow kClasses[] = {
    {"kiv.mvc.MultiLineRender", &plainClass<MultiLineRenderImpl, grid::IRender>},   // 0
    {"kiv.mvc.ContextManager", &plainClass<ContextManagerImpl, IContextManager>},   // 1
    {"kiv.mvc.Excel", &plainClass<ExcelImpl, IExcel>},                              // 2
    {"kiv.mvc.DocView", &viewClass<DocViewImpl, IDocView>},                         // 3
    {"kiv.mvc.IntegerFormator", &plainClass<IntegerFormatorImpl, gui::IFormator>},  // 4
    {"kiv.mvc.FormView", &loadedViewClass<FormViewImpl, IFormView>},                // 5
    {kBusinessObjectListLogClass,
     &plainClass<BusinessObjectListLogImpl, IBusinessObjectListLog>},                       // 6
    {"kiv.mvc.RichTextRender", &plainClass<RichTextRenderImpl, grid::IRender>},             // 7
    {kBusinessObjectListClass, &declareList},                                               // 8
    {kUIViewClass, &declareUIView},                                                         // 9
    {"kiv.mvc.GridFormView", &loadedViewClass<GridFormViewImpl, IGridFormView>},            // 10
    {"kiv.mvc.DBViewSet", &declareViewSet},                                                 // 11
    {kBusinessObjectListManagerClass, &declareListManager},                                 // 12
    {"kiv.mvc.BusinessObjectMeta", &declareMeta},                                           // 13
    {"kiv.mvc.LocalDataProvider", &plainClass<LocalDataProviderImpl, ILocalDataProvider>},  // 14
    {"kiv.mvc.ImageEditor", &editorClass<ImageEditorImpl, IFileEditor>},                    // 15
    {"kiv.mvc.DoubleValidator", &plainClass<DoubleValidatorImpl, gui::IValidator>},         // 16
    {"kiv.mvc.EnumRender", &plainClass<EnumRenderImpl, grid::IRender>},                     // 17
    {"kiv.mvc.EnumComboBoxEditor", &editorClass<EnumComboBoxEditorImpl, IEnumComboBoxEditor>},
    {kStyleManagerClass, &declareStyleManager},                                          // 19
    {"kiv.mvc.BoolRender", &plainClass<BoolRenderImpl, IBoolRender>},                    // 20
    {"kiv.mvc.TreeView", &viewClass<TreeViewImpl, ITreeView>},                           // 21
    {"kiv.mvc.IntegerValidator", &plainClass<IntegerValidatorImpl, gui::IValidator>},    // 22
    {"kiv.mvc.DateFormator", &plainClass<DateFormatorImpl, gui::IFormator>},             // 23
    {"kiv.mvc.DoubleFormator", &plainClass<DoubleFormatorImpl, gui::IFormator>},         // 24
    {kStateMachineControlClass, &declareStateMachineControl},                            // 25
    {"kiv.mvc.StringFormator", &plainClass<StringFormatorImpl, gui::IFormator>},         // 26
    {"kiv.mvc.RepeatView", &loadedViewClass<RepeatViewImpl, IRepeatView>},               // 27
    {"kiv.mvc.EnumItemInfo", &plainClass<EnumItemInfoImpl, IEnumItemInfo>},              // 28
    {"kiv.mvc.ObjectFilter", &declareObjectFilter},                                      // 29
    {"kiv.mvc.StringValidator", &plainClass<StringValidatorImpl, gui::IValidator>},      // 30
    {"kiv.mvc.ChartView", &viewClass<ChartViewImpl, IChartView>},                        // 31
    {"kiv.mvc.MultiLineEditor", &editorClass<MultiLineEditorImpl, IMultiLineEditor>},    // 32
    {"kiv.mvc.DateEditor", &editorClass<DateEditorImpl, IDateEditor>},                   // 33
    {"kiv.mvc.PropertyView", &declarePropertyView},                                      // 34
    {"kiv.mvc.ReferenceInfo", &plainClass<ReferenceInfoImpl, IReferenceInfo>},           // 35
    {"kiv.mvc.CustomEditorRender", &plainClass<CustomEditorRenderImpl, grid::IRender>},  // 36
    {"kiv.mvc.DateRender", &plainClass<DateRenderImpl, grid::IRender>},                  // 37
    {"kiv.mvc.TableView", &declareTableView},                                            // 38
    {"kiv.mvc.AttributeInfo", &plainClass<AttributeInfoImpl, IAttributeInfo>},           // 39
    {"kiv.mvc.EnumEditor", &editorClass<EnumEditorImpl, IEnumEditor>},                   // 40
    {"kiv.mvc.ObjectEditor", &declareObjectEditor},                                      // 41
    {"kiv.mvc.LineEditorRender", &plainClass<LineEditorRenderImpl, grid::IRender>},      // 42
    {"kiv.mvc.RichTextEditor", &editorClass<RichTextEditorImpl, IRichTextEditor>},       // 43
    {"kiv.mvc.BoolEditor", &editorClass<BoolEditorImpl, IBoolEditor>},                   // 44
    {"kiv.mvc.EnumMeta", &declareEnumMeta},                                              // 45
    {"kiv.mvc.DBNavigator", &declareNavigator},                                          // 46
    {"kiv.mvc.ObjectList", &declareObjectList},                                          // 47
    {"kiv.mvc.EnumComboBoxRender", &plainClass<EnumComboBoxRenderImpl, grid::IRender>},  // 48
    {kMetaManagerClass, &declareMetaManager},                                            // 49
};

void declareBundle(BundleBuilder& bundle) {
    // Called first, before the thread gate is passed on below and before anything is declared. The
    // gate is the function onGuiThread itself, not its result, so the question is asked anew at
    // each use.
    claimGuiThread();
    bundle.name(kBundleName);
    bundle.threadGate(&onGuiThread);
    // Ids that belong to the grid and to the gui, unlike the interfaces, features and signals
    // declared further down under this bundle's own constants. The event handler feature is what
    // editorBuilder's slot asks for, and the six event signals are those the object editor listens
    // to; a further signal there would need its id here as well.
    bundle.known({grid::feature::kEditorEventHandler, "kiv.gui.IWidget", "kiv.gui.KeyEvent",
                  "kiv.gui.MouseEvent", gui::kPaintEventSignal.id, gui::kMouseReleaseSignal.id,
                  gui::kKeyReleaseSignal.id, gui::kHideEventSignal.id, gui::kTimerEventSignal.id,
                  gui::kResizeEventSignal.id});
    // What a data provider serves: the data to show, and requests it answers through the
    // receiver's "onDataRequest".
    bundle.feature(feature::kDataProvider)
        .service("getData", ")O")
        .service("request", "!ZEkiv.IComponent !l #x");
    // Features without services: offering one marks a component as fit for a slot, and the slot's
    // user works with it by other means. The features that answer calls are declared one by one
    // with their services.
    for (const char* id : {feature::kDBView, feature::kQueryModule, feature::kObjectSelector}) {
        bundle.feature(id);
    }
    // What a property view's shown component answers: the edits the view asks for.
    bundle.feature(feature::kComponentPropertyView)
        .service("requestSetProperty", "#B #x")
        .service("requestChangeKeyword", "#B #B");
    // A view set is what loads its views' UI.
    bundle.feature(feature::kDBViewSet).service("loadUI", "");
    // The radio buttons of the enumeration editor and render when the host has none.
    bundle.image("radio_checked", L"images/radio_checked.png");
    bundle.image("radio_unchecked", L"images/radio_unchecked.png");
    // The navigator's buttons: "kiv.mvc.icon.<name>".
    for (const char* name : {"query", "new", "delete", "save", "cancel"}) {
        // Widens the name letter by letter from its start to its end, which suits the plain ASCII
        // names of this list. For "query", strlen gives 5, the five letters are copied, and the
        // file is images/navigator_query.png. A new button needs a word in the list and an image
        // of the matching name.
        bundle.icon(name,
                    L"images/navigator_" + std::wstring(name, name + std::strlen(name)) + L".png");
    }
    bundle.signal(kComponentInitSignal, "");
    bundle.signal(kViewDataChangedSignal, "!7");
    // Makes the list's signals known to the bundle with the same table and signatures that
    // declareList uses for the class. They are declared before the class table is run.
    for (const ListSignal& signal : kListSignals) bundle.signal(signal.id, signal.signature);
    // The three interface groups come before the classes, because a class row refers to its
    // interface through implements and to others through their ids in slots.
    declareCellInterfaces(bundle);
    declareViewInterfaces(bundle);
    declareModelInterfaces(bundle);
    // Runs the rows from first to last, so classes are declared in table order and their index
    // follows from it. Each row's function gets its own id back as an argument.
    for (const ClassRow& row : kClasses) row.declare(bundle, row.id);
}

}  // namespace

}  // namespace kiv::mvc

// Stands outside the namespaces, so the function has to be named in full. declareBundle is in an
// unnamed namespace inside kiv::mvc and can still be reached by that path within this translation
// unit.
KIV_BUNDLE(kiv::mvc::declareBundle)
