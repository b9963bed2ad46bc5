/*
 * Records each call made on a grid or record view interface instead of carrying it out. One class
 * template implements the operations of the common base for both interfaces, and two small classes
 * add what each interface has of its own. An operation passes its name and its arguments to note,
 * which writes them to the probe's journal and supplies the result to return. Nothing is stored
 * besides the journal, so no call influences the answer to a later one, and a test learns what
 * arrived by reading the journal afterwards.
 */
#pragma once
// The probes of kiv.grid3.IGrid and kiv.grid3.IRecordView (widgetprobe.h) over the one of their
// common base kiv.grid3.IGridBase, declared on the grid components' own rows.

#include "kiv.grid3/igrid.h"
#include "kiv.grid3/irecordview.h"
#include "sharedprobes.h"
#include "widgetprobe.h"

namespace grid3test {

template <class I>
class GridBaseProbe : public ViewPropertiesProbe<GridPropertiesProbe<WidgetProbe<I>>> {
public:
    using ViewPropertiesProbe<GridPropertiesProbe<WidgetProbe<I>>>::ViewPropertiesProbe;

    // kiv::grid3::IGridBase

    RESULT clickEdit(bool& a0) override { return this->note("clickEdit", a0); }
    // Setters and getters are not connected: after setSelectMode(2), a call of selectMode with a
    // variable holding 7 leaves it at 7, and the two calls pass 2 and 7 to the journal. This holds
    // for all the property pairs below.
    RESULT setClickEdit(bool a0) override { return this->note("setClickEdit", a0); }
    RESULT autoSizeHint(bool& a0) override { return this->note("autoSizeHint", a0); }
    RESULT setAutoSizeHint(bool a0) override { return this->note("setAutoSizeHint", a0); }
    RESULT horiRepeat(bool& a0) override { return this->note("horiRepeat", a0); }
    RESULT setHoriRepeat(bool a0) override { return this->note("setHoriRepeat", a0); }
    // In a getter the argument is an output, yet its incoming value is what gets noted. The caller
    // should therefore initialize the variable before the call, as the journal reads it.
    RESULT repeatCellSize(double& a0) override { return this->note("repeatCellSize", a0); }
    RESULT setRepeatCellSize(double a0) override { return this->note("setRepeatCellSize", a0); }
    RESULT formMode(bool& a0) override { return this->note("formMode", a0); }
    RESULT setFormMode(bool a0) override { return this->note("setFormMode", a0); }
    RESULT selectMode(int& a0) override { return this->note("selectMode", a0); }
    RESULT setSelectMode(int a0) override { return this->note("setSelectMode", a0); }
    RESULT supportHighlight(bool& a0) override { return this->note("supportHighlight", a0); }
    RESULT setSupportHighlight(bool a0) override { return this->note("setSupportHighlight", a0); }
    RESULT supportResize(bool& a0) override { return this->note("supportResize", a0); }
    RESULT setSupportResize(bool a0) override { return this->note("setSupportResize", a0); }
    RESULT highlightColor(unsigned int& a0) override { return this->note("highlightColor", a0); }
    RESULT setHighlightColor(unsigned int a0) override {
        return this->note("setHighlightColor", a0);
    }
    RESULT selectedColor(unsigned int& a0) override { return this->note("selectedColor", a0); }
    RESULT setSelectedColor(unsigned int a0) override { return this->note("setSelectedColor", a0); }
    // With two outputs both incoming values are noted, in parameter order, and both come back
    // unchanged.
    RESULT gridColor(std::string& a0, int& a1) override { return this->note("gridColor", a0, a1); }
    RESULT setGridColor(const std::string& a0, int a1) override {
        return this->note("setGridColor", a0, a1);
    }
    RESULT startGridLine(int& a0, int& a1) override { return this->note("startGridLine", a0, a1); }
    RESULT setStartGridLine(int a0, int a1) override {
        return this->note("setStartGridLine", a0, a1);
    }
    RESULT stretchLastHoriCell(bool& a0) override { return this->note("stretchLastHoriCell", a0); }
    RESULT setStretchLastHoriCell(bool a0) override {
        return this->note("setStretchLastHoriCell", a0);
    }
    RESULT allowDragRepeatAxis(bool& a0) override { return this->note("allowDragRepeatAxis", a0); }
    RESULT setAllowDragRepeatAxis(bool a0) override {
        return this->note("setAllowDragRepeatAxis", a0);
    }
    RESULT drawShadow(bool& a0) override { return this->note("drawShadow", a0); }
    RESULT setDrawShadow(bool a0) override { return this->note("setDrawShadow", a0); }
    // The second value is unsigned here and in the setter, while gridColor has a string and a
    // signed int. The types follow the interface, and override makes the compiler reject any that
    // differ from it.
    RESULT borderStyle(int& a0, unsigned int& a1) override {
        return this->note("borderStyle", a0, a1);
    }
    RESULT setBorderStyle(int a0, unsigned int a1) override {
        return this->note("setBorderStyle", a0, a1);
    }
    // Record properties follow the same pattern: the getter gets a record it may change but only
    // notes its content as it came, and the setter takes it as const.
    RESULT bindDefine(kiv::data::Record& a0) override { return this->note("bindDefine", a0); }
    RESULT setBindDefine(const kiv::data::Record& a0) override {
        return this->note("setBindDefine", a0);
    }
    RESULT autoResize(bool& a0) override { return this->note("autoResize", a0); }
    RESULT setAutoResize(bool a0) override { return this->note("setAutoResize", a0); }
    RESULT folderStyle(int& a0, std::string& a1) override {
        return this->note("folderStyle", a0, a1);
    }
    RESULT setFolderStyle(int a0, const std::string& a1) override {
        return this->note("setFolderStyle", a0, a1);
    }
    RESULT fieldCheckable(bool& a0) override { return this->note("fieldCheckable", a0); }
    RESULT setFieldCheckable(bool a0) override { return this->note("setFieldCheckable", a0); }
    RESULT autoHighLightSize(bool& a0) override { return this->note("autoHighLightSize", a0); }
    RESULT setAutoHighLightSize(bool a0) override { return this->note("setAutoHighLightSize", a0); }
    RESULT supportClearField(bool& a0) override { return this->note("supportClearField", a0); }
    RESULT setSupportClearField(bool a0) override { return this->note("setSupportClearField", a0); }
    RESULT headCellCount(int& a0) override { return this->note("headCellCount", a0); }
    RESULT setHeadCellCount(int a0) override { return this->note("setHeadCellCount", a0); }
    RESULT languageContextName(std::string& a0) override {
        return this->note("languageContextName", a0);
    }
    RESULT setLanguageContextName(const std::string& a0) override {
        return this->note("setLanguageContextName", a0);
    }
    RESULT autoEnterNextEditor(bool& a0) override { return this->note("autoEnterNextEditor", a0); }
    RESULT setAutoEnterNextEditor(bool a0) override {
        return this->note("setAutoEnterNextEditor", a0);
    }
    RESULT supportSaveStatus(bool& a0) override { return this->note("supportSaveStatus", a0); }
    RESULT setSupportSaveStatus(bool a0) override { return this->note("setSupportSaveStatus", a0); }
    // The plug operations answer with bool, so the result of note is dropped and true returned.
    // Installing succeeds for whatever pointer comes in, null included, and the pointer is noted
    // but not kept.
    bool installPopupMenuBlock(IComponent* a0) override {
        this->note("installPopupMenuBlock", a0);
        return true;
    }
    // Also true when nothing was installed before, as the probe does not remember an installed
    // block.
    bool uninstallPopupMenuBlock() override {
        this->note("uninstallPopupMenuBlock");
        return true;
    }
    // The arguments are noted in the order of the parameters, here an int, two floats and a bool.
    // Keep that order when editing, since the journal line carries the values by position.
    RESULT reservedQuad(int a0, float a1, float a2, bool a3) override {
        return this->note("reservedQuad", a0, a1, a2, a3);
    }
    // setSizes and sizes have near twins in loadSizes and saveSizes at the end of this class. Each
    // is noted under its own name, so a journal shows which of the pairs was used.
    RESULT setSizes(const kiv::data::Record& a0) override { return this->note("setSizes", a0); }
    RESULT sizes(kiv::data::Record& a0) override { return this->note("sizes", a0); }
    // All three records are non-const references and may be outputs by type; the probe notes all
    // of them and changes none.
    RESULT reservedRefTripleA(kiv::data::Record& a0, kiv::data::Record& a1,
                              kiv::data::Record& a2) override {
        return this->note("reservedRefTripleA", a0, a1, a2);
    }
    // There is no output parameter, so the only answer is the result of note, which is the same
    // for every key.
    RESULT testExpanded(const std::string& a0) override { return this->note("testExpanded", a0); }
    RESULT scrollToField(const std::string& a0) override { return this->note("scrollToField", a0); }
    RESULT scrollToCell(const std::string& a0, const std::string& a1) override {
        return this->note("scrollToCell", a0, a1);
    }
    RESULT reservedPair(int a0, int a1) override { return this->note("reservedPair", a0, a1); }
    RESULT reservedActionA() override { return this->note("reservedActionA"); }
    RESULT reservedActionB() override { return this->note("reservedActionB"); }
    RESULT relayout(bool a0) override { return this->note("relayout", a0); }
    RESULT reservedRefFlagA(kiv::data::Record& a0, bool a1) override {
        return this->note("reservedRefFlagA", a0, a1);
    }
    // The key and the flag are both noted, so calls with the same key but a different flag can be
    // told apart.
    RESULT setCursor(const std::string& a0, bool a1) override {
        return this->note("setCursor", a0, a1);
    }
    RESULT reservedRefFlagB(kiv::data::Record& a0, bool a1) override {
        return this->note("reservedRefFlagB", a0, a1);
    }
    RESULT reservedActionC() override { return this->note("reservedActionC"); }
    RESULT clearRecord() override { return this->note("clearRecord"); }
    RESULT reservedQuadInt(int a0, int a1, int a2, int a3) override {
        return this->note("reservedQuadInt", a0, a1, a2, a3);
    }
    RESULT reservedPairFlag(int a0, int a1, bool a2) override {
        return this->note("reservedPairFlag", a0, a1, a2);
    }
    // Nodes are addressed by key and levels by number, under separate operation names. No tree
    // exists behind these calls, so an unknown key or a negative level is noted like any other.
    RESULT expandNode(const std::string& a0) override { return this->note("expandNode", a0); }
    RESULT expandToLevel(int a0) override { return this->note("expandToLevel", a0); }
    RESULT collapseNode(const std::string& a0) override { return this->note("collapseNode", a0); }
    RESULT collapseToLevel(int a0) override { return this->note("collapseToLevel", a0); }
    RESULT reservedRefPair(kiv::data::Record& a0, kiv::data::Record& a1) override {
        return this->note("reservedRefPair", a0, a1);
    }
    RESULT checkedFields(kiv::data::Record& a0) override { return this->note("checkedFields", a0); }
    // The list is neither cleared nor filled: a caller that passes in two keys gets the same two
    // back.
    RESULT selectedKeys(std::vector<std::string>& a0) override {
        return this->note("selectedKeys", a0);
    }
    RESULT selectionRecord(kiv::data::Record& a0) override {
        return this->note("selectionRecord", a0);
    }
    RESULT setFieldCheckStates(const kiv::data::Record& a0) override {
        return this->note("setFieldCheckStates", a0);
    }
    RESULT fieldCheckStates(kiv::data::Record& a0) override {
        return this->note("fieldCheckStates", a0);
    }
    RESULT setCellStyle(int a0, const kiv::data::Record& a1) override {
        return this->note("setCellStyle", a0, a1);
    }
    RESULT clearValueStyles() override { return this->note("clearValueStyles"); }
    // The key is a narrow string and the value a wide one, so the journal has to accept both kinds
    // of text in a single call.
    RESULT setValueStyle(const std::string& a0, const std::wstring& a1, int a2) override {
        return this->note("setValueStyle", a0, a1, a2);
    }
    RESULT reloadTree() override { return this->note("reloadTree"); }
    RESULT showWaitText(const std::wstring& a0) override { return this->note("showWaitText", a0); }
    // Independent of showWaitText and endWait: after showWaitText the flag still comes back as the
    // caller set it.
    RESULT isWaiting(bool& a0) override { return this->note("isWaiting", a0); }
    RESULT endWait() override { return this->note("endWait"); }
    // The operations from here to repaint are each noted once and call none of the others, so a
    // line such as reload stands for a direct call from outside.
    RESULT refresh() override { return this->note("refresh"); }
    RESULT updateTree() override { return this->note("updateTree"); }
    RESULT reload() override { return this->note("reload"); }
    RESULT rebuild() override { return this->note("rebuild"); }
    RESULT repaint() override { return this->note("repaint"); }
    RESULT reservedRef(kiv::data::Record& a0) override { return this->note("reservedRef", a0); }
    RESULT reservedRefTripleB(kiv::data::Record& a0, kiv::data::Record& a1,
                              kiv::data::Record& a2) override {
        return this->note("reservedRefTripleB", a0, a1, a2);
    }
    RESULT loadSizes(const kiv::data::Record& a0) override { return this->note("loadSizes", a0); }
    RESULT saveSizes(kiv::data::Record& a0) override { return this->note("saveSizes", a0); }
};

// Adds the operations IGrid has beyond the common base. The inherited constructors run the set-up
// of the base, so no constructor is written here.
class GridProbe : public GridBaseProbe<kiv::grid3::IGrid> {
public:
    using GridBaseProbe::GridBaseProbe;

