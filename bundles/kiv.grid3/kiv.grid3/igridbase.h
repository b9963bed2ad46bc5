/*
 * Gives a host one abstract surface for configuring a grid, moving through its tree, reading its
 * selection and storing its sizes. Results come back in reference arguments and the outcome in the
 * RESULT, so an out value should be used after the RESULT has been checked. Nodes and rows are
 * addressed by string keys and columns by field names, not by pointers. Nearly all of it is pure
 * virtual; the four lock-count methods at the end are the exception and work on top of the virtual
 * lock properties.
 */
#pragma once
// kiv.grid3.IGridBase: what the grid and the record view share: the grid properties (getter
// first, then setter), the pop-up menu block slot and the grid operations. Colours travel as
// colour texts; sizes are layout units. The reserved "ref" arguments are records.

#include <string>
#include <vector>

#include "kiv.grid3/lockcount.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::grid3 {

// Virtual methods get their table slots from the declaration order in the common C++ ABIs. Adding,
// removing or moving one therefore means rebuilding the implementations and callers together, and
// the classes derived from this one as well.
class IGridBase : public gui::IFocusWidget {
public:
    KIV_INTERFACE(IGridBase, "kiv.grid3.IGridBase")

    virtual RESULT clickEdit(bool& out) = 0;
    virtual RESULT setClickEdit(bool on) = 0;
    virtual RESULT head(bool& horizontal, bool& vertical) = 0;
    // Horizontal comes before vertical, as in setGridLine; both are bools, so a swap goes
    // unnoticed by the compiler.
    virtual RESULT setHead(bool horizontal, bool vertical) = 0;
    virtual RESULT autoSizeHint(bool& out) = 0;
    virtual RESULT setAutoSizeHint(bool on) = 0;
    virtual RESULT horiRepeat(bool& out) = 0;
    virtual RESULT setHoriRepeat(bool on) = 0;
    virtual RESULT repeatCellSize(double& out) = 0;
    virtual RESULT setRepeatCellSize(double size) = 0;
    virtual RESULT antialias(bool& out) = 0;
    virtual RESULT setAntialias(bool on) = 0;
    virtual RESULT dragAxisOnlyHeader(bool& out) = 0;
    virtual RESULT setDragAxisOnlyHeader(bool on) = 0;
    virtual RESULT formMode(bool& out) = 0;
    virtual RESULT setFormMode(bool on) = 0;
    // The count is signed here, while IPrint declares its locks unsigned. horiLockCount gives the
    // unsigned form for this interface.
    virtual RESULT horiLock(int& count) = 0;
    virtual RESULT setHoriLock(int count) = 0;
    virtual RESULT vertLock(int& count) = 0;
    virtual RESULT setVertLock(int count) = 0;
    virtual RESULT gridLine(bool& horizontal, bool& vertical) = 0;
    virtual RESULT setGridLine(bool horizontal, bool vertical) = 0;
    virtual RESULT selectMode(int& out) = 0;
    virtual RESULT setSelectMode(int mode) = 0;
    virtual RESULT supportHighlight(bool& out) = 0;
    virtual RESULT setSupportHighlight(bool on) = 0;
    virtual RESULT supportResize(bool& out) = 0;
    virtual RESULT setSupportResize(bool on) = 0;
    // This colour is a number, as are those of selectedColor and borderStyle; gridColor,
    // backgroundColor and others use text. The two forms aren't interchangeable.
    virtual RESULT highlightColor(unsigned int& out) = 0;
    virtual RESULT setHighlightColor(unsigned int color) = 0;
    virtual RESULT selectedColor(unsigned int& out) = 0;
    virtual RESULT setSelectedColor(unsigned int color) = 0;
    virtual RESULT gridColor(std::string& color, int& style) = 0;
    virtual RESULT setGridColor(const std::string& color, int style) = 0;
    virtual RESULT startGridLine(int& gx, int& gy) = 0;
    virtual RESULT setStartGridLine(int gx, int gy) = 0;
    virtual RESULT stretchLastHoriCell(bool& out) = 0;
    virtual RESULT setStretchLastHoriCell(bool on) = 0;
    virtual RESULT allowDragRepeatAxis(bool& out) = 0;
    virtual RESULT setAllowDragRepeatAxis(bool on) = 0;
    virtual RESULT backgroundColor(std::string& color) = 0;
    virtual RESULT setBackgroundColor(const std::string& color) = 0;
    virtual RESULT drawShadow(bool& out) = 0;
    virtual RESULT setDrawShadow(bool on) = 0;
    virtual RESULT borderStyle(int& style, unsigned int& color) = 0;
    // Carries the style with a numeric colour, whereas setBorderColor takes a text colour and no
    // style.
    virtual RESULT setBorderStyle(int style, unsigned int color) = 0;
    virtual RESULT dpi(int& out) = 0;
    virtual RESULT setDPI(int dpi) = 0;
    virtual RESULT bindDefine(data::Record& out) = 0;
    virtual RESULT setBindDefine(const data::Record& define) = 0;
    virtual RESULT autoResize(bool& out) = 0;
    virtual RESULT setAutoResize(bool on) = 0;
    virtual RESULT borderColor(std::string& color) = 0;
    virtual RESULT setBorderColor(const std::string& color) = 0;
    // Both colours are passed in one call, so changing one of them means reading the pair first
    // and writing it back whole.
    virtual RESULT alternateColor(std::string& first, std::string& second) = 0;
    virtual RESULT setAlternateColor(const std::string& first, const std::string& second) = 0;
    virtual RESULT folderStyle(int& style, std::string& color) = 0;
    virtual RESULT setFolderStyle(int style, const std::string& color) = 0;
    virtual RESULT fieldCheckable(bool& out) = 0;
    virtual RESULT setFieldCheckable(bool on) = 0;
    virtual RESULT autoHighLightSize(bool& out) = 0;
    virtual RESULT setAutoHighLightSize(bool on) = 0;
    virtual RESULT formatDefine(std::wstring& url) = 0;
    virtual RESULT setFormatDefine(const std::wstring& url) = 0;
    virtual RESULT supportClearField(bool& out) = 0;
    virtual RESULT setSupportClearField(bool on) = 0;
    virtual RESULT headCellCount(int& out) = 0;
    virtual RESULT setHeadCellCount(int count) = 0;
    virtual RESULT scrollSpace(int& out) = 0;
    virtual RESULT setScrollSpace(int space) = 0;
    virtual RESULT supportKeyboard(bool& out) = 0;
    virtual RESULT setSupportKeyboard(bool on) = 0;
    virtual RESULT languageContextName(std::string& out) = 0;
    virtual RESULT setLanguageContextName(const std::string& name) = 0;
    virtual RESULT autoEnterNextEditor(bool& out) = 0;
    virtual RESULT setAutoEnterNextEditor(bool on) = 0;
    virtual RESULT supportSaveStatus(bool& out) = 0;
    virtual RESULT setSupportSaveStatus(bool on) = 0;

