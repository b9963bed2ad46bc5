// The sheet's settings, styles, parts and dictionary: validity ranges and "changed" answers,
// and the named blocks with their signals.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kivtest/callrecorder.h"

namespace {

using kiv::data::Record;

// Checks GSheet directly, without a real component around it. Settings run as a table: each row
// makes one change on a fresh sheet, compares the answer and then inspects the state. The style
// tests follow how cells share a style until one is changed, and the part tests cover indexes,
// dictionary text and labels. The block tests attach call recorders as sender and listener to see
// which signals go out and in what order. Each test calls grid3test::application() before it makes
// a sheet.
struct SheetSettingCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts in names.
    const char* name;
    std::function<bool(GSheet&)> change;
    bool answer;
    // Checked whatever the answer was, so a refused change also has to show the old value.
    std::function<bool(const GSheet&)> holds;
};

class SheetSetting : public ::testing::TestWithParam<SheetSettingCase> {};

TEST_P(SheetSetting, AnswersAndKeeps) {
    grid3test::application();
    GSheet sheet;
    const int generation = sheet.layoutGeneration();
    EXPECT_EQ(GetParam().change(sheet), GetParam().answer);
    EXPECT_TRUE(GetParam().holds(sheet));
    // Only false promises an untouched layout. True does not promise a new one: SameMargins is
    // accepted and the generation stays 0.
    if (!GetParam().answer) {
        EXPECT_EQ(sheet.layoutGeneration(), generation) << "no relayout";
    }
}

// The return value says whether the margins were accepted; whether they differ from before comes
// back in changed. Only the left margin varies, the other three stay at 15.
bool marginsChanged(GSheet& sheet, double left, bool& changed) {
    return sheet.setMargins(QSizeF(left, 15), QSizeF(15, 15), changed);
}

// The refused rows also pin the defaults: page 210 x 297, margins 15, zoom 0.6, 72 dpi, columns 25
// wide. Limits are excluded, so a page width of 10 fails and 10.5 passes. The scale follows zoom
// and dpi: 0.6 * 5999 / 25.4 is about 141.7. False can also mean that nothing changed, as for the
// same default cell size or a repeated setHead. A column size of 0.5 is answered with true, yet
// the column keeps its 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetSetting,
    ::testing::Values(
        SheetSettingCase{"NarrowPage", [](GSheet& s) { return s.setPageSize(QSizeF(10, 300)); },
                         false, [](const GSheet& s) { return s.pageSize == QSizeF(210, 297); }},
        SheetSettingCase{"JustWideEnough",
                         [](GSheet& s) { return s.setPageSize(QSizeF(10.5, 300)); }, true,
                         [](const GSheet& s) { return s.pageSize == QSizeF(10.5, 300); }},
        SheetSettingCase{"SameMargins",
                         [](GSheet& s) {
                             // Starts as true, so the call has to clear it. 15 is already the left
                             // margin: accepted, but not a change.
                             bool changed = true;
                             return marginsChanged(s, 15, changed) && !changed;
                         },
                         true, [](const GSheet& s) { return s.layoutGeneration() == 0; }},
        SheetSettingCase{"NegativeMargin",
                         [](GSheet& s) {
                             // The case yields false only if the call refuses the margin and also
                             // clears changed, which starts as true.
                             bool changed = true;
                             return marginsChanged(s, -1, changed) || changed;
                         },
                         false, [](const GSheet& s) { return s.marginLeftTop == QSizeF(15, 15); }},
        SheetSettingCase{"NanMargin",
                         [](GSheet& s) {
                             // NaN compares false with everything, so a test for "below zero"
                             // alone would let it through.
                             bool changed = true;
                             return marginsChanged(s, std::nan(""), changed);
                         },
                         false, [](const GSheet& s) { return s.marginLeftTop == QSizeF(15, 15); }},
        SheetSettingCase{"ZoomTen", [](GSheet& s) { return s.setZoom(10); }, false,
                         [](const GSheet& s) { return s.zoom == 0.6f; }},
        SheetSettingCase{"ZoomATenthAsDouble", [](GSheet& s) { return s.setZoom(0.1); }, false,
                         [](const GSheet& s) { return s.zoom == 0.6f; }},
        SheetSettingCase{"ZoomJustAboveATenth", [](GSheet& s) { return s.setZoom(0.11); }, true,
                         [](const GSheet& s) { return s.zoom == 0.11f; }},
        SheetSettingCase{"DpiTen", [](GSheet& s) { return s.setDpi(10); }, false,
                         [](const GSheet& s) { return s.dpi == 72; }},
        SheetSettingCase{
            "Dpi5999", [](GSheet& s) { return s.setDpi(5999); }, true,
            [](const GSheet& s) { return s.dpi == 5999 && s.scale == s.zoom * 5999 / 25.4f; }},
        SheetSettingCase{"Dpi6000", [](GSheet& s) { return s.setDpi(6000); }, false,
                         [](const GSheet& s) { return s.dpi == 72; }},
        SheetSettingCase{
            "HideLettersKeepNumbers",
            [](GSheet& s) { return s.setHead(false, true) && !s.setHead(false, true); }, true,
            [](const GSheet& s) { return s.vertAxis.size(0) == 0 && s.horiAxis.size(0) == 16; }},
        SheetSettingCase{"SameDefaultCellSize",
                         [](GSheet& s) { return s.setDefaultCellSize(25, 9); }, false,
                         [](const GSheet& s) { return s.horiAxis.defaultSize == 25; }},
        SheetSettingCase{"ZeroDefaultCellSize",
                         [](GSheet& s) { return s.setDefaultCellSize(0, 9); }, false,
                         [](const GSheet& s) { return s.horiAxis.defaultSize == 25; }},
        SheetSettingCase{"NegativeColumn", [](GSheet& s) { return s.setColumnSize(-1, 30); }, false,
                         [](const GSheet& s) { return s.horiAxis.currentSizes.size() == 1; }},
        SheetSettingCase{"TooSmallColumnStillAnswersTrue",
                         [](GSheet& s) { return s.setColumnSize(2, 0.5f); }, true,
                         [](const GSheet& s) { return s.horiAxis.size(2) == 25; }}),
    [](const ::testing::TestParamInfo<SheetSettingCase>& info) { return info.param.name; });

