// The function model's parts: ports copied from definitions, side-port layout, anchors,
// captions, the port hit test and the part ids records carry.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "funcmodel_testsupport.h"
#include "kiv.gui/funcmodel/handletable.h"
#include "kiv.gui/funcmodel/portkind.h"

namespace {

using namespace fmtest;

// Builds parts from small hand-written definitions and checks the geometry the model derives from
// them, without painting anything. A test usually fills a definition record, has a part made from
// it, changes a flag or a name, calls relayout() and then reads rows, anchors or port hits;
// relayout() has to follow the change, as it computes what is read. Parts are placed in grid
// units, anchors and hits in pixels, ten to a unit. The plain tests exercise the containers
// underneath: the measured texts, the port map and the id table. The fonts live in one shared
// style, so a test that changes them has to put them back.
class FuncModelLayout : public ::testing::Test {
protected:
    // Runs once for this suite and once for each suite derived from it, before their first model
    // is made, because part sizes depend on the style's fonts.
    static void SetUpTestSuite() { setUpStyle(); }

    ds::Model model{nullptr, nullptr};
};

// "s" a port, "-" a gap.
std::string sidePattern(const std::vector<RecordRef>& ports) {
    std::string text;
    // A gap is an empty reference that takes a place in the port list, as in "s-s-" for two ports
    // with a gap after each.
    for (const RecordRef& ref : ports) text += ref.isEmpty() ? '-' : 's';
    return text;
}

// One part and the layout expected of it: how many ports it has and on which side they go, then
// the row counts and the pattern of each column as sidePattern() spells it.
struct LayoutCase {
    const char* label;
    int signalCount;
    int plugSlotCount;
    bool portsOnRight;
    int portRows;
    int estimate;
    const char* left;
    const char* right;
};

class FuncModelRelayout : public FuncModelLayout,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FuncModelRelayout, SplitsSidePortsAndCountsRows) {
    const LayoutCase& c = GetParam();
    Record definition("test.Box");
    for (int i = 0; i < c.signalCount; ++i)
        addEntry(definition, "signals", ("s" + std::to_string(i)).c_str(), signalOf("T"));
    for (int i = 0; i < c.plugSlotCount; ++i)
        addEntry(definition, "plugslots", ("p" + std::to_string(i)).c_str(), slotOf("X", true));
    ds::Component* part = addPart(model, "box", definition);
    // Set after the part was made and therefore already laid out, so relayout() is needed before
    // the columns are read.
    part->portsOnRight = c.portsOnRight;
    part->relayout();
    EXPECT_EQ(part->portRows, c.portRows) << c.label;
    // listTop includes the header, whose height depends on the caption; taking it off leaves the
    // rows reserved for the side ports.
    EXPECT_EQ(int(part->listTop) - part->headerRows, c.estimate) << c.label;
    EXPECT_EQ(sidePattern(part->leftPorts), c.left) << c.label;
    EXPECT_EQ(sidePattern(part->rightPorts), c.right) << c.label;
}

// Signals go left and plug slots right unless everything is on the right. Two signals and three
// plug slots give "ss-" and "sss-", or "ss-sss-" in one column, whose seven entries at two rows
// each make the estimate of 14. The port rows are a count of their own, 11 in that case. A single
// signal has no gap after it, yet the right column still holds one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FuncModelRelayout,
    ::testing::Values(LayoutCase{"no side ports", 0, 0, false, 1, 2, "", ""},
                      LayoutCase{"one port", 1, 0, false, 2, 2, "s", "-"},
                      LayoutCase{"signals 2, plug slots 3", 2, 3, false, 6, 6, "ss-", "sss-"},
                      LayoutCase{"all on the right", 2, 3, true, 11, 14, "", "ss-sss-"}));

