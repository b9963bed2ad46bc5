// A line section's look-up of lines by record id: lines without a record, ids repeated, lines
// added after a look-up and a section cleared and filled again; pending lines made where
// reached; the float steps whose sums a layout may compute instead of storing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/engine/glines.h"
#include "kiv/store/btreeview.h"

namespace {

class GLinesTest : public ::testing::Test {
protected:
    void SetUp() override { grid3test::useBundles(); }

    // A line showing a new record of the id, added to the section.
    GLine* addRecordLine(const std::string& id) {
        const kiv::BTree& node = view.root().addFreeNode(grid3test::itemMeta(), id);
        return addLine(std::make_unique<GTreeObject>(node));
    }
    GLine* addLine(std::unique_ptr<G3::IObject> object) {
        owned.push_back(std::make_unique<GLine>(std::move(object), owned.size() + 1));
        section.add(owned.back().get());
        return owned.back().get();
    }

    kiv::BTreeView view;
    std::vector<std::unique_ptr<GLine>> owned;
    GLineSection section{GLine::Scrolling};
};

TEST_F(GLinesTest, LinesAreFoundByTheirRecordsIds) {
    EXPECT_EQ(section.lineForKey(""), nullptr);
    EXPECT_EQ(section.lineForKey("a"), nullptr);
    GLine* head = addLine(std::make_unique<GHeadObject>());
    addLine(nullptr);
    addLine(std::make_unique<GCustomObject>());
    const std::string ids[] = {"a",
                               "b",
                               "工单-1",
                               "工单-2",
                               "0f8fad5b-d9cb-469f-a165-70867728950e",
                               "0f8fad5b-d9cb-469f-a165-70867728950f"};
    std::vector<GLine*> shown;
    for (const std::string& id : ids) shown.push_back(addRecordLine(id));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(section.lineForKey(ids[i]), shown[i]) << ids[i];
    }
    EXPECT_EQ(section.lineForKey(""), head);  // the first line, whatever it shows
    for (const char* missing : {"c", "工单", "A", "0f8fad5b-d9cb-469f-a165-70867728950"}) {
        EXPECT_EQ(section.lineForKey(missing), nullptr) << missing;
    }
}

TEST_F(GLinesTest, ALaterLineOfTheSameRecordIdIsTheOneFound) {
    // The repeat near or far from the first line (around the lines placed together).
    for (const int distance : {1, 7, 8, 9, 40}) {
        section.clear();
        GLine* first = addRecordLine("a");
        GLine* between = nullptr;
        for (int i = 1; i < distance; ++i) between = addRecordLine("b" + std::to_string(i));
        GLine* second = addRecordLine("a");
        EXPECT_NE(second, first);
        EXPECT_EQ(section.lineForKey("a"), second) << distance;
        if (between != nullptr) {
            EXPECT_EQ(section.lineForKey("b" + std::to_string(distance - 1)), between);
        }
        // Also when the later line comes after a look-up.
        GLine* third = addRecordLine("a");
        EXPECT_EQ(section.lineForKey("a"), third) << distance;
    }
}

TEST_F(GLinesTest, LinesAddedAfterALookUpAreFoundWithTheEarlierOnes) {
    std::vector<GLine*> shown;
    // Batches of growing size: the key table grows between look-ups.
    for (int batch = 0, n = 0; batch < 6; ++batch) {
        for (int i = 0; i < (1 << (batch * 2)); ++i, ++n) {
            shown.push_back(addRecordLine("r" + std::to_string(n)));
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_EQ(section.lineForKey("r" + std::to_string(i)), shown[i])
                << "batch " << batch << ", line " << i;
        }
        EXPECT_EQ(section.lineForKey("r" + std::to_string(shown.size())), nullptr);
    }
}

TEST_F(GLinesTest, AClearedSectionFindsOnlyTheLinesAddedSince) {
    addRecordLine("a");
    addRecordLine("b");
    ASSERT_NE(section.lineForKey("a"), nullptr);
    section.clear();
    EXPECT_EQ(section.lineForKey("a"), nullptr);
    EXPECT_EQ(section.lineForKey(""), nullptr);
    GLine* b = addRecordLine("b");
    GLine* c = addRecordLine("c");
    EXPECT_EQ(section.lineForKey("a"), nullptr);
    EXPECT_EQ(section.lineForKey("b"), b);
    EXPECT_EQ(section.lineForKey("c"), c);
    EXPECT_EQ(b->index, 0);
}

