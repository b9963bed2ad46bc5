// The print component made by the runtime: its settings by name (the ones without effect
// included), the "DataView" and "SheetContext" slots, cells and records on its widgetless
// sheet, and printing through the dialog seam into PDF files.

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/iprint.h"
#include "kiv.grid3/platform/printdialog.h"
#include "kiv.grid3/view/printimpl.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"
#include "sheetpagelistener.h"

namespace {

using kiv::data::Record;
using kiv::grid3::IPrint;

// The fixture holds one print component through three pointers: component for calls by name and
// slots, print for the typed operations, impl for reaching the sheet behind them. A printing test
// first installs a dialog answer, then prints; the answer sends the output to pdf and notes the
// orientation in landscape.
class PrintComponentTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        print = makeAs<IPrint>("kiv.grid3.Print", component);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // these pointers without checking them again.
        ASSERT_NE(print, nullptr);
        impl = dynamic_cast<kiv::grid3::PrintImpl*>(component);
        ASSERT_NE(impl, nullptr);
    }
    void TearDown() override {
        // The installed answer captures the fixture, so it is dropped before the fixture goes
        // away; otherwise a later print could call into a destroyed object.
        G3::PrintDialog::answerWith(nullptr);
        Grid3Test::TearDown();
    }
    // The dialog prints into the file (the range when given) and answers `accept`.
    void answer(bool accept, int from = 0, int to = 0) {
        // The copy capture takes accept, from and to by value but reaches pdf and landscape
        // through the fixture pointer, so both are looked up when the print runs, not when the
        // answer is installed.
        G3::PrintDialog::answerWith([=](QPrinter& printer, QWidget* parent) {
            EXPECT_EQ(parent, nullptr);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            // Read before anything else can change the layout, so this is the orientation the
            // component chose before it asked the dialog.
            landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            // QPrinter counts pages from 1, which leaves 0 free to mean that no range was given.
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return accept;
        });
    }
    // With an empty order the values are found by their own key names.
    kiv::RESULT set(const char* name, const Record& values) {
        return component->setProperty(name, values, kiv::Order());
    }
    void get(const char* name, Record& out, kiv::RESULT expected = kiv::RESULT_OK) {
        kiv::Order order;
        EXPECT_EQ(component->getProperty(name, out, order), expected) << name;
    }
    // The value under the key of the property read by name.
    template <class T>
    T read(const char* name, const char* key) {
        Record values;
        get(name, values);
        // The value starts as false, 0 or empty, so a missing key returns that default. Only the
        // check on the next line tells a missing key from a stored default.
        T out{};
        EXPECT_TRUE(values.getValueByName(key, out)) << name << " " << key;
        return out;
    }
    // A one-cell sheet with one text part.
    kiv::grid3::CellHandle textCell(const std::wstring& text) {
        kiv::grid3::CellHandle cell = 0;
        kiv::grid3::PartHandle part = 0;
        // The cell is two columns wide and one row high, so it covers columns 1 and 2 of row 1. A
        // failed creation leaves the handle at 0.
        EXPECT_EQ(print->createCell(1, 1, 2, 1, cell), kiv::RESULT_OK);
        EXPECT_EQ(print->addTextPart(cell, text, 3, part), kiv::RESULT_OK);
        return cell;
    }

    kiv::IComponent* component = nullptr;
    IPrint* print = nullptr;
    kiv::grid3::PrintImpl* impl = nullptr;
    kivtest::TempDir dir;
    // Members are initialised in the order of their declaration, so dir has to stay above pdf,
    // which reads its path.
    const std::string pdf = dir.path() + "/print.pdf";
    bool landscape = false;
};

TEST_F(PrintComponentTest, StartsInPageModeWithoutGridLinesAt96Dpi) {
    EXPECT_TRUE(read<bool>("PageMode", "_mode"));
    EXPECT_FALSE(read<bool>("GridLine", "_horiVisiable"));
    EXPECT_FALSE(read<bool>("GridLine", "_vertVisiable"));
    EXPECT_EQ(read<int>("DPI", "_dpi"), 96);
    EXPECT_DOUBLE_EQ(read<double>("Scale", "_scale"), 1.0);
    EXPECT_EQ(impl->sheet()->ownerComponent(), component);
    EXPECT_EQ(impl->sheet()->widget(), nullptr);
}

