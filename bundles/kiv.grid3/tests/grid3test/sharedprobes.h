/*
 * Turns interface calls into journal entries through templates that stack on one another: each
 * layer derives from its Base, inherits its constructors and overrides a group of operations. An
 * override passes its own name and its arguments to the note of a class further down, and mostly
 * returns what note returns; the install and uninstall operations return true instead. No layer
 * has fields, so the journal lives below them. A layer compiles only over a Base that declares its
 * operations with exactly these signatures, because each one is marked override.
 */
#pragma once
// The operations the grid base, sheet and print interfaces each declare alike, journalled once
// for their probes: each layer goes on top of the probe of an interface that has them all.

#include "kiv.grid3/isheet.h"
#include "kiv/data/record.h"

namespace grid3test {

// The properties the three share.
template <class Base>
class GridPropertiesProbe : public Base {
public:
    using Base::Base;

    // The compiler checks the signature through override but not the string, so a renamed
    // operation needs its text changed by hand. The prefix this-> is required because note comes
    // from a base that depends on the template argument. RESULT is not looked up in that base, so
    // it must be visible before this header is read.
    RESULT head(bool& a0, bool& a1) override { return this->note("head", a0, a1); }
    // Flags are written as words in ProbeJournal's form: setHead(true, false) reads "setHead true
    // false".
    RESULT setHead(bool a0, bool a1) override { return this->note("setHead", a0, a1); }
    // A getter passes its reference to note just as a setter passes its value, and assigns nothing
    // itself. The entry therefore shows what the caller had put in the variable, which must be
    // initialised before the call.
    RESULT antialias(bool& a0) override { return this->note("antialias", a0); }
    RESULT setAntialias(bool a0) override { return this->note("setAntialias", a0); }
    RESULT gridLine(bool& a0, bool& a1) override { return this->note("gridLine", a0, a1); }
    RESULT setGridLine(bool a0, bool a1) override { return this->note("setGridLine", a0, a1); }
    RESULT backgroundColor(std::string& a0) override { return this->note("backgroundColor", a0); }
    // ProbeJournal puts strings in quotes, so an empty colour still shows as "" and cannot be
    // mistaken for a lacking argument.
    RESULT setBackgroundColor(const std::string& a0) override {
        return this->note("setBackgroundColor", a0);
    }
    RESULT dpi(int& a0) override { return this->note("dpi", a0); }
    // The entry follows the spelling of the method, capitals included: "setDPI 96" here but "dpi
    // 96" for the getter.
    RESULT setDPI(int a0) override { return this->note("setDPI", a0); }
    RESULT borderColor(std::string& a0) override { return this->note("borderColor", a0); }
    RESULT setBorderColor(const std::string& a0) override {
        return this->note("setBorderColor", a0);
    }
    RESULT alternateColor(std::string& a0, std::string& a1) override {
        return this->note("alternateColor", a0, a1);
    }
    // Both colours land in one entry, in parameter order, each with its own quotes.
    RESULT setAlternateColor(const std::string& a0, const std::string& a1) override {
        return this->note("setAlternateColor", a0, a1);
    }
    // An operation without arguments leaves just its name, with no trailing space.
    RESULT clear() override { return this->note("clear"); }
};

// What the grid base and the sheet share beyond those.
template <class Base>
class ViewPropertiesProbe : public Base {
public:
    using Base::Base;

    RESULT dragAxisOnlyHeader(bool& a0) override { return this->note("dragAxisOnlyHeader", a0); }
    RESULT setDragAxisOnlyHeader(bool a0) override {
        return this->note("setDragAxisOnlyHeader", a0);
    }
    // The locks sit in this layer and not in GridPropertiesProbe because the print interface
    // declares them with unsigned int; PrintProbe overrides those itself.
    RESULT horiLock(int& a0) override { return this->note("horiLock", a0); }
    RESULT setHoriLock(int a0) override { return this->note("setHoriLock", a0); }
    RESULT vertLock(int& a0) override { return this->note("vertLock", a0); }
    RESULT setVertLock(int a0) override { return this->note("setVertLock", a0); }
    RESULT formatDefine(std::wstring& a0) override { return this->note("formatDefine", a0); }
    // Wide text is converted with kiv::toString before it is quoted, so the entry looks the same
    // as for a narrow string.
    RESULT setFormatDefine(const std::wstring& a0) override {
        return this->note("setFormatDefine", a0);
    }
    RESULT scrollSpace(int& a0) override { return this->note("scrollSpace", a0); }
    RESULT setScrollSpace(int a0) override { return this->note("setScrollSpace", a0); }
    RESULT supportKeyboard(bool& a0) override { return this->note("supportKeyboard", a0); }
    RESULT setSupportKeyboard(bool a0) override { return this->note("setSupportKeyboard", a0); }
    // Floats print in the stream's default format, without trailing zeros: 640.0f and 480.5f read
    // "viewSize 640 480.5".
    RESULT viewSize(float& a0, float& a1) override { return this->note("viewSize", a0, a1); }
};

// What the sheet and the print interface share beyond the three's: cells, parts, blocks.
template <class Base>
class SheetOperationsProbe : public Base {
public:
    using Base::Base;
    using CellHandle = kiv::grid3::CellHandle;
    using PartHandle = kiv::grid3::PartHandle;