TEST(SheetStyles, TheDefaultFillStaysOffForNewCellsAndPenStyleZeroHidesLines) {
    grid3test::application();
    GSheet sheet;
    // Serial 0 addresses the default style, the one new cells start from. The colour carries red
    // in its lowest byte: 0xff0000ff is opaque red, as the QColor below shows.
    ASSERT_TRUE(sheet.setCellFill(0, 0xff0000ff));
    auto cell = sheet.createCell(1, 1, 1, 1);
    EXPECT_EQ(cell->bind.style->fillMode, GCellStyle::NoFill);
    EXPECT_EQ(cell->bind.style->fillColor, QColor(255, 0, 0));
    // Given a real cell's serial, the same call also switches the fill on. For the default it only
    // passed on the colour.
    ASSERT_TRUE(sheet.setCellFill(cell->serial(), 0xff00ff00));
    EXPECT_EQ(cell->bind.style->fillMode, GCellStyle::FS_SOLID);

    // Side -1 sets all four lines at once. The last argument is the pen style.
    ASSERT_TRUE(sheet.setCellBorder(cell->serial(), -1, 0.5f, 0xff000000, 1));
    EXPECT_TRUE(cell->bind.style->bottomLine.isDrawn());
    // Pen style 0 hides the lines even though the width is 2, so the width alone does not decide
    // whether a line is drawn.
    ASSERT_TRUE(sheet.setCellBorder(cell->serial(), -1, 2, 0xff000000, 0));
    for (const GCellLine* line : {&cell->bind.style->leftLine, &cell->bind.style->topLine,
                                  &cell->bind.style->rightLine, &cell->bind.style->bottomLine}) {
        EXPECT_FALSE(line->isDrawn());
    }
    // Side 2 is the right line. The left one was hidden just before and must stay so.
    ASSERT_TRUE(sheet.setCellBorder(cell->serial(), 2, 1, 0xff0000ff, 1));
    EXPECT_TRUE(cell->bind.style->rightLine.isDrawn());
    EXPECT_FALSE(cell->bind.style->leftLine.isDrawn());
}

