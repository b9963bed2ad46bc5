// The sheet component made by id: its operations over the widget's sheet, the refresh codes it
// queues, the handles it gives out, and its record form through read and write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPrinter>

#include "grid3testing.h"
#include "kiv.grid3/isheet.h"
#include "kiv.grid3/platform/printdialog.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "sheetpagelistener.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::grid3::CellHandle;
using kiv::grid3::ISheet;
using kiv::grid3::PartHandle;

// Makes a sheet component by its id for each test and drives it two ways, through the ISheet
// interface and through calls by procedure name. Answers come back as result codes while values
// come back in out parameters, so several tests look at both. Handles from the create calls are
// fed to later calls, and the state reached is read back through getters, records or a printed
// PDF. Work the sheet queues is run by hand where a test depends on it.
class SheetComponentTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // One made object is held twice, as its component and as its ISheet. The fatal assertion
        // after this keeps a test body from running on a null sheet.
        sheet = makeAs<ISheet>("kiv.grid3.Sheet", component);
        ASSERT_NE(sheet, nullptr);
    }

    kiv::IComponent* component = nullptr;
    ISheet* sheet = nullptr;
};

TEST_F(SheetComponentTest, CellsAndPartsAreNamedBySerialsAndUnknownHandlesAnswerZero) {
    CellHandle cell = 99;
    ASSERT_EQ(sheet->createCell(1, 1, 2, 1, cell), RESULT_OK);
    ASSERT_NE(cell, 0u);
    // The assignment yields cell itself, so the call starts from 7 and has to overwrite it. Column
    // 0 is refused because cells count from 1, and a refusal must leave 0, not a leftover that
    // looks like a handle.
    EXPECT_EQ(sheet->createCell(0, 1, 1, 1, cell = 7), RESULT_NONE);
    EXPECT_EQ(cell, 0u);
    // The refused call wiped the handle, so the cell is made again. The same area already holds a
    // cell, and that is still answered with OK.
    ASSERT_EQ(sheet->createCell(1, 1, 2, 1, cell), RESULT_OK);
    PartHandle part = 0;
    ASSERT_EQ(sheet->addTextPart(cell, L"标题", 3, part), RESULT_OK);
    EXPECT_EQ(sheet->setPartAlignment(part, Qt::AlignRight), RESULT_OK);
    PartHandle image = 0;
    ASSERT_EQ(sheet->addImagePart(cell, L"logo.png", 10, 8, 0, image), RESULT_OK);
    kiv::data::Record record("part");
    // Parts are indexed from 0 in the order they were added: the text is 0, the image 1.
    ASSERT_EQ(sheet->partToRecord(cell, 1, record), RESULT_OK);
    std::wstring data;
    EXPECT_TRUE(record.getValueByName("data", data)) << "painting reads the image from data";
    EXPECT_EQ(data, L"logo.png");

    CellHandle found = 0;
    // The cell starts at column 1 and is two wide, so asking at column 2 has to find it too.
    ASSERT_EQ(sheet->cellAt(2, 1, 1, 1, found), RESULT_OK);
    EXPECT_EQ(found, cell);
    // Removing the cell takes its parts along, so the handles of the text and the image must go
    // stale with it.
    ASSERT_EQ(sheet->removeCellAt(1, 1), RESULT_OK);
    for (unsigned long long handle : {cell, part, image, 0xdeadbeefull, ~0ull}) {
        EXPECT_EQ(sheet->setCellFillColor(handle, 0xff0000ff),
                  handle == 0 ? RESULT_OK : RESULT_NONE);
        EXPECT_EQ(sheet->setPartFont(handle, L"Arial", 4, 0, true, false, false), RESULT_NONE);
        EXPECT_EQ(sheet->setCellSpan(handle, 2, 2), RESULT_NONE);
        // Seeded with 5 to show that a refused call writes 0 and does not merely leave the
        // parameter alone.
        PartHandle out = 5;
        EXPECT_EQ(sheet->addTextPart(handle, L"x", 3, out), RESULT_NONE);
        EXPECT_EQ(out, 0u);
    }
}