TEST_F(PrintComponentTest, SettingsByName) {
    struct Row {
        const char* name;
        const char* key;
        double value;
        kiv::RESULT answer;
    };
    // Both ranges exclude their ends: a scale lies strictly between 0.1 and 10, a DPI strictly
    // between 10 and 6000. The order of the rows matters, because the reads after the loop expect
    // the last accepted values, 0.11 and 5999.
    const Row rows[] = {
        {"Scale", "_scale", 10, kiv::RESULT_NONE},  {"Scale", "_scale", 9.99, kiv::RESULT_OK},
        {"Scale", "_scale", 0.1, kiv::RESULT_NONE}, {"Scale", "_scale", 0.09, kiv::RESULT_NONE},
        {"Scale", "_scale", 0.11, kiv::RESULT_OK},  {"DPI", "_dpi", 11, kiv::RESULT_OK},
        {"DPI", "_dpi", 10, kiv::RESULT_NONE},      {"DPI", "_dpi", 6000, kiv::RESULT_NONE},
        {"DPI", "_dpi", 5999, kiv::RESULT_OK},
    };
    for (const Row& row : rows) {
        Record values;
        // The table keeps every value as a double, but the DPI is an integer property and is sent
        // as one.
        if (std::string(row.key) == "_dpi") {
            values.setValueByName(row.key, static_cast<int>(row.value));
        } else {
            values.setValueByName(row.key, row.value);
        }
        EXPECT_EQ(set(row.name, values), row.answer) << row.name << " " << row.value;
    }
    EXPECT_EQ(read<int>("DPI", "_dpi"), 5999);
    EXPECT_NEAR(read<double>("Scale", "_scale"), 0.11, 1e-6);

    Record page;
    page.setValueByName("_width", 10.0);
    page.setValueByName("_height", 300.0);
    EXPECT_EQ(set("PageSize", page), kiv::RESULT_NONE);
    page.setValueByName("_width", 297.0);
    page.setValueByName("_height", 210.0);
    EXPECT_EQ(set("PageSize", page), kiv::RESULT_OK);
    EXPECT_DOUBLE_EQ(read<double>("PageSize", "_width"), 297.0);
    Record missing;
    // A record with the left margin alone is refused; it is not completed from the margins already
    // set.
    missing.setValueByName("_left", 1.0);
    EXPECT_EQ(set("Margin", missing), kiv::RESULT_NONE);

    // The settings without effect: taken, and read as empty texts, false and 0.
    Record color;
    color.setValueByName("_color", std::string("255,0,0"));
    for (const char* name : {"GridColor", "BackgroundColor", "BorderColor"}) {
        EXPECT_EQ(set(name, color), kiv::RESULT_OK) << name;
        // The answer to the set was RESULT_OK, yet the colour does not come back: for these names
        // a successful set does not mean a stored value.
        EXPECT_EQ(read<std::string>(name, "_color"), "") << name;
    }
    EXPECT_EQ(read<std::string>("Format", "_format"), "");
    EXPECT_EQ(read<std::string>("AlternateColor", "_color1"), "");
    EXPECT_EQ(read<std::string>("AlternateColor", "_color2"), "");
    Record count;
    count.setValueByName("_count", 4u);
    EXPECT_EQ(set("HoriLock", count), kiv::RESULT_OK);
    EXPECT_EQ(read<unsigned int>("HoriLock", "_count"), 0u);
    Record on;
    on.setValueByName("_antialias", true);
    EXPECT_EQ(set("Antialias", on), kiv::RESULT_OK);
    EXPECT_FALSE(read<bool>("Antialias", "_antialias"));
    // It starts as true because a getter writing the default false would then show. The typed
    // getter answers RESULT_OK without writing, while the read by name above gives false.
    bool untouched = true;
    EXPECT_EQ(print->antialias(untouched), kiv::RESULT_OK);
    EXPECT_TRUE(untouched);
    // An unknown name has its own answer, distinct from the RESULT_NONE given for a refused value.
    Record none;
    get("Visible", none, kiv::RESULT_NO_PROPERTY);
}

