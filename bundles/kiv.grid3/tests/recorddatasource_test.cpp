/*
 * Loads records into a record-backed data source with setData and checks the node tree built from
 * them: definitions, field values, ids, cursor, folds, edits and write-back. Nodes are addressed
 * by index path, so "1.0" is the first child of the second top node, and the path stays the same
 * when the whole record is shown, because its top node has the empty key. An edit goes through
 * setFieldValue into a node, and commitData carries it on to the source's record. Loads over a
 * tree already shown are compared, as describeTree text, with a separate DBObject that loads the
 * same record into an empty view.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.mvc3/ids.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
#include "recordsourcetest.h"

namespace {

using grid3test::call;
using kiv::data::Record;

// The tests share `source`, the data source under test, and `object`, which takes the owner
// component. A test without an owner component covers writes that nobody is asked about.
class RecordDataSourceTest : public grid3test::RecordSourceTest {
protected:
    // The owner's component, with a spy listening to its exit-edit requests.
    kiv::IComponent* listenOnOwner() {
        // Two components of one kind play different parts: the first is the sender set as owner,
        // the second receives its signal. The receiver is returned, since tests set the answer and
        // count the requests there.
        kiv::IComponent* owner = make("kiv.grid3test.DBComponentSpy");
        object.setOwnerComponent(owner);
        kiv::IComponent* spy = make("kiv.grid3test.DBComponentSpy");
        EXPECT_TRUE(kiv::connectSignal(
            owner, kiv::EventId(kiv::mvc3::signal::kViewRequestExitEdit, "#B #C #x"), spy,
            "onRequestExitEdit", false));
        return spy;
    }

    // Reaches top nodes only, so `i` must be below topCount(). Two equal ids mean that the nodes
    // share one definition, which is how the tests tell whether a shape was recognised.
    std::wstring metaOf(unsigned int i) { return source->root().at(i).metaDefine().id(); }

    // The edited value under "".
    int setValue(const std::string& key, const std::wstring& field,
                 const kiv::data::Variant& value) {
        // A fresh Record is built for each call, so nothing from an earlier edit goes along. Tests
        // that look for the new value in the source's record call commitData first.
        Record values;
        values.setValueByName("", value);
        return source->setFieldValue(key, field, values);
    }
};

// With the second argument false the record itself gets no node, just its children do. No children
// therefore means a successful load with zero top nodes, not a failure.
TEST_F(RecordDataSourceTest, ARecordWithoutChildrenLeavesTheRootEmpty) {
    EXPECT_TRUE(source->setData(Record("empty"), false));
    EXPECT_EQ(source->topCount(), 0);
    EXPECT_FALSE(object.hasData());
}

TEST_F(RecordDataSourceTest, RecordShapesShareDefinitionsByNamesAndTypes) {
    // Five children give three shapes: p, q and r share {a int, b wide string}, while s differs
    // from them in a type alone and t in a name alone.
    Record record("root");
    item(record, "p", {{"a", 1}, {"b", std::wstring(L"x")}});
    item(record, "q", {{"a", 2}, {"b", std::wstring(L"y")}});
    // Records keep their properties by name, so set in the other order it is the same shape.
    item(record, "r", {{"b", std::wstring(L"z")}, {"a", 3}});
    item(record, "s", {{"a", std::string("t")}, {"b", std::wstring(L"w")}});
    item(record, "t", {{"a", 4}, {"c", std::wstring(L"v")}});
    ASSERT_TRUE(source->setData(record, false));
    ASSERT_EQ(source->topCount(), 5);
    EXPECT_EQ(metaOf(0), metaOf(1));
    EXPECT_EQ(metaOf(0), metaOf(2));
    EXPECT_NE(metaOf(0), metaOf(3));
    EXPECT_NE(metaOf(0), metaOf(4));
    // s and t must also differ from each other; comparing each with p alone would pass if both
    // ended up in one common definition.
    EXPECT_NE(metaOf(3), metaOf(4));

    kiv::BTree node;
    // Node "1" is q, which shares its definition with p. Reading 2 and "q" here shows that sharing
    // the definition does not share the values.
    ASSERT_EQ(source->getRecord("1", node), kiv::RESULT_OK);
    kiv::BField field;
    ASSERT_TRUE(node.getValue(L"a", field));
    EXPECT_EQ(field.toInt64(), 2);
    // `_keyword_` is a field that holds the record's own name; it is there beside the fields made
    // from the properties.
    ASSERT_TRUE(node.getValue(L"_keyword_", field));
    EXPECT_EQ(field.toString(), "q");
    EXPECT_EQ(source->hasField("1", L"b"), kiv::RESULT_OK);
    EXPECT_EQ(source->hasField("1", L"zz"), kiv::RESULT_NONE);
}

TEST_F(RecordDataSourceTest, AByteArrayPropertyGetsNoField) {
    Record record("root");
    Record& child = item(record, "p", {{"a", 1}});
    // The property is left out without failing the load, and its neighbour "a" still gets a field.
    child.setValueByName("blob", kiv::ByteArray());
    ASSERT_TRUE(source->setData(record, false));
    kiv::BTree node;
    ASSERT_EQ(source->getRecord("0", node), kiv::RESULT_OK);
    kiv::BField field;
    EXPECT_TRUE(node.getValue(L"a", field));
    EXPECT_FALSE(node.getValue(L"blob", field));
}

// Each value lands in its own field, past a property that gets none, load after load and for
// shapes met again.
TEST_F(RecordDataSourceTest, ValuesLandInTheirFieldsLoadAfterLoad) {
    // By name "blob" falls between "a" and "c". Values copied by position without skipping it
    // would land one field off for "c" and "d", which is why three fields of different types are
    // checked.
    Record first("root");
    for (int i = 0; i < 3; ++i) {
        Record& child =
            item(first, "p" + std::to_string(i),
                 {{"a", i}, {"c", std::wstring(L"文") + std::to_wstring(i)}, {"d", i + 0.5}});
        child.setValueByName("blob", kiv::ByteArray());
    }
    Record second("root");
    // The names "a" and "c" return with their types changed, so a definition chosen by name alone
    // would be the wrong one for this load.
    item(second, "q", {{"a", std::string("text")}, {"c", 7}});
    // The lambda returns nothing because the ASSERT macros need a void function. A failed one
    // leaves the lambda, not the test, so the later loads still run.
    auto expectFirst = [&] {
        for (int i = 0; i < 3; ++i) {
            kiv::BTree node;
            ASSERT_EQ(source->getRecord(std::to_string(i), node), kiv::RESULT_OK);
            kiv::BField field;
            ASSERT_TRUE(node.getValue(L"a", field));
            EXPECT_EQ(field.toInt64(), i);
            ASSERT_TRUE(node.getValue(L"c", field));
            EXPECT_EQ(field.toWString(), std::wstring(L"文") + std::to_wstring(i));
            ASSERT_TRUE(node.getValue(L"d", field));
            EXPECT_DOUBLE_EQ(field.toDouble(), i + 0.5);
            ASSERT_TRUE(node.getValue(L"_keyword_", field));
            EXPECT_EQ(field.toString(), "p" + std::to_string(i));
            EXPECT_FALSE(node.getValue(L"blob", field));
        }
    };
    ASSERT_TRUE(source->setData(first, false));
    expectFirst();
    ASSERT_TRUE(source->setData(second, false));
    ASSERT_EQ(source->topCount(), 1);
    kiv::BTree node;
    ASSERT_EQ(source->getRecord("0", node), kiv::RESULT_OK);
    kiv::BField field;
    ASSERT_TRUE(node.getValue(L"a", field));
    EXPECT_EQ(field.toString(), "text");
    ASSERT_TRUE(node.getValue(L"c", field));
    EXPECT_EQ(field.toInt64(), 7);
    // "d" belongs to the first shape; finding it here would mean that the old definition was still
    // in use for node "0".
    EXPECT_FALSE(node.getValue(L"d", field));
    EXPECT_EQ(source->getRecord("1", node), kiv::RESULT_NONE)
        << "the last load's nodes are gone from the id map";
    ASSERT_TRUE(source->setData(first, false));
    expectFirst();
    // Three loads bring two shapes. The third load meets the first shape again and must reuse its
    // definition, so the count is 2 and not 3.
    EXPECT_EQ(source->inventedDefinitionCount(), 2u);
}

// Under a scope whose id holds a dot no invented definition resolves: each record still
// becomes a node, its children and the records of the next shape too.
TEST_F(RecordDataSourceTest, RecordsWithoutAResolvedDefinitionAllBecomeNodes) {
    Record bind("bind");
    // The scope has to be set before the load, as the definitions for the record's shapes are made
    // while setData runs.
    bind.push("metadefine").setValueByName("scopeid", std::wstring(L"rds.dotted"));
    ASSERT_TRUE(source->loadMetaDefines(bind));
    Record record("root");
    // Gives four p nodes "0" to "3", each with one child such as "2.0", and then q at "4" with a
    // different shape. A load that stopped at the first unresolved definition would lose the later
    // ones.
    for (int i = 0; i < 4; ++i) item(item(record, "p", {{"a", i}}), "c", {{"b", i}});
    item(record, "q", {{"s", std::wstring(L"x")}});
    ASSERT_TRUE(source->setData(record, false));
    ASSERT_EQ(source->topCount(), 5);
    for (const std::string key : {"0", "0.0", "1", "2.0", "3", "3.0", "4"}) {
        SCOPED_TRACE(key);
        kiv::BTree node;
        ASSERT_EQ(source->getRecord(key, node), kiv::RESULT_OK);
        // The node exists although its definition is invalid, so code that walks the tree has to
        // cope with nodes lacking a valid definition.
        EXPECT_FALSE(node.metaDefine().isValid());
    }
}

TEST_F(RecordDataSourceTest, RebuildsOfOneShapeKeepOneDefinition) {
    Record record("root");
    item(record, "p", {{"a", 1}, {"b", 2.5}});
    ASSERT_TRUE(source->setData(record, false));
    const std::wstring first = metaOf(0);
    // Reloading often would show up as a growing count if each load invented its own definition;
    // the count stays at 1 and the id stays the first one.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(source->setData(record, false));
    EXPECT_EQ(metaOf(0), first);
    EXPECT_EQ(source->inventedDefinitionCount(), 1u);
}

TEST_F(RecordDataSourceTest, ChildrenBecomeNodesToAnyDepth) {
    Record record("root");
    Record& parent = item(record, "p", {{"a", 1}});
    // item returns the record it adds, so the calls nest: c goes below p and g below c. That gives
    // the ids "0", "0.0" and "0.0.0", and the value 3 exists at the deepest one alone.
    item(item(parent, "c", {{"a", 2}}), "g", {{"a", 3}});
    ASSERT_TRUE(source->setData(record, false));
    kiv::BTree node;
    ASSERT_EQ(source->getRecord("0.0.0", node), kiv::RESULT_OK);
    kiv::BField field;
    ASSERT_TRUE(node.getValue(L"a", field));
    EXPECT_EQ(field.toInt64(), 3);
}

// Index paths whose last index gains a digit, at the top and below a parent, load after load.
TEST_F(RecordDataSourceTest, EachChildIsFoundByItsIndexPathPastTenAndAHundred) {
    Record record("root");
    for (int i = 0; i < 101; ++i) item(record, "t" + std::to_string(i), {{"a", i}});
    // The last of the 101 top records, index 100, gets 101 children of its own, so the same digit
    // changes are met behind the prefix "100." as at the top.
    Record& parent = record.at(100u);
    for (int i = 0; i < 101; ++i) item(parent, "c" + std::to_string(i), {{"a", i}});
    // The second round loads over the tree already shown, with the same shapes, so ids must also
    // come out right for nodes that are kept.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(source->setData(record, false));
        for (const std::string stem : {"", "100."}) {
            // The indexes sit on both sides of the steps from 9 to 10 and from 99 to 100, where
            // the text of an id gets longer.
            for (const int i : {0, 9, 10, 11, 99, 100}) {
                const std::string key = stem + std::to_string(i);
                kiv::BTree node;
                ASSERT_EQ(source->getRecord(key, node), kiv::RESULT_OK) << key << load;
                EXPECT_EQ(node.id(), key) << load;
                std::wstring keyword;
                ASSERT_TRUE(node.getValue(L"_keyword_", keyword)) << key << load;
                EXPECT_EQ(kiv::toString(keyword), (stem.empty() ? "t" : "c") + std::to_string(i))
                    << load;
            }
            kiv::BTree node;
            // Index 101 is one past the last child, so the id map must not know it, neither at the
            // top nor below "100".
            EXPECT_EQ(source->getRecord(stem + "101", node), kiv::RESULT_NONE) << load;
        }
    }
}

TEST_F(RecordDataSourceTest, TheCursorMovesOnlyToKnownNodes) {
    Record record("root");
    item(record, "p", {{"a", 1}});
    ASSERT_TRUE(source->setData(record, false));
    EXPECT_EQ(source->setCursor("", L"a"), kiv::RESULT_NONE);  // whole-record mode off
    EXPECT_EQ(source->setCursor("7", L"a"), kiv::RESULT_NONE);
    // The two refused calls come first, so the cursor read below can come from this call alone.
    // The field name is kept along with the node's key.
    EXPECT_EQ(source->setCursor("0", L"a"), kiv::RESULT_OK);
    std::string key;
    source->getCursor(key);
    EXPECT_EQ(key, "0");
    EXPECT_EQ(source->cursorField(), L"a");
    // The empty key means different things here: setCursor above refuses it, while getRecord
    // resolves it through the cursor, so this lookup depends on the successful setCursor call.
    kiv::BTree node;
    EXPECT_EQ(source->getRecord("", node), kiv::RESULT_OK);  // the cursor's node
    EXPECT_EQ(node.id(), "0");
}

// With the whole record shown its top node is the parent of the empty key; the top itself
// cannot be removed. Edited values move with their nodes and are written back to the right
// records after the shift.
TEST_F(RecordDataSourceTest, AWholeRecordTakesNodesBelowItsTop) {
    Record record("root");
    item(record, "p", {{"a", 1}});
    item(record, "q", {{"a", 2}});
    ASSERT_TRUE(source->setData(record, true));
    // The cursor goes on q, id "1", so that the insertion before it has to move the cursor as well
    // as the node.
    ASSERT_TRUE(source->setCursorSilently("1", std::wstring()));
    ASSERT_EQ(setValue("1", L"a", kiv::data::Variant(6)), kiv::RESULT_OK);  // not committed
    Record inserted("n");
    inserted.setValueByName("a", 7);
    // The empty parent key stands for the whole record's top node. Inserting at position 0 moves p
    // from "0" to "1" and q from "1" to "2"; the cursor and q's uncommitted 6 must go with q.
    ASSERT_TRUE(source->insertRecord("", 0, inserted));
    const kiv::BTree& top = source->root().at(0);
    ASSERT_EQ(top.count(), 3u);
    EXPECT_EQ(top.at(0).id(), "0");
    EXPECT_EQ(top.at(2).id(), "2");
    std::string key;
    source->getCursor(key);
    EXPECT_EQ(key, "2");
    kiv::BTree node;
    ASSERT_EQ(source->getRecord("2", node), kiv::RESULT_OK);
    // The id map and the tree must lead to the same node after the shift, not to two nodes with
    // equal contents.
    EXPECT_TRUE(node.is(top.at(2)));
    kiv::BField edited;
    ASSERT_TRUE(node.getValue(L"a", edited));
    EXPECT_EQ(edited.toInt64(), 6) << "an edit of a later sibling survives";
    EXPECT_TRUE(source->isModified());
    EXPECT_FALSE(source->removeRecord(""));
    // Takes out p, so q moves back from "2" to "1". The old id "2" must then be unknown, and the
    // next edit of "1" must reach q.
    ASSERT_TRUE(source->removeRecord("1"));
    EXPECT_EQ(source->getRecord("2", node), kiv::RESULT_NONE);
    EXPECT_EQ(setValue("1", L"a", kiv::data::Variant(5)), kiv::RESULT_OK);
    ASSERT_TRUE(source->commitData());
    // The commit has to pair nodes with records after both shifts: the inserted record with 7
    // comes first, then q, whose 6 was replaced by 5 before the commit.
    EXPECT_EQ(source->record().count(), 2u);
    EXPECT_EQ(source->record().at(0).getValueByName("a").toInt32(), 7);
    EXPECT_EQ(source->record().at(1).keyword(), "q");
    EXPECT_EQ(source->record().at(1).getValueByName("a").toInt32(), 5);
}

// A load over a tree shown before shows what a load into an empty view shows: the nodes kept
// where id and shape stay take the new values, the others go, and the ids of the nodes gone
// leave the id map.
TEST_F(RecordDataSourceTest, ALoadOverAShownTreeShowsWhatAFreshLoadShows) {
    using Fill = std::function<void(Record&)>;
    // Builds a filler for a single level: flat({9, 8}) adds k0 with a=9 and k1 with a=8. The list
    // is copied into a vector because the array behind an initializer_list is gone by the time the
    // filler is called.
    auto flat = [](std::initializer_list<int> list) {
        return Fill([values = std::vector<int>(list)](Record& record) {
            int n = 0;
            for (const int value : values) item(record, "k" + std::to_string(n++), {{"a", value}});
        });
    };
    // One pair of loads: what is shown first, what is loaded over it, and for each whether the
    // record itself gets a node.
    struct Case {
        const char* name;
        Fill before;
        bool wholeBefore;
        Fill after;
        bool wholeAfter;
    };
    const Case cases[] = {
        {"the same shapes, new keywords and values", [](Record& r) { fillNested(r); }, false,
         [](Record& r) {
             item(r, "x", {{"a", 5}});
             item(item(item(r, "y", {{"a", 6}}), "z", {{"a", 7}}), "w", {{"a", 8}}).push("v");
             r.at(1).push("u");
         },
         false},
        {"fewer children", flat({1, 2, 3, 4}), false, flat({9, 8}), false},
        {"more children", flat({1}), false, flat({4, 5, 6}), false},
        {"a middle child of another shape", flat({1, 2, 3}), false,
         [](Record& r) {
             // Only the middle child changes shape, from an int "a" to a text "s", so node "1" has
             // to be replaced between two neighbours that can stay.
             item(r, "k0", {{"a", 1}});
             item(r, "k1", {{"s", std::wstring(L"文")}});
             item(r, "k2", {{"a", 3}});
         },
         false},
        {"a child's children gone", [](Record& r) { fillNested(r); }, false,
         [](Record& r) {
             // The top nodes keep their shapes but q loses what was below it, so ids such as "1.0"
             // and "1.0.0" must leave the id map too.
             item(r, "p", {{"a", 1}});
             item(r, "q", {{"a", 2}});
         },
         false},
        {"a string where an int was", flat({1, 2}), false,
         [](Record& r) {
             // The name "a" stays and its type changes, which is enough to make another shape; the
             // old node cannot simply take the new value.
             item(r, "k0", {{"a", 1}});
             item(r, "k1", {{"a", std::string("two")}});
         },
         false},
        {"the whole record after its children", [](Record& r) { fillNested(r); }, false,
         [](Record& r) { fillNested(r); }, true},
        {"the children after the whole record", [](Record& r) { fillNested(r); }, true,
         [](Record& r) { fillNested(r); }, false},
        {"nothing after a tree", [](Record& r) { fillNested(r); }, false, [](Record&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record before("root");
        c.before(before);
        Record after("root");
        // The record's own value matters where the record itself becomes a node, that is in the
        // case with wholeAfter set.
        after.setValueByName("a", 11);
        c.after(after);
        ASSERT_TRUE(source->setData(before, c.wholeBefore));
        // The ids have to be noted before the second load, since afterwards the tree no longer
        // tells which ones existed.
        const std::vector<std::string> shownBefore = describeTree(*source);
        ASSERT_TRUE(source->setData(after, c.wholeAfter));

        // A new DBObject has its own local source with nothing shown before, so its tree is the
        // reference for what the load should give.
        G3::DBObject freshObject;
        auto* fresh = dynamic_cast<G3::RecordDataSource*>(&freshObject.localSource());
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(fresh->setData(after, c.wholeAfter));
        const std::vector<std::string> expected = describeTree(*fresh);
        // The definitions are each view's own: their ids differ, their fields do not.
        EXPECT_EQ(describeTree(*source), expected);
        // The text of a line up to its first space is the node's id. With four children before and
        // two after, "0" and "1" must still be found while "2" and "3" must not. The line "top"
        // carries no index path to look up and is passed over.
        for (const std::string& line : shownBefore) {
            const std::string id = line.substr(0, line.find(' '));
            if (id == "top") continue;
            kiv::BTree node;
            const bool kept = std::any_of(expected.begin(), expected.end(), [&](const auto& l) {
                return l.substr(0, l.find(' ')) == id;
            });
            EXPECT_EQ(source->getRecord(id, node) == kiv::RESULT_OK, kept) << id;
        }
    }
}

// A folded node stays folded over a load that keeps it, and a node new at its id too.
TEST_F(RecordDataSourceTest, TheFoldStateOutlivesALoadOverTheTree) {
    Record record("root");
    fillNested(record);
    ASSERT_TRUE(source->setData(record, false));
    kiv::BTree node;
    ASSERT_EQ(source->getRecord("1", node), kiv::RESULT_OK);
    // Folds through the node's handle, not through the source, so the state lives with the tree
    // and has to be preserved by the load itself.
    node.unexpand();
    Record next("root");
    item(next, "p", {{"a", 5}});
    item(item(next, "q", {{"a", 6}}), "r", {{"a", 7}});
    ASSERT_TRUE(source->setData(next, false));
    // The trailing "+" marks a folded node. Its child "1.0" is listed all the same, so the lines
    // cover folded parts too.
    const std::vector<std::string> expected = {"0 _keyword_=p a=5", "1 _keyword_=q a=6 +",
                                               "1.0 _keyword_=r a=7"};
    EXPECT_EQ(describeTree(*source), expected);

    // The folded node left without children is a leaf as a fresh one, open when they return.
    Record leaves("root");
    // q stays at id "1" but has no children now, which drops its fold: toggle finds nothing to do,
    // and when the next load brings r back the line has no "+".
    item(leaves, "p", {{"a", 5}});
    item(leaves, "q", {{"a", 6}});
    ASSERT_TRUE(source->setData(leaves, false));
    EXPECT_EQ(describeTree(*source),
              (std::vector<std::string>{"0 _keyword_=p a=5", "1 _keyword_=q a=6"}));
    ASSERT_EQ(source->getRecord("1", node), kiv::RESULT_OK);
    EXPECT_FALSE(node.toggle());
    ASSERT_TRUE(source->setData(next, false));
    EXPECT_EQ(describeTree(*source),
              (std::vector<std::string>{"0 _keyword_=p a=5", "1 _keyword_=q a=6",
                                        "1.0 _keyword_=r a=7"}));
}

// A handle held on a node over a load of the same shapes reads the node now at its place.
TEST_F(RecordDataSourceTest, AHandleOnAKeptNodeReadsTheNewValues) {
    Record record("root");
    fillNested(record);
    ASSERT_TRUE(source->setData(record, false));
    kiv::BTree held;
    ASSERT_EQ(source->getRecord("0", held), kiv::RESULT_OK);
    Record next("root");
    item(next, "x", {{"a", 9}});
    item(item(next, "y", {{"a", 6}}), "z", {{"a", 7}});
    ASSERT_TRUE(source->setData(next, false));
    kiv::BField value;
    ASSERT_TRUE(held.getValue(L"a", value));
    EXPECT_EQ(value.toString(), "9");
    // A valid parent shows that the handle still leads to a node within the tree and not to one
    // that was cut off by the load.
    EXPECT_TRUE(held.parent().isValid());
}

// A load of the shape shown, texts and a record value included, writes the record shown in
// place; a load whose record value holds a record of another shape makes a record anew. Either
// way the tree shows what a fresh load shows.
TEST_F(RecordDataSourceTest, ALoadOfTheShapeShownWithTextsAndRecordValuesIsWrittenInPlace) {
    // "p" {a, s} and "q" {w, sub = "held" {"inner" {n}, and one "more" when asked}}.
    auto fill = [](Record& record, int n, const std::string& text, bool more) {
        // `more` changes nothing but the record nested inside the value of "sub": the children p
        // and q and their property names stay the same. A shape check that stopped at the outer
        // properties would miss it.
        item(record, "p", {{"a", n}, {"s", text}});
        Record held("held");
        Record& inner = held.push("inner");
        inner.setValueByName("n", n);
        if (more) inner.push("more");
        item(record, "q", {{"w", kiv::toWString(text)}, {"sub", kiv::data::Variant(held)}});
    };
    Record first("root");
    fill(first, 1, "one", false);
    ASSERT_TRUE(source->setData(first, false));
    // The address tells the two ways apart: it stays the same when the record is written in place
    // and changes when a record is made anew.
    const Record* shown = &source->record();
    struct Step {
        const char* name;
        int n;
        const char* text;
        bool more;
        bool inPlace;
    };
    // The second step adds a child deep in the record value and needs a new record. The third has
    // that child as well, so compared with the second its shape is unchanged and it is written in
    // place again.
    const Step steps[] = {
        {"new numbers and texts", 2, "two, a longer text", false, true},
        {"a record value's nested record with a child more", 3, "three", true, false},
        {"the same again", 4, "four", true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Record next("root");
        fill(next, step.n, step.text, step.more);
        ASSERT_TRUE(source->setData(next, false));
        EXPECT_EQ(&source->record() == shown, step.inPlace);
        // Moves the reference on to the current record, so each step is judged against the load
        // just before it and not against the first one.
        shown = &source->record();
        EXPECT_TRUE(Record::compare(source->record(), next));
        G3::DBObject freshObject;
        auto* fresh = dynamic_cast<G3::RecordDataSource*>(&freshObject.localSource());
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(fresh->setData(next, false));
        EXPECT_EQ(describeTree(*source), describeTree(*fresh));
    }
}

// A copied record is the caller's in full; a moved one shows as the copy does, whole or by its
// children, with the same values kept and written back, and the caller's record is left empty.
TEST_F(RecordDataSourceTest, AMovedRecordLoadsAsItsCopyAndIsLeftEmpty) {
    for (const bool whole : {false, true}) {
        Record record("root");
        record.setValueByName("a", 9);
        fillNested(record);
        // The comparison copy must be taken before the move, because the moved record is empty
        // afterwards.
        Record kept("root");
        kept.copyFrom(record);

        ASSERT_TRUE(source->setData(kept, whole));
        EXPECT_TRUE(Record::compare(source->record(), kept)) << whole;
        // Equal contents but not the same record: the caller can go on changing its own without
        // touching what is shown.
        EXPECT_FALSE(source->record().is(kept));
        const std::vector<std::string> copied = describeTree(*source);
        ASSERT_TRUE(source->setData(std::move(record), whole));
        EXPECT_EQ(describeTree(*source), copied) << whole;
        EXPECT_TRUE(Record::compare(source->record(), kept)) << whole;
        EXPECT_FALSE(source->record().is(record));
        EXPECT_EQ(record.count(), 0u) << whole;
        EXPECT_EQ(record.propertyCount(), 0u) << whole;
        EXPECT_EQ(record.keyword(), "") << whole;

        // "1.0" is r, with 3 in "a", under both settings of `whole`. The commit brings 8 into the
        // source's record, while the caller's copy still reads 3.
        ASSERT_EQ(setValue("1.0", L"a", kiv::data::Variant(8)), kiv::RESULT_OK);
        ASSERT_TRUE(source->commitData());
        EXPECT_EQ(source->record().at(1).at(0).getValueByName("a").toInt32(), 8) << whole;
        EXPECT_EQ(kept.at(1).at(0).getValueByName("a").toInt32(), 3) << whole;
    }
}

// The shown record moved back in stays the shown one; the nil record moved in empties the view.
TEST_F(RecordDataSourceTest, TheShownOrTheNilRecordMovedInIsNotEmptied) {
    Record record("root");
    item(record, "p", {{"a", 1}});
    item(record, "q", {{"a", 2}});
    ASSERT_TRUE(source->setData(record, false));
    // Refers to the source's own record, so source and destination of the move are the same.
    // Emptying the moved record as usual would wipe what is shown.
    Record& shown = source->record();
    ASSERT_TRUE(source->setData(std::move(shown), false));
    EXPECT_TRUE(source->record().is(shown));
    EXPECT_EQ(shown.count(), 2u);
    EXPECT_EQ(describeTree(*source),
              (std::vector<std::string>{"0 _keyword_=p a=1", "1 _keyword_=q a=2"}));

    // The source ends up with a valid, empty record of its own, not with the nil record, and nil
    // itself must still be invalid for its other users.
    ASSERT_TRUE(source->setData(std::move(Record::nil()), false));
    EXPECT_EQ(source->topCount(), 0);
    EXPECT_TRUE(source->record().isValid());
    EXPECT_EQ(source->record().count(), 0u);
    EXPECT_FALSE(Record::nil().isValid());
}

// A record inside the shown one, given or given up, loads as a copy of it, the shown one let
// go after.
TEST_F(RecordDataSourceTest, APartOfTheShownRecordLoadsAsItsCopy) {
    for (const bool moved : {false, true}) {
        for (const bool whole : {false, true}) {
            Record record("root");
            Record expected("q");
            // The expected copy is taken from the caller's record before loading; fillNested
            // returns q, the same record that is reached below as at(1).
            expected.copyFrom(fillNested(record));
            ASSERT_TRUE(source->setData(record, false));
            // Points into the record that the load replaces, so the contents must be taken over
            // before the old record goes. The reference is not used after the load.
            Record& part = source->record().at(1);
            ASSERT_TRUE(moved ? source->setData(std::move(part), whole)
                              : source->setData(part, whole));
            EXPECT_TRUE(Record::compare(source->record(), expected)) << moved << whole;
            // With the whole record shown, q itself is the top node and its children sit one level
            // lower in the tree, yet their ids are "0", "0.0" and "1" either way.
            const kiv::BTree& top = whole ? source->root().at(0) : source->root();
            EXPECT_EQ(describeTree(*source, top),
                      (std::vector<std::string>{"0 _keyword_=r a=3", "0.0 _keyword_=t a=4",
                                                "1 _keyword_=s"}))
                << moved << whole;
        }
    }
}

// A record held as a value of the shown record, or one below it, loads as its copy, though the
// value goes with the shown record.
TEST_F(RecordDataSourceTest, ARecordValueOfTheShownRecordLoadsAsItsCopy) {
    for (const bool below : {false, true}) {
        Record held("sub");
        Record expected("q");
        // Starts as a copy of q, for the case `below`. In the other case it is overwritten with
        // the full held record, p and q included.
        expected.copyFrom(fillNested(held));
        if (!below) expected.copyFrom(held);
        Record record("root");
        item(record, "p", {{"a", 1}});
        record.setValueByName("sub", kiv::data::Variant(held));
        ASSERT_TRUE(source->setData(record, false));
        // The pointer leads to the record inside the shown record's value. It is fetched from the
        // source after the load, so that the next load really reads from what it is about to let
        // go.
        Record* value = source->record().getValueByName("sub").toRecord();
        ASSERT_NE(value, nullptr);
        ASSERT_EQ(value->count(), 2u);
        ASSERT_TRUE(source->setData(below ? value->at(1) : *value, false)) << below;
        EXPECT_TRUE(Record::compare(source->record(), expected)) << below;
        const std::vector<std::string> nodes =
            below ? std::vector<std::string>{"0 _keyword_=r a=3", "0.0 _keyword_=t a=4",
                                             "1 _keyword_=s"}
                  : std::vector<std::string>{"0 _keyword_=p a=1", "1 _keyword_=q a=2",
                                             "1.0 _keyword_=r a=3", "1.0.0 _keyword_=t a=4",
                                             "1.1 _keyword_=s"};
        EXPECT_EQ(describeTree(*source), nodes) << below;
    }
}

// Children out of keyword order ("row10" before "row2"), at the top or further down, are found
// by keyword and take their edits in their own places.
TEST_F(RecordDataSourceTest, ChildrenOutOfKeywordOrderAreFoundByKeyword) {
    constexpr int kRows = 300;
    for (const bool top : {true, false}) {
        Record record("root");
        Record& rows = top ? record : item(record, "rows", {{"a", -1}}).push("inner");
        for (int i = 0; i < kRows; ++i) {
            // Row i holds i and its child c holds -i, so a value read from the wrong row is
            // noticed. The innermost g has no properties and is there to be found by its path,
            // such as "10.0.0".
            item(item(rows, "row" + std::to_string(i), {{"a", i}}), "c", {{"a", -i}}).push("g");
        }
        ASSERT_TRUE(source->setData(record, false)) << top;
        ASSERT_TRUE(Record::compare(source->record(), record)) << top;
        const std::string stem = top ? "" : "0.0.";
        Record& shown = top ? source->record() : source->record().at(0).at(0);
        for (const int i : {0, 1, 2, 10, 99, 100, 150, kRows - 1}) {
            const std::string keyword = "row" + std::to_string(i);
            // The position must be the order of insertion: "row10" is at index 10 although it
            // comes before "row2" in keyword order. A search that relied on sorted keywords would
            // miss it.
            EXPECT_EQ(shown.indexOf(keyword), i) << top << keyword;
            EXPECT_EQ(shown.at(keyword).at("c").getValueByName("a").toInt32(), -i) << top;
            EXPECT_TRUE(shown.at(keyword).at("c").at("g").isValid()) << top << keyword;
            kiv::BTree node;
            ASSERT_EQ(source->getRecord(stem + std::to_string(i) + ".0.0", node), kiv::RESULT_OK)
                << top << keyword;
            ASSERT_EQ(setValue(stem + std::to_string(i) + ".0", L"a", kiv::data::Variant(i + 1000)),
                      kiv::RESULT_OK);
        }
        ASSERT_TRUE(source->commitData());
        // row150 is among the edited rows, so its c goes from -150 to 1150. Its neighbour row151
        // was not edited and must keep -151, which shows that the commit did not slip by a row.
        EXPECT_EQ(shown.at("row150").at("c").getValueByName("a").toInt32(), 1150) << top;
        EXPECT_EQ(shown.at("row151").at("c").getValueByName("a").toInt32(), -151) << top;
    }
}

// Index paths below the parent from the position on move; others stay.
TEST_F(RecordDataSourceTest, KeysShiftBelowTheParentFromThePosition) {
    // A key moves when it lies below the parent and its index at that level is at or past the
    // position: "2.6.1" under "2" from 5 by -1 gives "2.5.1". Parents match by whole index, so
    // "20.6" is not below "2", and the parent's own key stays. "9" and "10" change the key's
    // length.
    const struct {
        const char* key;
        const char* parent;
        unsigned position;
        int delta;
        const char* shifted;  // null: the removed node or below it
    } cases[] = {{"3", "", 2, 1, "4"},           {"1", "", 2, 1, "1"},
                 {"2.5", "", 2, 1, "3.5"},       {"2.5", "2", 5, -1, nullptr},
                 {"2.5.1", "2", 5, -1, nullptr}, {"2.6.1", "2", 5, -1, "2.5.1"},
                 {"20.6", "2", 0, 1, "20.6"},    {"2", "2", 0, 1, "2"},
                 {"9", "", 9, 1, "10"},          {"10", "", 9, -1, "9"}};
    for (const auto& c : cases) {
        std::string key = c.key;
        // The key is rewritten in place and the result says whether its node still exists. For a
        // removed node just the result is checked, not what is left in the key.
        const bool kept = G3::RecordDataSource::shiftKey(key, c.parent, c.position, c.delta);
        EXPECT_EQ(kept, c.shifted != nullptr) << c.key;
        if (c.shifted != nullptr) {
            EXPECT_EQ(key, c.shifted) << c.key;
        }
    }
}

TEST_F(RecordDataSourceTest, WithoutAListenerTheValueIsWrittenAndCommitted) {
    Record record("root");
    item(record, "p", {{"a", 1}});
    ASSERT_TRUE(source->setData(record, false));
    EXPECT_EQ(setValue("0", L"a", 41), kiv::RESULT_OK);
    EXPECT_TRUE(source->isModified());
    // An unknown id is answered with RESULT_NONE and does not disturb the edit of "0" that is
    // still waiting for its commit.
    EXPECT_EQ(setValue("9", L"a", 5), kiv::RESULT_NONE);
    EXPECT_TRUE(source->commitData());
    EXPECT_FALSE(source->isModified());
    const kiv::data::Variant& written = source->record().at(0u).getValueByName("a");
    EXPECT_EQ(written.type(), kiv::type::TYPE_INT32);  // back in the record's own type
    EXPECT_EQ(written.toInt32(), 41);
}

TEST_F(RecordDataSourceTest, TheOwnersListenerDecidesTheWrite) {
    kiv::IComponent* spy = listenOnOwner();
    Record record("root");
    item(record, "p", {{"a", 1}});
    ASSERT_TRUE(source->setData(record, false));
    kiv::BField field;
    kiv::BTree node;
    // The handle is fetched once and read after both attempts, so it shows the tree's value as
    // each answer left it.
    source->getRecord("0", node);

    // With this answer the write is refused: RESULT_NONE, the field still 1 and nothing marked as
    // modified. The other answer below lets the same write through.
    call(spy, "answerExitEdit", 18);
    EXPECT_EQ(setValue("0", L"a", 7), kiv::RESULT_NONE);
    ASSERT_TRUE(node.getValue(L"a", field));
    EXPECT_EQ(field.toInt64(), 1);
    EXPECT_FALSE(source->isModified());

    call(spy, "answerExitEdit", 3);
    EXPECT_EQ(setValue("0", L"a", 7), kiv::RESULT_OK);
    ASSERT_TRUE(node.getValue(L"a", field));
    EXPECT_EQ(field.toInt64(), 7);
    EXPECT_TRUE(source->isModified());
    // One request per attempt, the refused one included, so the listener is asked again and its
    // first answer is not remembered.
    EXPECT_EQ(grid3test::callsOf(spy, "requestExitEdit").size(), 2u);
}

TEST_F(RecordDataSourceTest, AListenerThatReloadsTheDataLeavesNothingWritten) {
    kiv::IComponent* spy = listenOnOwner();
    Record record("root");
    item(record, "p", {{"a", 1}});
    ASSERT_TRUE(source->setData(record, false));
    Record reloaded("root");
    item(reloaded, "p", {{"a", 100}});
    call(spy, "pumpDuringExitEdit", true);
    // A zero timer fires once events are processed, which happens while the spy handles the
    // request inside setValue. The reload thus falls between asking and writing.
    QTimer::singleShot(0, [&] { source->setData(reloaded, false); });
    // The call still reports RESULT_OK, but the 7 is dropped because the node it was meant for has
    // been reloaded. The field reads 100, and the new data does not count as modified.
    EXPECT_EQ(setValue("0", L"a", 7), kiv::RESULT_OK);
    kiv::BTree node;
    source->getRecord("0", node);
    kiv::BField field;
    ASSERT_TRUE(node.getValue(L"a", field));
    EXPECT_EQ(field.toInt64(), 100);
    EXPECT_FALSE(source->isModified());
}

TEST_F(RecordDataSourceTest, EditRequestsWithoutAListenerMayGoAhead) {
    // An owner is set but nothing is connected to its signals, unlike in listenOnOwner. No answer
    // counts as consent for both requests.
    object.setOwnerComponent(make("kiv.grid3test.DBComponentSpy"));
    EXPECT_EQ(source->requestEnterEdit("0", L"a"), kiv::RESULT_OK);
    Record values;
    EXPECT_EQ(source->requestEditing("0", L"a", values), kiv::RESULT_OK);
}

TEST_F(RecordDataSourceTest, ALostChildIsLoggedOnceAndTheCommitStillSucceeds) {
    Record record("root");
    item(record, "p", {{"a", 1}});
    item(record, "q", {{"a", 2}});
    ASSERT_TRUE(source->setData(record, false));
    // Removes q directly from the source's record, so the tree still has two nodes while the
    // record has one child left for the commit to match.
    source->record().remove(1u);
    // Counting first limits the check to entries written by this commit, whatever earlier tests
    // have logged.
    const int before = grid3test::logCount(L"RecordView");
    EXPECT_TRUE(source->commitData());
    const auto texts = grid3test::logTextsSince(L"RecordView", before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Record中不存在对应的数据节点"), std::wstring::npos);
    // rfind with position 0 tests for a prefix: the entry has to start with the path of the source
    // file that logs it, so moving that file means changing this text.
    EXPECT_EQ(texts[0].rfind(L"[bundles/kiv.grid3/kiv.grid3/data/recorddatasource.cpp , ", 0), 0u);
}

TEST_F(RecordDataSourceTest, AnUnknownNamedDefinitionGivesOnlyTheKeyword) {
    Record bind("bind");
    // The definitions are nested as metadefine, metas, meta, field. This one declares "Known" with
    // a single int32 field "a".
    Record& scope = bind.push("metadefine");
    scope.setValueByName("scopeid", std::wstring(L"rdscustom"));
    Record& meta = scope.push("metas").push("meta");
    meta.setValueByName("name", std::wstring(L"Known"));
    Record& field = meta.push("field");
    field.setValueByName("name", std::wstring(L"a"));
    field.setValueByName("metameta", std::wstring(L"int32"));
    ASSERT_TRUE(source->loadMetaDefines(bind));

    Record record("root");
    // The property "*" names the definition to use. "Nowhere" is not declared, and no definition
    // is invented from the properties instead, so "a" gets no field although the record has it.
    item(record, "p", {{"*", std::wstring(L"Nowhere")}, {"a", 1}});
    item(record, "q", {{"*", std::wstring(L"Known")}, {"a", 2}});
    ASSERT_TRUE(source->setData(record, false));
    kiv::BTree node;
    source->getRecord("0", node);
    kiv::BField value;
    EXPECT_FALSE(node.getValue(L"a", value));
    ASSERT_TRUE(node.getValue(L"_keyword_", value));
    EXPECT_EQ(value.toString(), "p");
    // q names the declared definition and does get "a", so p's missing field comes from the
    // unknown name and not from the scope.
    source->getRecord("1", node);
    ASSERT_TRUE(node.getValue(L"a", value));
    EXPECT_EQ(value.toInt32(), 2);
}

}  // namespace