// The slots are listed in the order FocusGroup, DataView, SheetContext; the sheet context slot
// only holds its component, and an empty name removes it whatever the plug given.
TEST_F(SheetComponentTest, TheSheetContextSlotHoldsItsComponent) {
    kiv::IComponent* context = make("kiv.grid3test.SheetContext");
    kiv::IComponent* group = make("kiv.gui.FocusGroup");
    // Installing matches the slot name by case, so the lower-case spelling is refused, while
    // getPlugs below finds the slots by lower-case names.
    EXPECT_FALSE(component->installPlugToSlot("sheetcontext", context));
    EXPECT_FALSE(component->installPlugToSlot("SheetContext", nullptr));
    EXPECT_TRUE(component->installPlugToSlot("SheetContext", context));
    EXPECT_TRUE(component->installPlugToSlot("FocusGroup", group));
    plugItems(component);
    std::vector<kiv::IComponent*> plugs;
    for (const char* name : {"focusgroup", "dataview", "sheetcontext"}) {
        // getPlugs appends to the vector. Three calls therefore give three entries in the order of
        // the names, and the vector has to be cleared before it is used again.
        EXPECT_TRUE(component->getPlugs(name, plugs)) << name;
    }
    ASSERT_EQ(plugs.size(), 3u);
    EXPECT_EQ(plugs[0], group);
    EXPECT_NE(plugs[1], nullptr);
    EXPECT_EQ(plugs[2], context);

    // A focus group with the empty name: its slot and the sheet context's empty, the data
    // view stays.
    component->uninstallPlugFromSlot("", group);
    plugs.clear();
    for (const char* name : {"FocusGroup", "DataView", "SheetContext"}) {
        component->getPlugs(name, plugs);
    }
    // An emptied slot still adds one entry, a null pointer, so the count stays 3 and the positions
    // keep matching the names.
    ASSERT_EQ(plugs.size(), 3u);
    EXPECT_EQ(plugs[0], nullptr);
    EXPECT_NE(plugs[1], nullptr);
    EXPECT_EQ(plugs[2], nullptr);
    // Released while plugged: the slot lets it go.
    EXPECT_TRUE(component->installPlugToSlot("SheetContext", context));
    release(context);
    plugs.clear();
    component->getPlugs("SheetContext", plugs);
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr});
}

TEST_F(SheetComponentTest, SettingsCheckTheirRangesAsDoubles) {
    // Both limits are excluded. 0.1 has to be compared as a double: as a float it becomes about
    // 0.1000000015, which is above 0.1 and would pass.
    const struct {
        double zoom;
        kiv::RESULT answer;
    } zooms[] = {{0.1, RESULT_NONE}, {10, RESULT_NONE}, {0.11, RESULT_OK}, {9.5, RESULT_OK}};
    for (const auto& c : zooms) EXPECT_EQ(sheet->setScale(c.zoom), c.answer) << c.zoom;
    double zoom = 0;
    sheet->scale(zoom);
    // The last accepted zoom is read back. The tolerance leaves room for a value kept as a float.
    EXPECT_NEAR(zoom, 9.5, 1e-6);
    EXPECT_EQ(sheet->setDPI(10), RESULT_NONE);
    EXPECT_EQ(sheet->setDPI(6000), RESULT_NONE);
    EXPECT_EQ(sheet->setDPI(300), RESULT_OK);
    EXPECT_EQ(sheet->setPageSize(10, 300), RESULT_NONE);
    // One negative side is enough to refuse all four margins.
    EXPECT_EQ(sheet->setMargin(1, 2, 3, -4), RESULT_NONE);
    // Colour setters answer OK even for text they cannot use, so only the getter shows the
    // outcome. Two numbers are too few here, and the grid colour reads 160,160,160.
    EXPECT_EQ(sheet->setGridColor("1,2"), RESULT_OK);
    std::string colour;
    sheet->gridColor(colour);
    EXPECT_EQ(colour, "160,160,160");
    // A fourth number is the alpha, and it is kept when the colour is read back.
    EXPECT_EQ(sheet->setBackgroundColor("0,0,0,128"), RESULT_OK);
    sheet->backgroundColor(colour);
    EXPECT_EQ(colour, "0,0,0,128");
    EXPECT_EQ(sheet->setBorderColor("nonsense"), RESULT_OK);
    sheet->borderColor(colour);
    EXPECT_EQ(colour, "0,0,0,0") << "no frame";
}