    // The "PopupMenuBlock" slot.
    virtual bool installPopupMenuBlock(IComponent* block) = 0;
    // Takes no argument, so the implementation itself has to know which block it holds.
    virtual bool uninstallPopupMenuBlock() = 0;

    // The reserved methods are pure virtual like the rest, so a concrete class must define them
    // too or it can't be instantiated.
    virtual RESULT reservedQuad(int, float, float, bool) = 0;
    virtual RESULT setSizes(const data::Record& sizes) = 0;
    virtual RESULT sizes(data::Record& out) = 0;
    virtual RESULT reservedRefTripleA(data::Record&, data::Record&, data::Record&) = 0;
    // There is no out parameter, so the answer can come back through the RESULT alone.
    virtual RESULT testExpanded(const std::string& key) = 0;
    virtual RESULT scrollToField(const std::string& field) = 0;
    // Field comes first, then the record key. Both are narrow strings, so swapped arguments
    // compile and look up the wrong names.
    virtual RESULT scrollToCell(const std::string& field, const std::string& key) = 0;
    virtual RESULT reservedPair(int, int) = 0;
    virtual RESULT reservedActionA() = 0;
    virtual RESULT reservedActionB() = 0;
    // The argument is named unused but has no default, so callers still have to pass one.
    virtual RESULT relayout(bool unused) = 0;
    virtual RESULT reservedRefFlagA(data::Record&, bool) = 0;
    virtual RESULT setCursor(const std::string& key, bool unused) = 0;
    virtual RESULT reservedRefFlagB(data::Record&, bool) = 0;
    virtual RESULT reservedActionC() = 0;
    virtual RESULT clearRecord() = 0;
    virtual RESULT reservedQuadInt(int, int, int, int) = 0;
    virtual RESULT reservedPairFlag(int, int, bool) = 0;
    virtual RESULT expandNode(const std::string& key) = 0;
    // Works on a level number for the whole tree, where expandNode takes the key of a single node.
    virtual RESULT expandToLevel(int level) = 0;
    virtual RESULT collapseNode(const std::string& key) = 0;
    virtual RESULT collapseToLevel(int level) = 0;
    virtual RESULT reservedRefPair(data::Record&, data::Record&) = 0;
    virtual RESULT checkedFields(data::Record& out) = 0;
    // Returns keys rather than lines, so the result doesn't depend on line objects that a rebuild
    // may replace.
    virtual RESULT selectedKeys(std::vector<std::string>& out) = 0;
    virtual RESULT selectionRecord(data::Record& out) = 0;
    virtual RESULT setFieldCheckStates(const data::Record& states) = 0;
    virtual RESULT fieldCheckStates(data::Record& out) = 0;
    // Pairs a style record with a number. setValueStyle passes such a number instead of a record.
    virtual RESULT setCellStyle(int number, const data::Record& style) = 0;
    virtual RESULT clearValueStyles() = 0;
    // The field is narrow but the text to match is wide. The style is given by number, so its look
    // is described elsewhere, through setCellStyle.
    virtual RESULT setValueStyle(const std::string& field, const std::wstring& text,
                                 int number) = 0;
    virtual RESULT reloadTree() = 0;
    // Takes no duration; endWait is the call that ends the waiting state, and isWaiting reports
    // it.
    virtual RESULT showWaitText(const std::wstring& text) = 0;
    virtual RESULT isWaiting(bool& out) = 0;
    virtual RESULT endWait() = 0;
    virtual RESULT viewSize(float& width, float& height) = 0;
    virtual RESULT refresh() = 0;
    virtual RESULT updateTree() = 0;
    virtual RESULT reload() = 0;
    virtual RESULT rebuild() = 0;
    virtual RESULT clear() = 0;
    virtual RESULT repaint() = 0;
    virtual RESULT reservedRef(data::Record&) = 0;
    virtual RESULT reservedRefTripleB(data::Record&, data::Record&, data::Record&) = 0;
    // The const record is the source here, while saveSizes writes into the caller's record.
    virtual RESULT loadSizes(const data::Record& from) = 0;
    virtual RESULT saveSizes(data::Record& into) = 0;

    // HoriLock and VertLock by name ("_count", lockcount.h).
    RESULT horiLockCount(unsigned int& count) {
        // Passes a pointer to the virtual getter, so a call through it reaches the override in the
        // implementing class and no separate count is kept here.
        return readLockCount(*this, &IGridBase::horiLock, count);
    }
    // The setter goes the same way as the getter, through the signed property, so both names act
    // on one value.
    RESULT setHoriLockCount(unsigned int count) {
        return writeLockCount(*this, &IGridBase::setHoriLock, count);
    }
    RESULT vertLockCount(unsigned int& count) {
        return readLockCount(*this, &IGridBase::vertLock, count);
    }
    RESULT setVertLockCount(unsigned int count) {
        // Must name the vertical setter: setHoriLock has the same signature, so a mix-up would
        // compile and lock the wrong axis.
        return writeLockCount(*this, &IGridBase::setVertLock, count);
    }
};

}  // namespace kiv::grid3
