// Record templates: fields, totals, the last field, cell look-up and the row segments a
// template lays a row out in.

#include <gtest/gtest.h>

#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/track.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::grid::RecordTemplateData;
using kiv::grid::Track;

namespace {

// The ASSERT inside this void helper returns from the helper alone, so after a refused field the
// calling test still runs on; the streamed name tells which field it was.
void addField(RecordTemplateData& t, const std::string& name, int column, int row, int columnSpan,
              int rowSpan) {
    ASSERT_EQ(t.setField(name, column, row, columnSpan, rowSpan, nullptr, "", false), RESULT_OK)
        << name;
}

TEST(RecordTemplate, OneFieldWithoutSizesIsOneDefaultRow) {
    RecordTemplateData t("t");
    // With no addSize call, row 0 takes the default size, which is where the 22 comes from.
    addField(t, "a", 0, 0, 1, 1);
    t.update();
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.axisCount(), 1);
    EXPECT_EQ(t.pixelsSizeTotal(), 22);
}

TEST(RecordTemplate, TotalsCoverEveryFieldAndTheLastFieldReachesFurthest) {
    RecordTemplateData t("t");
    addField(t, "a", 0, 0, 1, 1);
    // "b" ends at column 2 + 1 = 3 and row 1 + 2 = 3, which sets both totals. Two sizes are listed
    // for three rows, so the third row counts with the default 22.
    addField(t, "b", 2, 1, 1, 2);
    t.addSize(10);
    t.addSize(20);
    t.update();
    EXPECT_EQ(t.axisCount(), 3);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.pixelsSizeTotal(), 10 + 20 + 22);
    ASSERT_NE(t.lastField(), nullptr);
    EXPECT_EQ(t.lastField()->name, "b");

    // On a column tie the deeper field wins, in either order.
    for (bool deeperFirst : {true, false}) {
        // Both fields end at column 3 (2 + 1 and 1 + 2), while "deep" ends at row 2 and "flat" at
        // row 1. Adding them in both orders shows that insertion order does not decide.
        RecordTemplateData tie("tie");
        if (deeperFirst) addField(tie, "deep", 2, 0, 1, 2);
        addField(tie, "flat", 1, 0, 2, 1);
        if (!deeperFirst) addField(tie, "deep", 2, 0, 1, 2);
        tie.update();
        ASSERT_NE(tie.lastField(), nullptr);
        EXPECT_EQ(tie.lastField()->name, "deep") << deeperFirst;
    }
}

TEST(RecordTemplate, SizesPastTheListAreTheDefault) {
    RecordTemplateData t("t");
    t.addSize(5);
    t.addSize(6);
    t.addSize(7);
    EXPECT_EQ(t.size(2), 7);
    EXPECT_EQ(t.size(5), 22);
    // A negative index is answered like one past the end, so callers need no range check of their
    // own.
    EXPECT_EQ(t.size(-1), 22);
    t.setDefaultSize(30);
    // The default is read at look-up: the new value shows without an update().
    EXPECT_EQ(t.size(5), 30);
}

TEST(RecordTemplate, RemovingAFieldRenumbersTheOthers) {
    RecordTemplateData t("t");
    addField(t, "a", 0, 0, 1, 1);
    addField(t, "b", 1, 0, 1, 1);
    addField(t, "c", 2, 0, 1, 1);
    t.update();
    EXPECT_EQ(t.removeField("a"), RESULT_OK);
    EXPECT_EQ(t.removeField("a"), RESULT_NONE);
    // Indexes close up after a removal, so an index kept from before may name another field: "b"
    // goes from 1 to 0.
    EXPECT_EQ(t.field("b")->index, 0);
    EXPECT_EQ(t.field("c")->index, 1);
    EXPECT_EQ(t.fieldAt(2), nullptr);
    // "c" was the field reaching furthest. Removing it leaves lastField() null instead of pointing
    // at a field that is gone, so callers must check for null until update() picks "b".
    EXPECT_EQ(t.removeField("c"), RESULT_OK);
    EXPECT_EQ(t.lastField(), nullptr);  // until the next update
    t.update();
    EXPECT_EQ(t.lastField()->name, "b");
}

TEST(RecordTemplate, SettingAFieldAgainKeepsItsPlace) {
    RecordTemplateData t("t");
    addField(t, "a", 0, 0, 1, 1);
    addField(t, "b", 1, 0, 1, 1);
    // A known name is overwritten in place: the column goes from 0 to 3, while the count stays 2
    // and the index 0.
    addField(t, "a", 3, 0, 1, 1);
    EXPECT_EQ(t.fieldCount(), 2);
    EXPECT_EQ(t.field("a")->index, 0);
    EXPECT_EQ(t.field("a")->column, 3);
}