TEST_F(FuncModelLayout, AnchorsAdvanceTwoRowsPerEntryGapsIncluded) {
    Record definition("test.Box");
    addEntry(definition, "signals", "s0", signalOf("T"));
    addEntry(definition, "plugslots", "p0", slotOf("X", true));
    ds::Component* part = addPart(model, "box", definition, QRect(30, 10, 0, 0));
    part->portsOnRight = true;
    part->relayout();
    const int header = part->headerRows;
    // Port anchors on this side lie 15 pixels outside the part's right edge.
    const int right = 10 * (30 + part->rect.width()) + 15;
    // The gap after the signal is what moves the plug slot to index 2, on which the points below
    // rely.
    ASSERT_EQ(sidePattern(part->rightPorts), "s-s-");
    const ds::PortAnchor* first = part->anchorOf(part->rightPorts[0].record());
    const ds::PortAnchor* afterGap = part->anchorOf(part->rightPorts[2].record());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(afterGap, nullptr);
    EXPECT_EQ(first->point, QPoint(right, 10 * (10 + header + 1)));
    // Entry i sits 1 + 2 * i rows below the header, so index 0 is at row 1 and index 2 at row 5.
    // Skipping the gap in the count would put this port at row 3.
    EXPECT_EQ(afterGap->point, QPoint(right, 10 * (10 + header + 5)));
    // The part's own record has an anchor as well. It lies 15 pixels above the top edge, here at
    // 10 * 10 - 15 = 85, and at half the width, cut to a whole grid unit.
    const ds::PortAnchor* self = part->anchorOf(part->record);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->point, QPoint(10 * (30 + part->rect.width() / 2), 100 - 15));
}

TEST_F(FuncModelLayout, CopiesOnlyCompletePortEntries) {
    Record definition("test.Box");
    // The parameter names in "ps" are separated by a space here and come out joined by a comma in
    // "____order".
    addEntry(definition, "properties", "Speed", {{"get", "g"}, {"ps", "a b"}});
    addEntry(definition, "services", "start", {{"key", "k"}, {"ps", "x"}});
    // Without a "key" a service is incomplete and is left out, so one of the two services remains.
    addEntry(definition, "services", "nokey", {{"ps", "x"}});
    addEntry(definition, "signals", "done",
             {{"signaltype", "T"}, {"key", "k"}, {"response", true}});
    // A signal needs its type as well as its key; this one is dropped, while "done" and "plain"
    // are copied.
    addEntry(definition, "signals", "notype", {{"key", "k"}});
    addEntry(definition, "signals", "plain", signalOf("T"));
    addEntry(definition, "plugslots", "noflag", {{"component", "X"}});
    addEntry(definition, "plugs", "bare", {});
    ds::Component* part = addPart(model, "box", definition);
    const Record& speed = part->record.const_at(std::string("properties")).const_at(0u);
    std::string order;
    speed.getValueByName("____order", order);
    EXPECT_EQ(order, "a,b");
    EXPECT_EQ(part->record.const_at(std::string("services")).count(), 1u);
    EXPECT_EQ(part->record.const_at(std::string("signals")).count(), 2u);
    const Record& done = part->record.const_at(std::string("signals")).const_at(0u);
    bool response = false;
    // Both the presence of the value and the value itself count, since response is false
    // beforehand.
    EXPECT_TRUE(done.getValueByName("response", response) && response);
    EXPECT_EQ(done.propertyCount(), 3u) << "key, type and response";
    EXPECT_EQ(part->record.const_at(std::string("signals")).const_at(1u).propertyCount(), 2u)
        << "an absent response is not copied as an empty value";
    EXPECT_EQ(part->record.const_at(std::string("plugslots")).count(), 0u)
        << "entry without singleton";
    EXPECT_EQ(part->record.const_at(std::string("plugs")).count(), 0u);
    // The part's own record belongs to no port section and counts as a plug; other records get
    // their kind from the section they are in.
    EXPECT_EQ(part->portKind(part->record), ds::kPlugPort);
    EXPECT_EQ(part->portKind(speed), ds::kPropertyPort);
}