// The used size counts the columns and rows past the locked ones: a new lock count refreshes it.
TEST_F(SheetComponentTest, ALockCountRefreshesTheUsedSize) {
    // Holds the work the sheet queues until kiv_runlater_run is called. The sizes are read only
    // after such a run, since the used size is refreshed there.
    kivtest::RunLaterHost host;
    CellHandle cell = 0;
    ASSERT_EQ(sheet->createCell(1, 1, 3, 2, cell), RESULT_OK);
    const float widths[] = {10, 20, 30};
    for (int column = 1; column <= 3; ++column) sheet->setColumnWidth(column, widths[column - 1]);
    // Rows get 5 and 10, which gives the height of 15 below; the columns give 10 + 20 + 30 = 60.
    for (int row = 1; row <= 2; ++row) sheet->setRowHeight(row, 5.0f * row);
    kiv_runlater_run();
    float width = 0;
    float height = 0;
    ASSERT_EQ(sheet->viewSize(width, height), RESULT_OK);
    EXPECT_FLOAT_EQ(width, 60);
    EXPECT_FLOAT_EQ(height, 15);
    ASSERT_EQ(sheet->setHoriLock(1), RESULT_OK);
    ASSERT_EQ(sheet->setVertLock(1), RESULT_OK);
    kiv_runlater_run();
    ASSERT_EQ(sheet->viewSize(width, height), RESULT_OK);
    // The locked first column of 10 and first row of 5 drop out: 20 + 30 = 50 wide, and 10 high.
    EXPECT_FLOAT_EQ(width, 50);
    EXPECT_FLOAT_EQ(height, 10);
}

TEST_F(SheetComponentTest, BlocksAreSelectedByNameOnly) {
    ASSERT_EQ(sheet->createBlock(1, 1, 2, 2, "", kiv::data::Record::nil()), RESULT_OK);
    std::string name;
    ASSERT_EQ(sheet->blockName(0, name), RESULT_OK);
    EXPECT_EQ(name, "块1");
    EXPECT_EQ(sheet->selectBlock("none"), RESULT_NONE);
    EXPECT_EQ(sheet->selectBlock(""), RESULT_OK) << "the empty name clears";
    EXPECT_EQ(sheet->selectBlock("块1"), RESULT_OK);
    // Column 2, row 2 lies inside the first block, which covers columns and rows 1 to 2, so the
    // new block is refused although its name is free.
    EXPECT_EQ(sheet->createBlock(2, 2, 1, 1, "b", kiv::data::Record::nil()), RESULT_NONE);
}

TEST_F(SheetComponentTest, TheRecordFileRoundTripsAndARefusedRecordKeepsTheSheet) {
    CellHandle cell = 0;
    sheet->createCell(2, 2, 1, 3, cell);
    PartHandle part = 0;
    sheet->addFieldPart(cell, "order", L"price", L"text", 4, part);
    sheet->setPageSize(297, 210);
    kiv::data::Record written("sheet");
    ASSERT_EQ(component->write(written), RESULT_OK);
    kivtest::TempDir dir;
    const std::wstring path = QString::fromStdString(dir.path() + "/report.rec").toStdWString();
    ASSERT_TRUE(written.writeToRecordFile(path));

    kiv::IComponent* other = make("kiv.grid3.Sheet");
    ASSERT_NE(other, nullptr);
    kiv::data::Record loaded;
    ASSERT_TRUE(loaded.loadFromRecordFile(path));
    EXPECT_EQ(other->read(loaded), RESULT_OK);
    kiv::data::Record again("sheet");
    other->write(again);
    // The property is taken out of both records, so that the comparison rests on the sheet's
    // content and not on when each was written.
    written.removeProperty(":datetime");
    again.removeProperty(":datetime");
    EXPECT_TRUE(kiv::data::Record::compare(written, again));

    kiv::data::Record broken;
    broken.copyFrom(loaded);
    // Only one property of one cell is missing, yet the whole record must be refused.
    broken.at("cells").at(0u).removeProperty("gy");
    EXPECT_EQ(other->read(broken), RESULT_NONE);
    kiv::data::Record after("sheet");
    // Written out once more to show that the refused read left nothing half replaced: the content
    // still equals the first record.
    other->write(after);
    after.removeProperty(":datetime");
    EXPECT_TRUE(kiv::data::Record::compare(written, after));
}

}  // namespace