TEST_F(PrintComponentTest, SlotsHoldADataViewAndASheetContext) {
    std::vector<kiv::IComponent*> plugs;
    // getPlugs ignores the case of the slot name and appends to the vector, one null for an empty
    // slot. That is why two calls give two entries and why plugs is cleared before each later
    // round.
    EXPECT_TRUE(component->getPlugs("dataview", plugs));
    EXPECT_TRUE(component->getPlugs("sheetcontext", plugs));
    EXPECT_EQ(plugs, (std::vector<kiv::IComponent*>{nullptr, nullptr}));
    // False means that there is no such slot; an empty slot answers true.
    EXPECT_FALSE(component->getPlugs("FocusGroup", plugs));

    kiv::IComponent* context = make("kiv.grid3test.SheetContext");
    kiv::IComponent* plain = make("kiv.grid3test.RenderDevice");
    EXPECT_FALSE(component->installPlugToSlot("DataView", plain));
    // Installing does compare the case: this spelling was good enough for getPlugs above, and the
    // same context is accepted two lines further down under the exact name.
    EXPECT_FALSE(component->installPlugToSlot("sheetcontext", context));
    EXPECT_FALSE(component->installPlugToSlot("SheetContext", nullptr));
    EXPECT_TRUE(component->installPlugToSlot("SheetContext", context));

    // This fills the "DataView" slot and returns the view behind the plug, which the sheet is then
    // bound to.
    kiv::IComponent* dbView = plugItems(component);
    kiv::IComponent* dataView = component->getPlug("DataView");
    EXPECT_EQ(dataView, nullptr) << "the print component hands out no plug by name";
    EXPECT_TRUE(impl->sheet()->isBound());
    EXPECT_EQ(impl->sheet()->dbView(), dbView);
    int registered = 0;
    kivtest::call(dbView, "registeredCount", registered);
    // The sheet registers with the view exactly once; a second registration would be left behind
    // when the slot is emptied.
    EXPECT_EQ(registered, 1);
    plugs.clear();
    component->getPlugs("DataView", plugs);
    component->getPlugs("SheetContext", plugs);
    ASSERT_EQ(plugs.size(), 2u);
    EXPECT_NE(plugs[0], nullptr);
    EXPECT_EQ(plugs[1], context);

    // The empty name with no plug empties both; the sheet lets the view go.
    component->uninstallPlugFromSlot("", nullptr);
    plugs.clear();
    component->getPlugs("DataView", plugs);
    component->getPlugs("SheetContext", plugs);
    EXPECT_EQ(plugs, (std::vector<kiv::IComponent*>{nullptr, nullptr}));
    EXPECT_FALSE(impl->sheet()->isBound());
    kivtest::call(dbView, "registeredCount", registered);
    EXPECT_EQ(registered, 0);
}

TEST_F(PrintComponentTest, ReleasedWhileBoundItUnregistersFromTheView) {
    kiv::IComponent* dbView = plugItems(component);
    EXPECT_TRUE(component->installPlugToSlot("SheetContext", make("kiv.grid3test.SheetContext")));
    release(component);
    // The count starts at -1, so a 0 can only come from the view itself, which outlives the
    // component. Both slots were still filled at the release.
    int registered = -1;
    kivtest::call(dbView, "registeredCount", registered);
    EXPECT_EQ(registered, 0);
}

TEST_F(PrintComponentTest, CellsPartsAndBlocksWorkWithoutAWidget) {
    kiv::grid3::CellHandle cell = textCell(L"合计");
    ASSERT_NE(cell, 0u);
    kiv::grid3::CellHandle found = 0;
    // The lookup is for column 2, while the cell was created at column 1 with width 2, so any
    // covered position finds it.
    EXPECT_EQ(print->cellAt(2, 1, 1, 1, found), kiv::RESULT_OK);
    EXPECT_EQ(found, cell);
    EXPECT_EQ(print->setCellFillColor(cell, 0xff0000ffu), kiv::RESULT_OK);
    EXPECT_EQ(print->createBlock(1, 3, 2, 2, "", Record()), kiv::RESULT_OK);
    std::string name;
    // Blocks are indexed from 0, although the number in the first block's name is 1.
    EXPECT_EQ(print->blockName(0, name), kiv::RESULT_OK);
    EXPECT_EQ(name, "块1");
    // Through the procedure table as a script calls it.
    int x = 4, y = 4, w = 1, h = 1;
    unsigned long long byName = 0;
    // The arguments are variables because the call passes them by reference, and the new handle
    // comes back in the last one. After the removal below that handle is stale and serves the
    // loop.
    EXPECT_EQ(kivtest::call(component, "createCell", x, y, w, h, byName), kiv::RESULT_OK);
    EXPECT_NE(byName, 0u);
    EXPECT_EQ(kivtest::call(component, "removeCellAt", x, y), kiv::RESULT_OK);
    // A removed, made-up or null handle answers 0.
    for (unsigned long long handle : {byName, cell + 1000, 0ull}) {
        // The 7 shows that a refused call still overwrites its output with 0 and does not leave
        // the caller's old value there.
        kiv::grid3::PartHandle part = 7;
        EXPECT_EQ(print->addTextPart(handle, L"x", 3, part), kiv::RESULT_NONE) << handle;
        EXPECT_EQ(part, 0u);
    }
    kiv::grid3::CellHandle none = 5;
    EXPECT_EQ(print->reservedOperation2(1, 1, 1, 1, none), kiv::RESULT_NONE);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(print->clear(), kiv::RESULT_OK);
    EXPECT_EQ(print->cellAt(1, 1, 1, 1, found), kiv::RESULT_NONE);
}