// The name is a std::string and not a C string, because some cases have a NUL byte inside.
struct CaptionCase {
    std::string name;
    const char* nameLine;
};

class FuncModelCaption : public FuncModelLayout,
                         public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(FuncModelCaption, ShowsTheNameAfterItsLastDot) {
    Record definition("test.Box");
    ds::Component* part = addPart(model, GetParam().name, definition);
    EXPECT_EQ(part->caption.toStdString(),
              std::string("类型 : test.Box\n名称 : ") + GetParam().nameLine);
}

// The text after the last dot is shown, so "abc." leaves an empty name, while a dot in first place
// does not split and ".abc" stays whole. Names with a NUL give their length, as the literal would
// otherwise end there: "开始" is six bytes in UTF-8, which with the NUL and the x makes 8.
INSTANTIATE_TEST_SUITE_P(Cases, FuncModelCaption,
                         ::testing::Values(CaptionCase{"a.b.c", "c"}, CaptionCase{"abc", "abc"},
                                           CaptionCase{"abc.", ""}, CaptionCase{".abc", ".abc"},
                                           CaptionCase{"面板.开始", "开始"},
                                           CaptionCase{"开始1", "开始1"},
                                           // A name is shown up to a NUL byte in it.
                                           CaptionCase{std::string("ab\0cd", 5), "ab"},
                                           CaptionCase{std::string("a.b\0c", 5), "b"},
                                           CaptionCase{std::string("开始\0x", 8), "开始"}));

// Parts of many types made in turn, and again in the other order, each show their own type.
TEST_F(FuncModelLayout, CaptionsOfManyTypesInTurnShowEachPartsOwnType) {
    std::vector<std::string> types;
    for (int i = 0; i < 12; ++i) types.push_back("test.Kind" + std::to_string(i));
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < types.size(); ++k) {
            // The second pass runs backwards, from test.Kind11 down to test.Kind0, so a caption
            // kept from an earlier part of another type would show up.
            const std::string& type = pass == 0 ? types[k] : types[types.size() - 1 - k];
            // The pass is part of the name, so no two parts of the model share one.
            const std::string name = "p" + std::to_string(pass) + "_" + std::to_string(k);
            // The definition is a temporary that is gone after this statement, so the caption read
            // next cannot depend on it.
            const ds::Component* part = addPart(model, name, Record(type));
            EXPECT_EQ(part->caption.toStdString(), "类型 : " + type + "\n名称 : " + name) << pass;
        }
    }
}

// A caption is measured once per text: a new name widens the part, the old one narrows it back.
TEST_F(FuncModelLayout, ARenamedPartIsMeasuredAgain) {
    Record definition("test.Box");
    ds::Component* part = addPart(model, "box", definition);
    const int narrow = part->rect.width();
    // The width follows the longer caption line, so the name has to outgrow the type line before
    // the part gets wider.
    part->record.setKeyword("a_name_much_longer_than_the_type_line_of_the_caption_above_it");
    part->updateCaption();
    part->relayout();
    EXPECT_GT(part->rect.width(), narrow);
    part->record.setKeyword("box");
    // There is no updateCaption() this time: relayout() alone has to notice the changed name.
    part->relayout();
    EXPECT_EQ(part->rect.width(), narrow);
}