    RESULT autoHeader(bool& a0) override { return this->note("autoHeader", a0); }
    RESULT setAutoHeader(bool a0) override { return this->note("setAutoHeader", a0); }
    // Follows the rule of the plug operations above: the pointer is noted, nothing is kept and the
    // answer is true, so a second data view is accepted as readily as the first.
    bool installDataView(IComponent* a0) override {
        this->note("installDataView", a0);
        return true;
    }
    bool uninstallDataView() override {
        this->note("uninstallDataView");
        return true;
    }
    RESULT applyLayout(const kiv::data::Record& a0) override {
        return this->note("applyLayout", a0);
    }
    // The first record is the input and the second the output. Both are noted, and the output
    // stays as it came, so a caller must not expect exported data in it.
    RESULT exportData(const kiv::data::Record& a0, kiv::data::Record& a1) override {
        return this->note("exportData", a0, a1);
    }
    RESULT reservedGridRef(kiv::data::Record& a0) override {
        return this->note("reservedGridRef", a0);
    }
};

// Adds the operations IRecordView has beyond the common base, with inherited constructors as in
// GridProbe.
class RecordViewProbe : public GridBaseProbe<kiv::grid3::IRecordView> {
public:
    using GridBaseProbe::GridBaseProbe;

    RESULT fieldTooltip(bool& a0) override { return this->note("fieldTooltip", a0); }
    RESULT setFieldTooltip(bool a0) override { return this->note("setFieldTooltip", a0); }
    RESULT importLevel(int& a0) override { return this->note("importLevel", a0); }
    RESULT setImportLevel(int a0) override { return this->note("setImportLevel", a0); }
    // This overload and the next one use the same operation name, so the journal does not show
    // whether the record was copied in or moved in.
    RESULT setRecord(const kiv::data::Record& a0, bool a1) override {
        return this->note("setRecord", a0, a1);
    }
    // A named rvalue reference is an ordinary lvalue inside the function, and note takes it by
    // const reference. Nothing is moved out, so the caller's record keeps its content even after
    // std::move.
    RESULT setRecord(kiv::data::Record&& a0, bool a1) override {
        return this->note("setRecord", static_cast<const kiv::data::Record&>(a0), a1);
    }
    RESULT setRecordFolded(const kiv::data::Record& a0, bool a1, int a2) override {
        return this->note("setRecordFolded", a0, a1, a2);
    }
    // The component in the last place is left unnamed and is not noted, so the journal line
    // carries only the record, the flag and the number. A test cannot check from it which
    // component was passed.
    RESULT setRecordOnDemand(const kiv::data::Record& a0, bool a1, int a2,
                             kiv::IComponent*) override {
        return this->note("setRecordOnDemand", a0, a1, a2);
    }
    // The reference is noted as it came and not pointed at a record, so a record passed to
    // setRecord earlier does not come back here.
    RESULT record(kiv::data::RecordRef& a0) override { return this->note("record", a0); }
    // Like record, this and selectedNode leave the caller's tree object as it was; insertNode and
    // removeNode have no effect on it.
    RESULT tree(kiv::BTree& a0) override { return this->note("tree", a0); }
    RESULT selectedNode(kiv::BTree& a0) override { return this->note("selectedNode", a0); }
    RESULT setCurrentKey(const std::string& a0) override { return this->note("setCurrentKey", a0); }
    // The key, the position and the record are noted without checks, so a negative position is
    // recorded like any other.
    RESULT insertNode(const std::string& a0, int a1, const kiv::data::Record& a2) override {
        return this->note("insertNode", a0, a1, a2);
    }
    RESULT removeNode(const std::string& a0) override { return this->note("removeNode", a0); }
};

}  // namespace grid3test