TEST(SheetStyles, NewCellsShareTheDefaultUntilOneChangesAndKeepItWhenTheDefaultChanges) {
    grid3test::application();
    GSheet sheet;
    auto first = sheet.createCell(1, 1, 1, 1);
    auto second = sheet.createCell(2, 1, 1, 1);
    // Both cells refer to one style object until either is edited.
    EXPECT_TRUE(first->bind.style.isSharedWith(second->bind.style));
    EXPECT_FLOAT_EQ(first->bind.style->marginLeft, GCellStyle::kDefaultMargin);

    // The edit gives the first cell a style of its own. Without that split the second cell would
    // turn green as well.
    ASSERT_TRUE(sheet.setCellFill(first->serial(), 0xff00ff00));
    EXPECT_FALSE(first->bind.style.isSharedWith(second->bind.style));
    EXPECT_EQ(first->bind.style->fillMode, GCellStyle::FS_SOLID);
    EXPECT_EQ(second->bind.style->fillMode, GCellStyle::NoFill);

    // The default is changed in two ways, directly through style(0) and through a setter given
    // serial 0. The third cell must show both changes.
    GSheet::setFont(*sheet.style(0), L"Noto Sans", 7, 0xff0000ff, true, false, false);
    ASSERT_TRUE(sheet.setCellAlignment(0, Qt::AlignRight | Qt::AlignTop));
    auto third = sheet.createCell(3, 1, 1, 1);
    EXPECT_EQ(third->bind.style->alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_DOUBLE_EQ(third->bind.style->font.pointSizeF(), 7);
    EXPECT_FLOAT_EQ(third->bind.style->marginLeft, GCellStyle::kDefaultMargin);
    // The second cell was made under the old default and keeps it: a new default reaches later
    // cells only, so its font stays at 4 while the third has 7.
    EXPECT_EQ(second->bind.style->alignment, GCellStyle::kDefaultAlignment);
    EXPECT_DOUBLE_EQ(second->bind.style->font.pointSizeF(), 4);
}

TEST(SheetParts, PartIndexesDictionaryAndOwnStyles) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    // edit() gives write access to the cell's style. The margin of 2 set here is what the part's
    // own style must not take over further down.
    cell->bind.style.edit().marginLeft = 2;
    // This pointer is used again after a second part has been added, so growing the list must not
    // move the parts already in it.
    GSheetBind::Part* text = sheet.addPart(cell->serial(), GSheetBindPart::Text, 3);
    sheet.addPart(cell->serial(), GSheetBindPart::Image, 0);
    EXPECT_EQ(cell->bind.part(1)->type, GSheetBindPart::Image);
    // Two parts have the indexes 0 and 1; index 2 is already past the end.
    EXPECT_EQ(cell->bind.part(2), nullptr);
    EXPECT_FALSE(cell->bind.removePart(2)) << "index = count";
    EXPECT_FALSE(cell->bind.removePart(-1));

    EXPECT_TRUE(sheet.setDictText("title", L"月报"));
    // False here means that the text was already the same. The entry stays, and a different text
    // is answered with true again.
    EXPECT_FALSE(sheet.setDictText("title", L"月报"));
    EXPECT_TRUE(sheet.setDictText("title", L"年报"));
    text->id = "title";
    text->data = L"own";
    // The id is looked up in the dictionary and a hit replaces the part's data. With the id "none"
    // there is no entry, and the part keeps its own text.
    text->applyTextVariable(sheet.dictionary());
    EXPECT_EQ(text->data, L"年报");
    text->id = "none";
    text->data = L"own";
    text->applyTextVariable(sheet.dictionary());
    EXPECT_EQ(text->data, L"own");

    GCellStyle& own = text->ownStyle();
    // A part's own style starts with no margin, not with the cell's 2.
    EXPECT_EQ(own.marginLeft, 0);
    EXPECT_EQ(&text->ownStyle(), &own) << "made once";
    // The serial is read before the removal, since the part must not be touched afterwards.
    // Looking it up then gives null.
    const std::uint64_t removed = cell->bind.part(1)->serial();
    EXPECT_TRUE(cell->bind.removePart(1));
    EXPECT_EQ(sheet.part(removed), nullptr);
}

TEST(SheetParts, DesignLabelsFollowTheType) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    // Types 1 and 2 show the data as it is, 8 puts a prefix before the data, and 5, 7, 9 and 10
    // put one before the field. Types 6 and 11 write nothing.
    const struct {
        int type;
        const wchar_t* label;
    } cases[] = {{1, L"d"},    {2, L"d"},    {5, L"[#]f"},  {6, L"kept"}, {7, L"[V]f"},
                 {8, L"[E]d"}, {9, L"[*]f"}, {10, L"[~]f"}, {11, L"kept"}};
    for (const auto& c : cases) {
        GSheetBind::Part* part = sheet.addPart(cell->serial(), c.type, 3);
        part->data = L"d";
        part->field = L"f";
        // Seeded so that a type which leaves the label alone can be told from one that sets it to
        // empty.
        std::wstring label = L"kept";
        part->displayText(label);
        EXPECT_EQ(label, c.label) << c.type;
    }
}