// Caption sizes are kept by text across parts and loads; new fonts measure them again.
TEST_F(FuncModelLayout, ACaptionIsMeasuredAgainUnderNewFonts) {
    Record definition("test.Box");
    // The long name decides the width here, which makes the width a direct measure of the font.
    ds::Component* part = addPart(model, "a_name_longer_than_the_type_line", definition);
    const int usual = part->rect.width();
    // A reference to the one shared style, so the changes below reach every model until they are
    // undone.
    ds::ModelStyle& style = ds::modelStyle();
    style.partFont = QFont(style.partFont.family(), 30);
    // QFontMetrics keeps the font it was made with, so it has to be made again when the font
    // changes.
    style.partMetrics = std::make_unique<QFontMetrics>(style.partFont);
    // Kept sizes belong to a font generation; without this step relayout() would go on using the
    // width measured for the smaller font.
    ++style.fontGeneration;
    part->relayout();
    const int large = part->rect.width();
    // Brings the usual fonts back for the tests that follow, and the part has to return to its
    // first width.
    style.setUpFonts();
    part->relayout();
    EXPECT_GT(large, usual);
    EXPECT_EQ(part->rect.width(), usual);
}

// A port added to a laid-out part gets its anchor; the anchors kept keep their connectors.
TEST_F(FuncModelLayout, APortAddedLaterIsAnchoredAndConnectorsStay) {
    Record definition("test.Box");
    addEntry(definition, "signals", "s0", signalOf("T"));
    addEntry(definition, "signalslots", "t0", signalOf("T"));
    ds::Component* src = addPart(model, "src", definition);
    ds::Component* dst = addPart(model, "dst", definition, QRect(90, 10, 0, 0));
    // Made before the port is added, so that the layout further down has a connected anchor to
    // preserve.
    ASSERT_NE(model.connect(src, port(*src, "signals", "s0"), dst, port(*dst, "signalslots", "t0")),
              nullptr);
    // Written straight into the part's record, past the definition, so the new port has no anchor
    // until relayout() runs.
    Record& added = src->record.get("signals").push("s1");
    added.setValueByName("key", std::string("k"));
    added.setValueByName("type", std::string("T"));
    src->relayout();
    const ds::PortAnchor* anchor = src->anchorOf(added);
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->connectors.empty());
    const ds::PortAnchor* kept = src->anchorOf(port(*src, "signals", "s0").record());
    ASSERT_NE(kept, nullptr);
    // Laying out again must keep the anchor's list of connectors; starting it afresh would cut the
    // wire off from its port.
    EXPECT_EQ(kept->connectors.size(), 1u);
    EXPECT_NE(model.connect(src, RecordRef(added), dst, port(*dst, "signalslots", "t0")), nullptr);
    // The pointer was taken before connecting and still sees the new connector, so connect() has
    // to add to the existing anchor and not replace it.
    EXPECT_EQ(anchor->connectors.size(), 1u);
}

// A text is measured once per font set-up; a new set-up measures it again.
TEST(FuncModelMeasuredTexts, MeasuresATextOncePerFontSetUp) {
    ds::MeasuredTexts<int> sizes;
    // Counts how often a text is really measured. The measurement itself is just the text's
    // length, so no fonts are involved.
    int calls = 0;
    const auto measure = [&calls](const QString& text) {
        ++calls;
        return int(text.size());
    };
    EXPECT_EQ(sizes.get(QStringLiteral("ab"), 1, measure), 2);
    EXPECT_EQ(sizes.get(QStringLiteral("ab"), 1, measure), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sizes.get(QStringLiteral("abc"), 1, measure), 3);
    EXPECT_EQ(calls, 2);
    // The same text under set-up number 2 must not be served from set-up 1, which makes this the
    // third measurement.
    EXPECT_EQ(sizes.get(QStringLiteral("ab"), 2, measure), 2);
    EXPECT_EQ(calls, 3);
}