TEST(RecordTemplate, OverlappingFieldsFindTheEarlierOne) {
    RecordTemplateData t("t");
    addField(t, "wide", 0, 0, 3, 1);
    addField(t, "under", 1, 0, 1, 2);
    // Cell (column 1, row 0) lies in both fields and goes to the one added first. Row 1 is reached
    // by "under" alone, and column 3 is just past "wide", which covers columns 0 to 2.
    EXPECT_EQ(t.findField(1, 0)->name, "wide");
    EXPECT_EQ(t.findField(1, 1)->name, "under");
    EXPECT_EQ(t.findField(3, 0), nullptr);
}

TEST(RecordTemplate, RefusesFieldsOutsideTheBlock) {
    // A start must lie in 0 to 1023 and a span must be at least 1; a span of 1024 from 0 just
    // fits. The huge values would make row loops or sums run away if they were let in.
    struct Case {
        int column, row, columnSpan, rowSpan;
        kiv::RESULT answer;
    } cases[] = {
        {-1, 0, 1, 1, RESULT_NONE},         {0, -1, 1, 1, RESULT_NONE},
        {0, 0, 0, 1, RESULT_NONE},          {0, 0, 1, 0, RESULT_NONE},
        {0, 1024, 1, 1, RESULT_NONE},       {1024, 0, 1, 1, RESULT_NONE},
        {0, 1000000000, 1, 1, RESULT_NONE}, {0, 0, 1, 2147483647, RESULT_NONE},
        {1023, 1023, 1, 1, RESULT_OK},      {0, 0, 1024, 1024, RESULT_OK},
    };
    for (const Case& c : cases) {
        // A new template for each case keeps an accepted field from an earlier case out of the row
        // count checked below.
        RecordTemplateData t("t");
        EXPECT_EQ(t.setField("f", c.column, c.row, c.columnSpan, c.rowSpan, nullptr, "", false),
                  c.answer)
            << c.column << "," << c.row << " span " << c.columnSpan << "," << c.rowSpan;
        t.update();
        EXPECT_LE(t.rowCount(), RecordTemplateData::kMaxCells);
    }
}

TEST(RecordTemplate, RowSegmentsSkipWhatIsScrolledOff) {
    RecordTemplateData t("t");
    addField(t, "a", 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) t.addSize(22);
    t.update();

    Track track(Track::Vertical);
    int next = 1;
    int position = 100;
    // Of the 30 pixels scrolled off, row 0 uses 22 and row 1 loses the other 8. Row 1 therefore
    // covers 22 - 8 = 14 pixels, 100 to 114, though its segment still reports the full size 22.
    // Both next and position are carried on for whoever lays out the following rows.
    t.rowSegments(track, 30, next, position, 2, nullptr, 1);
    const auto& s = track.segments();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].templateRow, 1);
    EXPECT_EQ(s[0].size, 22);
    EXPECT_EQ(s[0].start, 100);
    EXPECT_EQ(s[0].end, 114);
    EXPECT_EQ(s[1].templateRow, 2);
    EXPECT_EQ(s[1].start, 114);
    EXPECT_EQ(s[1].end, 136);
    EXPECT_EQ(position, 136);
    EXPECT_EQ(next, 3);

    Track columns(Track::Horizontal);
    // Row segments belong to a vertical track; a horizontal one is left empty.
    t.rowSegments(columns, 0, next, position, 2, nullptr, 1);
    EXPECT_TRUE(columns.empty());
}

}  // namespace

#include "gridtesting.h"
#include "kiv.grid/istyletable.h"

namespace {

class RecordTemplateStyles : public gridtest::GridTest {};

TEST_F(RecordTemplateStyles, AnUnknownOrRemovedStyleFallsBackToTheDefault) {
    auto* table = kiv::grid::IStyleTable::cast(make("kiv.grid.StyleTable"));
    ASSERT_NE(table, nullptr);
    kiv::IComponent* known = nullptr;
    ASSERT_EQ(table->createStyle("known", known), RESULT_OK);

    RecordTemplateData t("t");
    ASSERT_EQ(t.setField("a", 0, 0, 1, 1, nullptr, "known", false), RESULT_OK);
    // setField does not check the style name, so a field may name a style that the table does not
    // have.
    ASSERT_EQ(t.setField("b", 1, 0, 1, 1, nullptr, "nowhere", false), RESULT_OK);
    EXPECT_EQ(t.field("a")->style(table), known);
    EXPECT_EQ(t.field("b")->style(table), table->defaultStyle());
    // Without a table there is no default to fall back to, so the answer is null.
    EXPECT_EQ(t.field("a")->style(nullptr), nullptr);

    ASSERT_EQ(table->removeStyle("known"), RESULT_OK);
    // The field stores the name and looks the style up on each call, so removing the style changes
    // the answer without touching the field.
    EXPECT_EQ(t.field("a")->style(table), table->defaultStyle());
    EXPECT_EQ(t.field("a")->styleName, "known");
}

}  // namespace