TEST_F(PrintComponentTest, TheRecordFormRoundTripsAndARefusedRecordKeepsTheSheet) {
    textCell(L"第一行");
    Record first;
    EXPECT_EQ(print->writeSheet(first), kiv::RESULT_OK);
    // A second component reads the record, so whatever matches afterwards must have travelled
    // through the record.
    kiv::IComponent* other = make("kiv.grid3.Print");
    EXPECT_EQ(other->read(first), kiv::RESULT_OK);
    Record second;
    EXPECT_EQ(other->write(second), kiv::RESULT_OK);
    // The two records were written at different moments, so the time entry is taken out of both
    // before they are compared. The two removals must also give the same answer.
    EXPECT_EQ(second.removeProperty(":datetime"), first.removeProperty(":datetime"));
    EXPECT_TRUE(Record::compare(second, first));

    Record broken;
    broken.copyFrom(first);
    // One cell without this one key is enough to have the whole record refused.
    broken.at("cells").at(0u).removeProperty("gy");
    EXPECT_EQ(print->readSheet(broken), kiv::RESULT_NONE) << "a refused record answers 0";
    EXPECT_EQ(component->read(broken), kiv::RESULT_NONE);
    // Both refused reads went to the component that still holds the cell from the first line of
    // the test, so a refusal must leave the old content in place.
    kiv::grid3::CellHandle found = 0;
    EXPECT_EQ(print->cellAt(1, 1, 1, 1, found), kiv::RESULT_OK) << "the sheet stays";
}

TEST_F(PrintComponentTest, WithoutAListenerItPrintsTheSheetAsOnePage) {
    textCell(L"单页");
    // The cancelled print comes first because the accepted one creates the file, after which its
    // absence could no longer be checked. Cancelling still answers RESULT_OK.
    answer(false);
    EXPECT_EQ(print->print(), kiv::RESULT_OK);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    answer(true);
    EXPECT_EQ(kivtest::call(component, "print"), kiv::RESULT_OK);
    EXPECT_EQ(grid3test::pdfPages(pdf), 1);
    EXPECT_FALSE(landscape);
}

TEST_F(PrintComponentTest, AListenerPrintsItsPagesAndTheSheetKeepsTheLast) {
    grid3test::PageListener listener;
    ASSERT_TRUE(kiv::connectSignal(
        component, kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"), &listener,
        "onBeginPage", false));
    listener.pages = 3;
    Record page;
    page.setValueByName("_width", 297.0);
    page.setValueByName("_height", 210.0);
    ASSERT_EQ(set("PageSize", page), kiv::RESULT_OK);
    answer(true);
    EXPECT_EQ(print->print(), kiv::RESULT_OK);
    // 297 is wider than 210 is high, which turns the paper to landscape.
    EXPECT_TRUE(landscape);
    EXPECT_EQ(grid3test::pdfPages(pdf), 3);
    // Three pages take four calls: the job learns that there are no more pages only by asking for
    // index 3.
    EXPECT_EQ(listener.asked, (std::vector<int>{0, 1, 2, 3}));
    const GSheet& sheet = *impl->sheet();
    // Each page record replaces the content of the component's own sheet, so one cell remains and
    // not three.
    ASSERT_EQ(sheet.cells().size(), 1u);
    EXPECT_EQ(sheet.cells().begin()->second->bind.part(0)->data, L"第3页");

    // The list grows over all prints, so the first job's entries are removed before the second
    // one.
    listener.asked.clear();
    answer(true, 2, 3);
    EXPECT_EQ(print->print(), kiv::RESULT_OK);
    // Pages 2 to 3 of the dialog become the indexes 1 and 2. The range ends the job here, so there
    // is no further call to find the end.
    EXPECT_EQ(listener.asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(grid3test::pdfPages(pdf), 2);
}

}  // namespace