// The map keys by address: a record made where a gone one lived is not the gone one's entry.
TEST(FuncModelPortMap, ARecordMadeAtAGoneRecordsAddressIsANewKey) {
    // Raw storage with the size and alignment of a record, so that two records can be made one
    // after the other at exactly the same address.
    alignas(Record) unsigned char storage[sizeof(Record)];
    ds::PortMap<ds::PortAnchor> map;
    auto* first = ::new (storage) Record("first");
    map.obtain(*first).point = QPoint(1, 2);
    ASSERT_NE(map.find(*first), nullptr);
    // The record ends while the map still has its entry, which is now left over from a record that
    // is gone.
    first->~Record();
    auto* second = ::new (storage) Record("second");
    // The address matches the leftover entry but the record does not, so comparing addresses alone
    // would wrongly find it.
    EXPECT_EQ(map.find(*second), nullptr);
    EXPECT_FALSE(map.erase(*second));
    // The new record starts with a default point and must not inherit the (1, 2) of the one before
    // it.
    EXPECT_EQ(map.obtain(*second).point, QPoint());
    // The leftover entry was taken over or removed, not kept beside the new one.
    EXPECT_EQ(map.entries().size(), 1u);
    EXPECT_EQ(map.entries()[0].port->keyword(), "second");
    EXPECT_TRUE(map.erase(*second));
    EXPECT_TRUE(map.empty());
    // Placement new has no matching delete, so the destructor is called by hand, after the map has
    // let go of the record.
    second->~Record();
}

// Entries shifted by inserts and erases keep their records, their values and one share of each
// record's reference block, given back when they go.
TEST(FuncModelPortMap, EntriesMovedAroundKeepTheirRecordsAndShares) {
    // Held by pointer, so the records keep their addresses while the vector grows; the map uses
    // those addresses as keys.
    std::vector<std::unique_ptr<Record>> records;
    for (int i = 0; i < 40; ++i)
        records.push_back(std::make_unique<Record>("r" + std::to_string(i)));
    std::vector<kiv::data::RecordRef> held;
    for (const auto& record : records) held.emplace_back(*record);
    // The shares are counted after the held references were made, so these are part of the
    // baseline and any difference later comes from the map.
    std::vector<int32_t> shares;
    for (const auto& ref : held) shares.push_back(ref.weakRef()->refCount());
    {
        ds::PortMap<ds::PortAnchor> map;
        for (int i = 0; i < 40; ++i) {
            // 17 and 40 have no common factor, so this visits every index once in scattered order,
            // 0, 17, 34, 11 and so on, and new entries land between existing ones.
            const int k = (i * 17) % 40;
            map.obtain(*records[size_t(k)]).point = QPoint(k, 0);
        }
        // Takes out every third record, 14 of the 40, so the entries that stay have to close up.
        for (int k = 0; k < 40; k += 3) EXPECT_TRUE(map.erase(*records[size_t(k)])) << k;
        for (int k = 0; k < 40; ++k) {
            const ds::PortAnchor* anchor = map.find(*records[size_t(k)]);
            // A record still in the map has exactly one share more than before, an erased one has
            // none. A share lost or doubled while entries are shifted shows up here.
            const int32_t expected = shares[size_t(k)] + (k % 3 == 0 ? 0 : 1);
            EXPECT_EQ(held[size_t(k)].weakRef()->refCount(), expected) << k;
            if (k % 3 == 0) {
                EXPECT_EQ(anchor, nullptr) << k;
            } else {
                ASSERT_NE(anchor, nullptr) << k;
                EXPECT_EQ(anchor->point, QPoint(k, 0)) << k;
            }
        }
        // After all the shifting each reference must still belong to the address beside it.
        for (const auto& entry : map.entries())
            EXPECT_EQ(&entry.port.record(), entry.key) << entry.port->keyword();
    }
    // The map was destroyed at the end of the block, so the shares of the entries it still held
    // must be back as well.
    for (size_t k = 0; k < held.size(); ++k)
        EXPECT_EQ(held[k].weakRef()->refCount(), shares[k]) << k;
}