namespace {

// As a script calls it: by procedure name, with the keys derived from the parameters.
TEST_F(SheetComponentTest, ProceduresByNameReachTheSheet) {
    // The declared types take part in the call, since the key is derived from them. Keep them as
    // they are when editing the values.
    int x = 2, y = 3, w = 2, h = 1;
    unsigned long long cell = 0;
    ASSERT_EQ(kivtest::call(component, "createCell", x, y, w, h, cell), RESULT_OK);
    ASSERT_NE(cell, 0u);
    std::wstring text = L"合计";
    int policy = 3;
    unsigned long long part = 0;
    ASSERT_EQ(kivtest::call(component, "addTextPart", cell, text, policy, part), RESULT_OK);
    kiv::data::Record record("sheet");
    ASSERT_EQ(kivtest::call(component, "writeSheet", record), RESULT_OK);
    ASSERT_EQ(record.at("cells").count(), 1u);
    int gw = 0;
    EXPECT_TRUE(record.at("cells").at(0u).getValueByName("gw", gw));
    EXPECT_EQ(gw, 2);
    // The cell starts at column 2 and is two wide, so column 3 is its second column. Removal works
    // from any covered position, not just the corner.
    int column = 3, row = 3;
    EXPECT_EQ(kivtest::call(component, "removeCellAt", column, row), RESULT_OK);
    // Here OK means yes: the only cell is gone.
    EXPECT_EQ(kivtest::call(component, "isEmpty"), RESULT_OK);
}

}  // namespace

namespace {

// A report driven by a listener, printed by the component's own procedure into a PDF file.
TEST_F(SheetComponentTest, AListenerPrintsAThreePageReportAndTheShownSheetStays) {
    CellHandle cell = 0;
    ASSERT_EQ(sheet->createCell(1, 1, 1, 1, cell), RESULT_OK);
    kivtest::TempDir dir;
    const std::string pdf = dir.path() + "/report.pdf";
    // Takes the place of the print dialog: it points the printer at the PDF file, and true stands
    // for the user accepting. The answer is set on the class, not on an object, so it outlasts
    // this test unless it is reset.
    G3::PrintDialog::answerWith([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    grid3test::PageListener listener;
    listener.pages = 3;
    ASSERT_TRUE(kiv::connectSignal(
        component, kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"), &listener,
        "onBeginPage", false));
    EXPECT_EQ(kivtest::call(component, "print"), RESULT_OK);
    // Reset right after printing, because the lambda refers to the local path.
    G3::PrintDialog::answerWith(nullptr);
    EXPECT_EQ(grid3test::pdfPages(pdf), 3);
    // Pages are asked for by index from 0. Three pages take four questions: the one for index 3
    // gives no page and ends the report.
    EXPECT_EQ(listener.asked, (std::vector<int>{0, 1, 2, 3}));
    CellHandle found = 0;
    EXPECT_EQ(sheet->cellAt(1, 1, 1, 1, found), RESULT_OK);
    EXPECT_EQ(found, cell) << "pages went to a sheet of their own";
    // Disconnected by hand while the listener, a local object, still exists.
    kiv::disconnectSignal(component,
                          kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"),
                          &listener, nullptr);
}

}  // namespace