// Makes each pending line it is asked for, without a record.
class LineMaker : public GLineMaker {
public:
    GLine* makeLine(const GLineSection&, std::size_t index) override {
        made.push_back(std::make_unique<GLine>(nullptr, 1000000 + index));
        return made.back().get();
    }
    const std::string& pendingKey(const GLineSection&, std::size_t) override {
        static const std::string none;
        return none;
    }
    bool findKey(const GLineSection&, const std::string&, std::size_t&) override { return false; }
    bool showsFoundRecord(const GLineSection&, std::size_t, const std::string&) override {
        return false;
    }

    std::vector<std::unique_ptr<GLine>> made;
};

// A pending line is made once, where it is reached, far from the lines before it; lines added
// after the pending ones follow them, and a cleared section holds none of its former lines.
TEST_F(GLinesTest, PendingLinesAreMadeOnceWhereReached) {
    LineMaker maker;
    GLine* head = addLine(std::make_unique<GHeadObject>());
    section.addPending(&maker, 2000);
    ASSERT_EQ(section.lines.size(), 2001u);
    EXPECT_EQ(section.lines.made(0), head);
    EXPECT_EQ(section.lines.made(1500), nullptr);
    GLine* far = section.lines[1500];
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->index, 1500);
    EXPECT_EQ(far->flags & 7, GLine::Scrolling);
    EXPECT_EQ(section.lines.made(1500), far);
    EXPECT_EQ(section.lines.made(1499), nullptr);
    EXPECT_EQ(section.lines.made(1501), nullptr);
    EXPECT_EQ(section.lines[1500], far);
    EXPECT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(section.lines.back()->index, 2000);
    GLine* after = addLine(std::make_unique<GHeadObject>());
    EXPECT_EQ(after->index, 2001);
    EXPECT_EQ(section.lines.size(), 2002u);
    EXPECT_EQ(section.lines.made(2001), after);
    EXPECT_EQ(section.lines.made(1500), far);
    std::size_t visited = 0;
    for (GLine* line : section.lines) visited += line != nullptr ? 1 : 0;
    EXPECT_EQ(visited, 2002u);
    EXPECT_EQ(maker.made.size(), 2000u);

    section.clear();
    EXPECT_TRUE(section.lines.empty());
    section.addPending(&maker, 2000);
    EXPECT_EQ(section.lines.made(0), nullptr);
    EXPECT_EQ(section.lines.made(1500), nullptr);
    EXPECT_EQ(section.lines.made(1999), nullptr);
}

// Steps taken as exact sum, one by one in float, to start + k * step at every k; the ones whose
// sums round (a step that is no multiple of a power of two, a sum past the significand) are
// refused.
TEST(FloatSteps, StepsTakenAsExactSumToTheirMultiples) {
    struct Case {
        float start;
        float step;
        std::size_t count;
        bool exact;
    };
    const Case cases[] = {{0, 9, 100000, true},        {31, 9, 100000, true},
                          {0.5f, 0.25f, 5000, true},   {12.75f, 9, 100000, true},
                          {0, 9, 16777216 / 9, true},  {0, 9, 16777216 / 9 + 2, false},
                          {16777216, 1, 1, false},     {0, 0.1f, 1000, false},
                          {0, 9.3f, 1000, false},      {0.1f, 9, 10, false},
                          {5, 0, 1000, true},          {0, 9, 0, true},
                          {0, NAN, 10, false},         {-8, 4, 10, true},
                          {-0.1f, 4, 10, false},       {0, 1e-45f, 100, true},
                          {1e-45f, 3e-45f, 100, true}, {0x1p100f, 0x1p100f, 1000, true},
                          {0, 0x1p100f, 1000, true},   {0x1p-100f, 0x1p100f, 1, false},
                          {0, 0x1p127f, 1, true},      {0, 0x1p127f, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + k * " + std::to_string(c.step) + ", " +
                     std::to_string(c.count));
        const bool exact = floatStepsExact(c.start, c.step, c.count);
        EXPECT_EQ(exact, c.exact);
        if (!exact) continue;
        float sum = c.start;
        for (std::size_t k = 1; k <= c.count; ++k) {
            sum += c.step;
            const float computed = float(double(c.start) + double(k) * double(c.step));
            if (sum != computed) {
                ADD_FAILURE() << "step " << k << ": " << sum << " against " << computed;
                break;
            }
        }
    }
}

}  // namespace