// Ids resolve to their objects until dropped, however many others come and go around them;
// dropped, never issued and zero ids resolve to nothing, and no id is issued twice.
TEST(FuncModelHandleTable, IdsResolveUntilDroppedAndAreNeverReused) {
    // Sized once and not changed afterwards, because the table is given the addresses of its
    // elements.
    std::vector<int> objects(1000);
    ds::HandleTable<int> table;
    std::vector<uint64_t> ids;
    for (int& object : objects) ids.push_back(table.issue(&object));
    // One early id stays in use while its neighbours on both sides are dropped.
    const uint64_t kept = ids[1];
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i != 1) table.drop(ids[i]);
    }
    // Dropping an id a second time must do nothing, and above all not disturb the id that is kept.
    table.drop(ids[0]);
    EXPECT_EQ(table.find(kept), &objects[1]);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(table.find(ids[i]), nullptr) << i;
        }
    }
    std::vector<int> later(3);
    std::vector<uint64_t> laterIds;
    for (int& object : later) laterIds.push_back(table.issue(&object));
    // New ids continue above the highest one issued so far, even though nearly all the earlier
    // ones are free; this is what keeps an old id from reaching a new object.
    EXPECT_GT(laterIds.front(), ids.back());
    for (size_t i = 0; i < later.size(); ++i) EXPECT_EQ(table.find(laterIds[i]), &later[i]);
    EXPECT_EQ(table.find(kept), &objects[1]);
    // Zero, the next id that has not been issued yet and the largest possible value must not
    // resolve.
    for (const uint64_t forged : {uint64_t(0), laterIds.back() + 1, ~uint64_t(0)})
        EXPECT_EQ(table.find(forged), nullptr) << forged;
}

