// The test bundle kiv.grid3test: stand-ins of the data sets' data view and DB view, a spy of
// what a DB view calls on its registered components (viewdoubles.h) and a pop-up editor module
// double (popupdouble.h) and probes of the grid, record view, sheet and print interfaces on
// their shared rows (gridprobes.h, sheetprobe.h, printprobe.h), among others.

#include "completiondouble.h"
#include "filtermoduledouble.h"
#include "gridprobes.h"
#include "kiv.grid3/view/gridrows.h"
#include "kiv.grid3/view/printrows.h"
#include "kiv.grid3/view/sheetrows.h"
#include "kiv/kit/entry.h"
#include "popupdouble.h"
#include "printprobe.h"
#include "renderdevicedouble.h"
#include "sheetcontextdouble.h"
#include "sheetprobe.h"
#include "viewdoubles.h"

namespace grid3test {

namespace {

// Fills the bundle description in order: the bundle's name, the foreign names it refers to, the
// grid, record view, sheet and print interfaces with their rows, and then one component entry for
// each double, spy and probe. A procedure entry binds a member function to the quoted name it is
// called by, so renaming the C++ method changes nothing for callers by name, while changing the
// quoted name does.
void declareDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.grid3test");
    // The known lists gather the interface, feature and signal names the entries below refer to,
    // whether given to interface, feature, signal or signalSlot or embedded in a signature. A new
    // entry that brings in another foreign name belongs here too, or the lists stop being
    // complete.
    bundle.known({"kiv.IComponent", "kiv.mvc3.IDataView", "kiv.mvc3.IDBView",
                  "kiv.mvc3.feature.DBComponent", "kiv.grid3.feature.PopupEdit",
                  "kiv.common.feature.Module", "kiv.grid3.signal.popupedit.valuechanged",
                  "kiv.grid3.signal.popupedit.requestclose",
                  "kiv.mvc3.signal.dataview.RequestExitEdit",
                  "kiv.mvc3.signal.dataview.AfterSelect", "kiv.grid3.signal.field.clicked",
                  "kiv.grid3.signal.field.contextmenu", "kiv.gui.feature.AutoComplete",
                  "kiv.grid3.signal.edit.requestAutoComplete", "kiv.grid3.feature.FilterEdit",
                  "kiv.grid3.feature.GroupByDialog", "kiv.grid3.signal.grid.contextmenu"});
    // kiv.gui.IWidget and kiv.common.feature.Action are used only inside signatures, those of
    // onResized and onActionExec in the spy's entry, so searching for a component that declares
    // them finds none.
    bundle.known({"kiv.gui.IWidget", "kiv.gui.signal.widget.resizeEvent",
                  "kiv.grid3.feature.SheetContext", "kiv.common.feature.signal.action.exec",
                  "kiv.common.feature.Action"});
    // These are the signals behind the spy's slots onGridAction, onGridFold and onRequestMove.
    bundle.known({"kiv.grid3.signal.grid.action", "kiv.grid3.signal.grid.fold",
                  "kiv.grid3.signal.grid.requestMove"});
    // These five are the interfaces that get their rows through foreignInterface below, where
    // their ids come from the kInterfaceId constants instead of quoted text.
    bundle.known({"kiv.grid3.IGridBase", "kiv.grid3.IGrid", "kiv.grid3.IRecordView",
                  "kiv.grid3.ISheet", "kiv.grid3.IPrint"});
    namespace g = kiv::grid3;
    // The base goes first because IGrid and IRecordView both pass IGridBase::kInterfaceId as their
    // second id. Keep this statement ahead of those two.
    g::declareGridBaseRows(bundle.foreignInterface<g::IGridBase>(g::IGridBase::kInterfaceId));
    // The second id ties IGrid to the base just declared. ISheet and IPrint further down pass only
    // their own id, as they do not rest on IGridBase.
    g::declareGridRows(
        bundle.foreignInterface<g::IGrid>(g::IGrid::kInterfaceId, g::IGridBase::kInterfaceId));
    g::declareRecordViewRows(bundle.foreignInterface<g::IRecordView>(g::IRecordView::kInterfaceId,
                                                                     g::IGridBase::kInterfaceId));
    // The grid operations are not listed here: they come with implements, which takes the C++
    // interface type whose rows were declared above. Only journal belongs to the probe itself and
    // so needs its own procedure entry.
    bundle.component<GridProbe>("kiv.grid3test.GridProbe")
        .implements<g::IGrid>()
        .procedure<&GridProbe::journal>("journal", "+B");
    // Built like the GridProbe entry, on IRecordView. Both probes share the base operations
    // through GridBaseProbe, so a journal line for a base operation has the same operation name in
    // either one.
    bundle.component<RecordViewProbe>("kiv.grid3test.RecordViewProbe")
        .implements<g::IRecordView>()
        .procedure<&RecordViewProbe::journal>("journal", "+B");
    // As with the grid interfaces, the rows are declared before the probe that implements them.
    g::declareSheetRows(bundle.foreignInterface<g::ISheet>(g::ISheet::kInterfaceId));
    bundle.component<SheetProbe>("kiv.grid3test.SheetProbe")
        .implements<g::ISheet>()
        .procedure<&SheetProbe::journal>("journal", "+B");
    g::declarePrintRows(bundle.foreignInterface<g::IPrint>(g::IPrint::kInterfaceId));
    bundle.component<PrintProbe>("kiv.grid3test.PrintProbe")
        .implements<g::IPrint>()
        .procedure<&PrintProbe::journal>("journal", "+B");
    // The interface is given by its quoted name here, not through implements, so each procedure to
    // be called by name has its own entry. The module doubles reach this component by its C++ type
    // instead: FilterModuleDouble::noteInView casts to DBViewDouble and hands it text, so the
    // journal read here can also hold lines that came from a dialog module.
    bundle.component<DBViewDouble>("kiv.grid3test.DBView")
        .interface("kiv.mvc3.IDBView")
        .procedure<&DBViewDouble::journal>("journal", "+B")
        .procedure<&DBViewDouble::refuseEditing>("refuseEditing", "!7")
        .procedure<&DBViewDouble::turnReadOnly>("turnReadOnly", "!7")
        .procedure<&DBViewDouble::refuseExitEdit>("refuseExitEdit", "!7")
        .procedure<&DBViewDouble::throwDuringExitEdit>("throwDuringExitEdit", "!7")
        .procedure<&DBViewDouble::pumpDuringExitEdit>("pumpDuringExitEdit", "!7")
        .procedure<&DBViewDouble::registeredCount>("registeredCount", ")l")
        .procedure<&DBViewDouble::setColumns>("setColumns", "*C")
        .procedure<&DBViewDouble::notifyCursorChange>("notifyCursorChange", "")
        .procedure<&DBViewDouble::notifyValid>("notifyValid", "")
        .procedure<&DBViewDouble::notifyRedraw>("notifyRedraw", "")
        .procedure<&DBViewDouble::notifyRegen>("notifyRegen", "")
        .procedure<&DBViewDouble::notifyInvalid>("notifyInvalid", "")
        .procedure<&DBViewDouble::supportsGroupBy>("supportsGroupBy", "")
        .procedure<&DBViewDouble::offerGroupBy>("offerGroupBy", "!7")
        .procedure<&DBViewDouble::applySort>("applySort", "")
        .procedure<&DBViewDouble::addGroupField>("addGroupField", "#C !7")
        .procedure<&DBViewDouble::groupFieldCount>("groupFieldCount", ")l")
        .procedure<&DBViewDouble::groupField>("groupField", "!l )C )7");
    // Declares no feature, so the entry offers just the kiv.IComponent interface and these two
    // procedures.
    bundle.component<RenderDeviceDouble>("kiv.grid3test.RenderDevice")
        .interface("kiv.IComponent")
        .procedure<&RenderDeviceDouble::journal>("journal", "+B")
        .procedure<&RenderDeviceDouble::addImage>("addImage", "#C !l");
    // Declares the feature alone, with no procedure and no journal, so a test cannot read calls
    // back from this component as it can from the probes.
    bundle.component<SheetContextDouble>("kiv.grid3test.SheetContext")
        .interface("kiv.IComponent")
        .feature("kiv.grid3.feature.SheetContext");
    // There is no journal procedure because the module keeps no journal: its lines go to the DB
    // view double plugged into it or, failing that, to its parent. setFields is given without a
    // signature text, unlike most procedures in this function.
    bundle.component<FilterModuleDouble>("kiv.grid3test.FilterModuleDouble")
        .interface("kiv.IComponent")
        .feature("kiv.grid3.feature.FilterEdit")
        .feature("kiv.common.feature.Module")
        .procedure<&FilterModuleDouble::setFields>("setFields");
    // The quoted name setFields leads to setGroupFields here, which takes keys, names and flags.
    // The inherited setFields with its two lists is not bound for this component. Because the C++
    // names differ, the derived class does not hide the inherited method, and the member pointer
    // names exactly one function.
    bundle.component<GroupByModuleDouble>("kiv.grid3test.GroupByModuleDouble")
        .interface("kiv.IComponent")
        .feature("kiv.grid3.feature.GroupByDialog")
        .feature("kiv.common.feature.Module")
        .procedure<&GroupByModuleDouble::activeModule>("activeModule", "")
        .procedure<&GroupByModuleDouble::runModule>("runModule", "")
        .procedure<&GroupByModuleDouble::setGroupFields>("setFields");
    // The signature of useDBView asks for kiv.IComponent, not the narrower kiv.mvc3.IDBView, so
    // the signature alone does not show that a DB view is meant.
    bundle.component<DataViewDouble>("kiv.grid3test.DataView")
        .interface("kiv.mvc3.IDataView")
        .procedure<&DataViewDouble::useDBView>("useDBView", "@ZEkiv.IComponent");
    // The entry mixes two kinds of members. Procedures are called by name, such as
    // onDataViewRedraw or the switches that set an answer in advance. Each signalSlot also names
    // the signal it belongs to and the signature of the arguments that signal brings, so a change
    // to a signal's arguments has to be followed both in the quoted signature and in the
    // parameters of the C++ method.
    bundle.component<DBComponentSpy>("kiv.grid3test.DBComponentSpy")
        .interface("kiv.IComponent")
        .feature("kiv.mvc3.feature.DBComponent")
        .procedure<&DBComponentSpy::journal>("journal", "+B")
        .procedure<&DBComponentSpy::onDataViewCursorChange>("onDataViewCursorChange", "#B")
        .procedure<&DBComponentSpy::onDataViewRedraw>("onDataViewRedraw", "")
        .procedure<&DBComponentSpy::onDataViewRegen>("onDataViewRegen", "")
        .procedure<&DBComponentSpy::onDataViewValid>("onDataViewValid", "")
        .procedure<&DBComponentSpy::onDataViewInvalid>("onDataViewInvalid", "")
        .procedure<&DBComponentSpy::endEdit>("endEdit", "")
        .procedure<&DBComponentSpy::cancelEdit>("cancelEdit", "")
        .procedure<&DBComponentSpy::answerExitEdit>("answerExitEdit", "!l")
        .procedure<&DBComponentSpy::pumpDuringExitEdit>("pumpDuringExitEdit", "!7")
        .signalSlot<&DBComponentSpy::onRequestExitEdit>(
            "onRequestExitEdit", "kiv.mvc3.signal.dataview.RequestExitEdit", "#B #C #x")
        .signalSlot<&DBComponentSpy::onFieldClicked>("onFieldClicked",
                                                     "kiv.grid3.signal.field.clicked", "!l !l #C")
        .signalSlot<&DBComponentSpy::onFieldContextMenu>(
            "onFieldContextMenu", "kiv.grid3.signal.field.contextmenu", "!l !l #C")
        .signalSlot<&DBComponentSpy::onGridAction>("onGridAction", "kiv.grid3.signal.grid.action",
                                                   "#B #C")
        .signalSlot<&DBComponentSpy::onGridFold>("onGridFold", "kiv.grid3.signal.grid.fold",
                                                 "#B !7")
        .signalSlot<&DBComponentSpy::onRequestMove>("onRequestMove",
                                                    "kiv.grid3.signal.grid.requestMove", "#B #B")
        .signalSlot<&DBComponentSpy::onAfterSelect>("onAfterSelect",
                                                    "kiv.mvc3.signal.dataview.AfterSelect", "#B #C")
        .procedure<&DBComponentSpy::answerContextMenu>("answerContextMenu", "!l")
        .procedure<&DBComponentSpy::readFoldedNode>("readFoldedNode", "#B")
        .signalSlot<&DBComponentSpy::onGridContextMenu>(
            "onGridContextMenu", "kiv.grid3.signal.grid.contextmenu", "#B #C !l !l")
        .signalSlot<&DBComponentSpy::onResized>("onResized", "kiv.gui.signal.widget.resizeEvent",
                                                "@ZEkiv.gui.IWidget !l !l")
        .signalSlot<&DBComponentSpy::onActionExec>("onActionExec",
                                                   "kiv.common.feature.signal.action.exec",
                                                   "~ZCkiv.common.feature.Action");
    // Each of the two signals has a procedure with the same signature that a test can call:
    // emitValueChanged goes with valuechanged, both without arguments, and emitRequestClose with
    // requestclose, both with the same single one. Change the signatures of such a pair together.
    bundle.component<PopupDouble>("kiv.grid3test.PopupDouble")
        .interface("kiv.IComponent")
        .feature("kiv.grid3.feature.PopupEdit")
        .feature("kiv.common.feature.Module")
        .procedure<&PopupDouble::journal>("journal", "+B")
        .procedure<&PopupDouble::setModal>("setModal", "!7")
        .procedure<&PopupDouble::setSceneless>("setSceneless", "!7")
        .procedure<&PopupDouble::answer>("answer", "#C #C")
        .procedure<&PopupDouble::emitValueChanged>("emitValueChanged", "")
        .procedure<&PopupDouble::emitRequestClose>("emitRequestClose", "!7")
        .procedure<&PopupDouble::getResize>("getResize", ")7 )7")
        .procedure<&PopupDouble::onInit>("onInit", "#B #C #x")
        .procedure<&PopupDouble::onGetValue>("onGetValue", ")B )x")
        .procedure<&PopupDouble::onTextFilter>("onTextFilter", "#C")
        .procedure<&PopupDouble::onEditorKeyPressed>("onEditorKeyPressed", "!l")
        .signal("kiv.grid3.signal.popupedit.valuechanged", "")
        .signal("kiv.grid3.signal.popupedit.requestclose", "!7");
    // The same signal is declared here twice, once as sent and once as received, which is what
    // lets the component be connected to itself. The signature is written out in both places and
    // must stay identical, or the sending side and the slot would describe different arguments.
    bundle.component<CompletionDouble>("kiv.grid3test.CompletionDouble")
        .interface("kiv.IComponent")
        .feature("kiv.gui.feature.AutoComplete")
        .procedure<&CompletionDouble::journal>("journal", "+B")
        .procedure<&CompletionDouble::offer>("offer", "*B")
        .procedure<&CompletionDouble::onInputChanged>("onInputChanged", "@ZEkiv.IComponent #C )x")
        .signal("kiv.grid3.signal.edit.requestAutoComplete",
                "#B #C )ZCkiv.gui.feature.AutoComplete")
        .signalSlot<&CompletionDouble::onRequestAutoComplete>(
            "onRequestAutoComplete", "kiv.grid3.signal.edit.requestAutoComplete",
            "#B #C )ZCkiv.gui.feature.AutoComplete");
}

}  // namespace

}  // namespace grid3test

// declareDoubles sits in an unnamed namespace, whose names are visible in the enclosing grid3test,
// so this qualified name finds it, but only within this source file. The macro therefore has to
// stay in the same file as the function.
KIV_BUNDLE(grid3test::declareDoubles)