struct BlockFixture {
    BlockFixture() {
        listener.addSignalSlot("onCreated", createdId);
        listener.addSignalSlot("onSelected", selectedId);
        EXPECT_TRUE(kiv::connectSignal(&sender, createdId, &listener, "onCreated", false));
        EXPECT_TRUE(kiv::connectSignal(&sender, selectedId, &listener, "onSelected", false));
        sheet.setComponent(&sender);
    }
    // Detaches the sheet while sender is still alive; the members are destroyed only after this
    // body.
    ~BlockFixture() { sheet.setComponent(nullptr); }

    const kiv::EventId createdId{"kiv.grid3.signal.sheetblock.created", "#B"};
    const kiv::EventId selectedId{"kiv.grid3.signal.sheetblock.selected", "#B"};
    kivtest::CallRecorder sender;
    kivtest::CallRecorder listener;
    GSheet sheet;
};

TEST(SheetBlocks, AnUnnamedBlockTakesTheFirstFreeNameAndIsSelected) {
    grid3test::application();
    BlockFixture fixture;
    GSheetBlockSet& blocks = fixture.sheet.blocks();
    ASSERT_TRUE(blocks.add(1, 1, 2, 2, "块1", Record::nil()));
    ASSERT_TRUE(blocks.add(5, 1, 2, 2, "块3", Record::nil()));
    // Drops the calls recorded for the first two blocks, so that only the unnamed one is looked
    // at.
    fixture.listener.clear();
    // Columns 1 to 2 and 5 to 6 are taken, so 3 to 4 fits exactly between them. The name is the
    // first free number: 1 and 3 are in use, which gives 2, where counting the blocks would give 3
    // and collide.
    ASSERT_TRUE(blocks.add(3, 1, 2, 2, "", Record::nil())) << "touching at an edge";
    EXPECT_EQ(fixture.listener.calls(),
              (std::vector<std::string>{"onCreated(块2)", "onSelected(块2)"}));
    // Column 4, row 2 belongs to the block just added.
    EXPECT_FALSE(blocks.add(4, 2, 1, 1, "", Record::nil())) << "sharing a cell";
    EXPECT_FALSE(blocks.add(9, 9, 1, 1, "块1", Record::nil())) << "a taken name";
    std::string name;
    // Indexes follow the order of adding, not the place on the sheet: the block in the middle came
    // last and has index 2.
    ASSERT_TRUE(blocks.nameAt(2, name));
    EXPECT_EQ(name, "块2");
    int index = -1;
    EXPECT_TRUE(blocks.indexOf("块3", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(blocks.rename("块1", "块3"));
    EXPECT_TRUE(blocks.rename("块1", "top"));
    // Renaming carries the label along with the name.
    EXPECT_EQ(blocks.find("top")->label, L"top");
    fixture.listener.clear();
    EXPECT_TRUE(blocks.clear());
    // Clearing reports one selection of the empty name and no signal for each block. With no
    // blocks left, a second clear answers false and stays silent.
    EXPECT_EQ(fixture.listener.calls(), (std::vector<std::string>{"onSelected()"}));
    fixture.listener.clear();
    EXPECT_FALSE(blocks.clear());
    EXPECT_TRUE(fixture.listener.calls().empty());
}

TEST(SheetBlocks, ReadingARecordAnnouncesTheBlocksOfASheetThatTookIt) {
    grid3test::application();
    BlockFixture fixture;
    GSheet source;
    Record extend("extend");
    extend.setValueByName("level", 2);
    // The source sheet has no component, so adding blocks here does not reach the fixture's
    // listener.
    source.blocks().add(1, 1, 1, 1, "a", extend);
    source.blocks().add(2, 1, 1, 1, "b", Record::nil());
    Record record("sheet");
    source.write(record);
    // The label is optional in a record: without it the read still succeeds and the label comes
    // out empty.
    record.at("blocks").at(1u).removeProperty("label");
    ASSERT_TRUE(fixture.sheet.read(record));
    // Reading announces each block in record order but selects none, unlike adding an unnamed
    // block by hand.
    EXPECT_EQ(fixture.listener.calls(), (std::vector<std::string>{"onCreated(a)", "onCreated(b)"}));
    EXPECT_EQ(fixture.sheet.blocks().find("b")->label, L"");
    EXPECT_EQ(fixture.sheet.blocks().selection(), "");
    Record out;
    // The extra record given with block "a" has to survive both the write and the read.
    ASSERT_TRUE(fixture.sheet.blocks().extendOf("a", out));
    int level = 0;
    EXPECT_TRUE(out.getValueByName("level", level));
    EXPECT_EQ(level, 2);
}

}  // namespace