TEST_F(FuncModelLayout, FontsAreTheSubstitutedCjkFamilyAtNineAndSixteenPoints) {
    const ds::ModelStyle& style = ds::modelStyle();
    // QFontInfo reports the font that is really used after matching, whereas the QFont would only
    // repeat the family that was asked for.
    EXPECT_EQ(QFontInfo(style.partFont).family(), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(style.partFont.pointSize(), 9);
    EXPECT_EQ(style.portFont.pointSize(), 9);
    EXPECT_EQ(style.headingFont.pointSize(), 16);
}

TEST_F(FuncModelLayout, OneLineCaptionStillGetsTwoHeaderRows) {
    Record definition("test.Face");
    addEntry(definition, "properties", "Speed", {});
    ds::Feature* face = addInterface(model, "test.Face", definition);
    EXPECT_EQ(face->caption, QStringLiteral("test.Face"));
    // The caption is a single line, so counting its lines would give 1; the header has a minimum
    // of two rows.
    EXPECT_EQ(face->headerRows, 2);
}

TEST_F(FuncModelLayout, ModuleFeatureCaptionNamesTheModule) {
    model.moduleFeature.displayName = L"泵站";
    // Setting displayName does not touch the caption by itself, so it is rebuilt here.
    model.moduleFeature.updateCaption();
    EXPECT_EQ(model.moduleFeature.caption.toStdString(),
              "类型 : kiv.common.feature.Module\n名称 : 泵站");
}

// Used by two suites with different origins for dy: the list suite counts from the top of the
// list, the side-port suite from the row below the header.
struct HitCase {
    const char* label;
    int dx;                // from L
    int dy;                // from the list top Y0
    const char* expected;  // the port's name, "" for none
};

class FuncModelListHit : public FuncModelLayout, public ::testing::WithParamInterface<HitCase> {};

TEST_P(FuncModelListHit, FindsRowsOfAnExpandedPart) {
    Record definition("test.Box");
    for (const char* name : {"p0", "p1", "p2"}) addEntry(definition, "properties", name, {});
    for (const char* name : {"v0", "v1"}) addEntry(definition, "services", name, {{"key", "k"}});
    ds::Component* part = addPart(model, "box", definition);
    // Set before relayout(), so that the rows are laid out for the expanded part.
    part->expanded = true;
    part->relayout();
    const int left = 10 * part->rect.x();
    // listTop counts rows from the part's top edge, so the part's own position is added before the
    // sum is turned into pixels.
    const int listTop = 10 * (part->rect.y() + int(part->listTop));
    RecordRef hit;
    const bool found = part->portAt(QPoint(left + GetParam().dx, listTop + GetParam().dy), hit);
    EXPECT_EQ(found, std::string(GetParam().expected) != "") << GetParam().label;
    // The reference starts out empty and must stay so on a miss, where both the result and the
    // keyword tell that nothing was found.
    EXPECT_EQ(hit->keyword(), GetParam().expected) << GetParam().label;
}

// A row is 20 pixels high: p0 covers 0 to 19, p1 20 to 39 and p2 40 to 59. One empty separator row
// follows, so the services start at 80 and end at 119. The left edge itself is outside the list.
INSTANTIATE_TEST_SUITE_P(Cases, FuncModelListHit,
                         ::testing::Values(HitCase{"first property at its top", 5, 0, "p0"},
                                           HitCase{"first property, last pixel", 5, 19, "p0"},
                                           HitCase{"second property", 5, 20, "p1"},
                                           HitCase{"third property, last pixel", 5, 59, "p2"},
                                           HitCase{"separator row", 5, 60, ""},
                                           HitCase{"separator row, last pixel", 5, 79, ""},
                                           HitCase{"first service", 5, 80, "v0"},
                                           HitCase{"second service", 5, 100, "v1"},
                                           HitCase{"second service, last pixel", 5, 119, "v1"},
                                           HitCase{"below the services", 5, 120, ""},
                                           HitCase{"on the left edge", 0, 5, ""},
                                           HitCase{"above the list", 5, -1, ""}));

TEST_F(FuncModelLayout, ListHitReachesTheRightEdge) {
    Record definition("test.Box");
    addEntry(definition, "properties", "p0", {});
    ds::Component* part = addPart(model, "box", definition);
    part->expanded = true;
    part->relayout();
    RecordRef hit;
    // A point exactly on the right edge still hits, unlike one on the left edge.
    EXPECT_TRUE(part->portAt(QPoint(10 * (part->rect.x() + part->rect.width()),
                                    10 * (part->rect.y() + int(part->listTop)) + 5),
                             hit));
    EXPECT_EQ(hit->keyword(), "p0");
}

class FuncModelSideHit : public FuncModelLayout, public ::testing::WithParamInterface<HitCase> {};

// dx counts from L for the left column; dx >= 1000 counts from R (dx - 1000).
TEST_P(FuncModelSideHit, FindsSidePortsInsideTheirBands) {
    Record definition("test.Box");
    addEntry(definition, "signals", "s0", signalOf("T"));
    addEntry(definition, "signals", "s1", signalOf("T"));
    for (const char* name : {"q0", "q1", "q2"})
        addEntry(definition, "plugslots", name, slotOf("X", true));
    ds::Component* part = addPart(model, "box", definition);
    const int left = 10 * part->rect.x();
    const int right = 10 * (part->rect.x() + part->rect.width());
    // The side ports start right below the header, so their bands are measured from there and not
    // from the list.
    const int bandTop = 10 * (part->rect.y() + part->headerRows);
    const int x = GetParam().dx >= 1000 ? right + GetParam().dx - 1000 : left + GetParam().dx;
    RecordRef hit;
    // Only the port found is compared here; the return value is not looked at.
    part->portAt(QPoint(x, bandTop + GetParam().dy), hit);
    EXPECT_EQ(hit->keyword(), GetParam().expected) << GetParam().label;
}

// Bands are 20 pixels high and leave out both edges: 1 to 19 is s0, 20 is nothing and 21 is s1.
// Sideways the left column reaches from 20 pixels outside the part up to and including its edge,
// while the right column includes its edge but not the point 20 pixels out.
INSTANTIATE_TEST_SUITE_P(
    Cases, FuncModelSideHit,
    ::testing::Values(HitCase{"upper band edge", -5, 0, ""},
                      HitCase{"inside the first band", -5, 1, "s0"},
                      HitCase{"last pixel of the first band", -5, 19, "s0"},
                      HitCase{"edge between two bands", -5, 20, ""},
                      HitCase{"second band", -5, 21, "s1"}, HitCase{"x = L", 0, 5, "s0"},
                      HitCase{"two units left of L", -20, 5, "s0"},
                      HitCase{"beyond two units", -21, 5, ""}, HitCase{"x = R", 1000, 5, "q0"},
                      HitCase{"two units right of R", 1020, 5, ""},
                      HitCase{"right column, inside the first band", 1005, 1, "q0"}));

TEST_F(FuncModelLayout, RecordsCarryIdsThatOnlyTheModelResolves) {
    Record definition("test.Box");
    ds::Component* part = addPart(model, "box", definition);
    unsigned long long id = 0;
    ASSERT_TRUE(part->record.getValueByName("parthandle", id));
    EXPECT_GE(id, 1u);
    EXPECT_EQ(model.partOf(part->record), part);
    // The part's address is stored where an id is expected; the model has to look it up and may
    // not cast it back to a pointer.
    Record forged;
    forged.setValueByName("parthandle",
                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(part)));
    EXPECT_EQ(model.partOf(forged), nullptr) << "an address is no id";
    // Outlives the part while carrying its id, as a record copied elsewhere would.
    Record copy;
    copy.setValueByName("parthandle", id);
    delete part;
    // Deleting the part leaves its pointer in the map, so the entry is removed by hand before the
    // model is used again.
    model.parts.erase("box");
    EXPECT_EQ(model.partOf(copy), nullptr) << "a stale id";
    ds::Component* next = addPart(model, "next", definition);
    unsigned long long nextId = 0;
    next->record.getValueByName("parthandle", nextId);
    EXPECT_NE(nextId, id) << "ids are never reused";
}