    RESULT gridColor(std::string& a0) override { return this->note("gridColor", a0); }
    RESULT setGridColor(const std::string& a0) override { return this->note("setGridColor", a0); }
    RESULT scale(double& a0) override { return this->note("scale", a0); }
    // The default stream precision is six significant digits, so 1.5 stays "1.5" but 1.2345678 is
    // written as "1.23457". Expected texts have to be rounded the same way.
    RESULT setScale(double a0) override { return this->note("setScale", a0); }
    RESULT pageMode(bool& a0) override { return this->note("pageMode", a0); }
    RESULT setPageMode(bool a0) override { return this->note("setPageMode", a0); }
    RESULT pageSize(double& a0, double& a1) override { return this->note("pageSize", a0, a1); }
    RESULT setPageSize(double a0, double a1) override { return this->note("setPageSize", a0, a1); }
    RESULT margin(double& a0, double& a1, double& a2, double& a3) override {
        return this->note("margin", a0, a1, a2, a3);
    }
    // The four values keep the order of the parameters, and the journal gives them no labels:
    // setMargin(10, 10, 20, 25.5) reads "setMargin 10 10 20 25.5".
    RESULT setMargin(double a0, double a1, double a2, double a3) override {
        return this->note("setMargin", a0, a1, a2, a3);
    }
    RESULT defaultCellSize(double& a0, double& a1) override {
        return this->note("defaultCellSize", a0, a1);
    }
    RESULT setDefaultCellSize(double a0, double a1) override {
        return this->note("setDefaultCellSize", a0, a1);
    }
    // The interface wants a bool here, so note's RESULT is dropped and the answer is true for a
    // null component as well. ProbeJournal writes a pointer as "component" or "null", which shows
    // that something was passed but not which object. Nothing is kept, so a later uninstall is not
    // matched against it.
    bool installDataView(IComponent* a0) override {
        this->note("installDataView", a0);
        return true;
    }
    bool installSheetContext(IComponent* a0) override {
        this->note("installSheetContext", a0);
        return true;
    }
    // Also succeeds when nothing was installed before, because the probe holds no slot to compare
    // with.
    bool uninstallDataView(IComponent* a0) override {
        this->note("uninstallDataView", a0);
        return true;
    }
    // Index and width follow each other: column 2 with 80.5f reads "setColumnWidth 2 80.5".
    RESULT setColumnWidth(int a0, float a1) override {
        return this->note("setColumnWidth", a0, a1);
    }
    RESULT setRowHeight(int a0, float a1) override { return this->note("setRowHeight", a0, a1); }
    // The reservedOperation names are those of the interface; they have to stay as they are for
    // override to match.
    RESULT reservedOperation1() override { return this->note("reservedOperation1"); }
    // createCell, cellAt and reservedOperation2 have the same parameters, so only the name at the
    // start of the entry tells them apart. No cell is made, and a4 is not assigned here.
    RESULT createCell(int a0, int a1, int a2, int a3, CellHandle& a4) override {
        return this->note("createCell", a0, a1, a2, a3, a4);
    }
    RESULT cellAt(int a0, int a1, int a2, int a3, CellHandle& a4) override {
        return this->note("cellAt", a0, a1, a2, a3, a4);
    }
    RESULT removeCellAt(int a0, int a1) override { return this->note("removeCellAt", a0, a1); }
    RESULT reservedOperation2(int a0, int a1, int a2, int a3, CellHandle& a4) override {
        return this->note("reservedOperation2", a0, a1, a2, a3, a4);
    }
    // Handles are passed on without being looked up, so a test can use a made-up value to check
    // that it arrives.
    RESULT setCellSpan(CellHandle a0, int a1, int a2) override {
        return this->note("setCellSpan", a0, a1, a2);
    }
    // Unsigned colours print in decimal: 0xFF0000 appears as 16711680, not in hexadecimal.
    RESULT setCellFillColor(CellHandle a0, unsigned int a1) override {
        return this->note("setCellFillColor", a0, a1);
    }
    RESULT reservedOperation3(CellHandle a0, float a1, float a2, float a3, float a4) override {
        return this->note("reservedOperation3", a0, a1, a2, a3, a4);
    }
    // The border operations take the same arguments and each writes its own name, so a call for
    // one side cannot pass for a call for all of them.
    RESULT setCellBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return this->note("setCellBorder", a0, a1, a2, a3);
    }
    RESULT setCellLeftBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return this->note("setCellLeftBorder", a0, a1, a2, a3);
    }
    RESULT setCellRightBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return this->note("setCellRightBorder", a0, a1, a2, a3);
    }
    RESULT setCellTopBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return this->note("setCellTopBorder", a0, a1, a2, a3);
    }
    RESULT setCellBottomBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return this->note("setCellBottomBorder", a0, a1, a2, a3);
    }
    RESULT setCellAlignment(CellHandle a0, int a1) override {
        return this->note("setCellAlignment", a0, a1);
    }
    // The three flags come last and unlabelled; after the handle, L"mono", 10.5f, 0, true, false,
    // false reads "mono" 10.5 0 true false false.
    RESULT setCellFont(CellHandle a0, const std::wstring& a1, float a2, unsigned int a3, bool a4,
                       bool a5, bool a6) override {
        return this->note("setCellFont", a0, a1, a2, a3, a4, a5, a6);
    }
    RESULT cellToRecord(CellHandle a0, kiv::data::Record& a1) override {
        return this->note("cellToRecord", a0, a1);
    }
    // A record is reduced to its property count and the keywords of its children, such as
    // "record(2){a{b} c}". Two records that differ only in property values therefore give equal
    // entries, and a test that cares about the values needs another check.
    RESULT cellFromRecord(CellHandle a0, const kiv::data::Record& a1) override {
        return this->note("cellFromRecord", a0, a1);
    }
    // As with cells, no part is made: a3 goes into the entry with the caller's value and is not
    // assigned here.
    RESULT addTextPart(CellHandle a0, const std::wstring& a1, int a2, PartHandle& a3) override {
        return this->note("addTextPart", a0, a1, a2, a3);
    }
    // The narrow name and the wide text are quoted alike, so just their order separates them.
    RESULT addNamedTextPart(CellHandle a0, const std::string& a1, const std::wstring& a2, int a3,
                            PartHandle& a4) override {
        return this->note("addNamedTextPart", a0, a1, a2, a3, a4);
    }
    // Addresses the text by name alone, without a handle: "total" and L"5" read setNamedText
    // "total" "5".
    RESULT setNamedText(const std::string& a0, const std::wstring& a1) override {
        return this->note("setNamedText", a0, a1);
    }
    RESULT addCheckBoxPart(CellHandle a0, const std::wstring& a1, float a2, float a3,
                           PartHandle& a4) override {
        return this->note("addCheckBoxPart", a0, a1, a2, a3, a4);
    }
    RESULT addImagePart(CellHandle a0, const std::wstring& a1, float a2, float a3, int a4,
                        PartHandle& a5) override {
        return this->note("addImagePart", a0, a1, a2, a3, a4, a5);
    }
    RESULT addRichTextPart(CellHandle a0, const std::wstring& a1, int a2, PartHandle& a3) override {
        return this->note("addRichTextPart", a0, a1, a2, a3);
    }
    // Holds one narrow and two wide strings in a row; keep them in parameter order, since a swap
    // would still compile and only the journal text would change.
    RESULT addFieldPart(CellHandle a0, const std::string& a1, const std::wstring& a2,
                        const std::wstring& a3, int a4, PartHandle& a5) override {
        return this->note("addFieldPart", a0, a1, a2, a3, a4, a5);
    }
    RESULT addReferencePart(CellHandle a0, const std::wstring& a1, int a2,
                            PartHandle& a3) override {
        return this->note("addReferencePart", a0, a1, a2, a3);
    }
    // Reached by cell and index, like removePart, partToRecord and partFromRecord, while the
    // setPart operations take a part handle. The index is not checked, so a negative one is
    // journalled too.
    RESULT partAt(CellHandle a0, int a1, PartHandle& a2) override {
        return this->note("partAt", a0, a1, a2);
    }
    RESULT setPartFont(PartHandle a0, const std::wstring& a1, float a2, unsigned int a3, bool a4,
                       bool a5, bool a6) override {
        return this->note("setPartFont", a0, a1, a2, a3, a4, a5, a6);
    }
    RESULT setPartRightBottomMargin(PartHandle a0, float a1, float a2) override {
        return this->note("setPartRightBottomMargin", a0, a1, a2);
    }
    RESULT setPartAlignment(PartHandle a0, int a1) override {
        return this->note("setPartAlignment", a0, a1);
    }
    RESULT removePart(CellHandle a0, int a1) override { return this->note("removePart", a0, a1); }
    RESULT clearParts(CellHandle a0) override { return this->note("clearParts", a0); }
    // The record is described as it is on entry, so a fresh one shows as "record(0)".
    RESULT partToRecord(CellHandle a0, int a1, kiv::data::Record& a2) override {
        return this->note("partToRecord", a0, a1, a2);
    }
    RESULT partFromRecord(CellHandle a0, int a1, const kiv::data::Record& a2) override {
        return this->note("partFromRecord", a0, a1, a2);
    }
    RESULT setPartMinimumSize(PartHandle a0, float a1, float a2) override {
        return this->note("setPartMinimumSize", a0, a1, a2);
    }
    // The four numbers come first, then the quoted name and the record: 1, 1, 3, 4, "b" and an
    // empty record read createBlock 1 1 3 4 "b" record(0).
    RESULT createBlock(int a0, int a1, int a2, int a3, const std::string& a4,
                       const kiv::data::Record& a5) override {
        return this->note("createBlock", a0, a1, a2, a3, a4, a5);
    }
    RESULT removeBlock(const std::string& a0) override { return this->note("removeBlock", a0); }
    // The old and new names are not compared or looked up; equal or unknown names are journalled
    // like others.
    RESULT renameBlock(const std::string& a0, const std::string& a1) override {
        return this->note("renameBlock", a0, a1);
    }
    RESULT setBlockRecord(const std::string& a0, const kiv::data::Record& a1) override {
        return this->note("setBlockRecord", a0, a1);
    }
    RESULT blockRecord(const std::string& a0, kiv::data::Record& a1) override {
        return this->note("blockRecord", a0, a1);
    }
    RESULT selectBlock(const std::string& a0) override { return this->note("selectBlock", a0); }
    // Reports no real count: blocks passed to createBlock are not stored, so a0 is not derived
    // from them.
    RESULT blockCount(int& a0) override { return this->note("blockCount", a0); }
    RESULT blockName(int a0, std::string& a1) override { return this->note("blockName", a0, a1); }
    RESULT blockIndex(const std::string& a0, int& a1) override {
        return this->note("blockIndex", a0, a1);
    }
    RESULT clearBlocks() override { return this->note("clearBlocks"); }
    RESULT reservedOperation4(kiv::data::Record& a0) override {
        return this->note("reservedOperation4", a0);
    }
    RESULT reservedOperation5(kiv::data::Record& a0) override {
        return this->note("reservedOperation5", a0);
    }
    // writeSheet and readSheet do not pass data to each other here; each just describes the record
    // it was given.
    RESULT writeSheet(kiv::data::Record& a0) override { return this->note("writeSheet", a0); }
    RESULT readSheet(const kiv::data::Record& a0) override { return this->note("readSheet", a0); }
    RESULT reservedOperation6(kiv::data::Record& a0) override {
        return this->note("reservedOperation6", a0);
    }
    RESULT buildFromDefine(const kiv::data::Record& a0) override {
        return this->note("buildFromDefine", a0);
    }
    // Each of the three records gets its own text, so empty ones after 1 and 2 read
    // "reservedOperation7 1 2 record(0) record(0) record(0)".
    RESULT reservedOperation7(int a0, int a1, kiv::data::Record& a2, kiv::data::Record& a3,
                              kiv::data::Record& a4) override {
        return this->note("reservedOperation7", a0, a1, a2, a3, a4);
    }
    // Prints nothing; the entry is the only trace of the request.
    RESULT print() override { return this->note("print"); }
    // The onDataView operations bear the names that DBViewDouble sends to its registered
    // components. The key is quoted here, as in onDataViewCursorChange "k1", while DBComponentSpy
    // writes the same event as "cursor k1".
    RESULT onDataViewCursorChange(const std::string& a0) override {
        return this->note("onDataViewCursorChange", a0);
    }
    RESULT onDataViewRedraw() override { return this->note("onDataViewRedraw"); }
    RESULT onDataViewRegen() override { return this->note("onDataViewRegen"); }
    RESULT onDataViewValid() override { return this->note("onDataViewValid"); }
    RESULT onDataViewInvalid() override { return this->note("onDataViewInvalid"); }
};

}  // namespace grid3test