TEST_F(FuncModelLayout, DeletingAPartRemovesItsRegistryEntry) {
    Record definition("test.Box");
    ds::Component* part = addPart(model, "box", definition);
    // The entry is made by hand and tied to the part through both its id and part->entry, so that
    // removing the part can find it.
    Record& entry = model.registry.push("box");
    entry.setValueByName("parthandle", static_cast<unsigned long long>(part->handle()));
    part->entry = entry;
    model.clear();
    EXPECT_EQ(model.registry.count(), 0u);
    EXPECT_TRUE(model.parts.empty());
}

TEST_F(FuncModelLayout, GroupedPartsMoveWithTheirGroupAndStayClearOfTheColumn) {
    Record definition("test.Box");
    ds::Component* loose = addPart(model, "loose", definition, QRect(40, 20, 0, 0));
    ds::Component* member = addPart(model, "member", definition, QRect(60, 20, 0, 0));
    auto* group = new ds::PartGroup(0, &model, QPoint(50, 30), "g", L"");
    model.groups["g"] = group;
    group->addMember(member);
    group->layout();
    // The member is placed by the group and no longer by its own (60, 20): three columns in from
    // the group's left edge at 50, and four rows below its title.
    EXPECT_EQ(member->rect.topLeft(), QPoint(53, 30 + group->titleRows + 4));
    // The group itself is not selected, only its member, and it has to move along with that
    // member.
    model.selection = {loose, member};
    // Far more than the distance to the edges, so the move has to be cut short at the limits.
    ASSERT_TRUE(model.moveSelection(-100, -100));
    const int column = model.interfaceAreaSize.width();
    // The group stops one unit clear of the interface column and of the top edge.
    EXPECT_EQ(group->rect.topLeft(), QPoint(column + 1, 1));
    // The loose part has a wider margin of four units on both sides.
    EXPECT_EQ(loose->rect.topLeft(), QPoint(column + 4, 4));
    // A move by nothing reports that nothing was moved.
    EXPECT_FALSE(model.moveSelection(0, 0));
}

}  // namespace
