// The record view component, made by its class id: record and cursor plumbing, the
// once-per-burst refresh and AfterSelect, the selection, the record handle and the procedures
// its callers reach by name.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.grid3/view/recordviewimpl.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/recordref.h"
#include "kiv/store/bfield.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IRecordView;
using kiv::grid3::RecordViewImpl;

class RecordViewTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        component = make("kiv.grid3.RecordView");
        view = dynamic_cast<RecordViewImpl*>(component);
        ASSERT_NE(view, nullptr);
        spy = make("kiv.grid3test.DBComponentSpy");
        ASSERT_TRUE(kiv::connectSignal(
            component, kiv::EventId("kiv.mvc3.signal.dataview.AfterSelect", "#B #C"), spy,
            "onAfterSelect", false));
    }
    RecordViewImpl* impl() { return view; }
    // Three items, the second with two children.
    static void fill(Record& record) {
        record.push("a").setValueByName("n", 1);
        Record& b = record.push("b");
        b.setValueByName("n", 2);
        b.push("c").setValueByName("n", 3);
        b.push("d").setValueByName("n", 4);
        record.push("e").setValueByName("n", 5);
    }

    // The shown tree in preorder, "id keyword" per node, "+" after a folded one.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        kiv::BTree tree;
        if (view->tree(tree) != RESULT_OK) return out;
        walk(tree, out);
        return out;
    }
    static void walk(const kiv::BTree& node, std::vector<std::string>& out) {
        for (unsigned i = 0; i < node.count(); ++i) {
            const kiv::BTree& child = node.at(i);
            std::wstring keyword;
            child.getValue(L"_keyword_", keyword);
            out.push_back(child.id() + " " + kiv::toString(keyword) +
                          (child.isExpand() ? "" : "+"));
            walk(child, out);
        }
    }
    std::vector<std::string> selected() {
        std::vector<std::string> keys;
        view->selectedKeys(keys);
        return keys;
    }
    // The filled record shown, "b" folded and "e" selected.
    void showFolded() {
        Record record("root");
        fill(record);
        ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
        grid3test::runLater();
        ASSERT_EQ(view->collapseNode("1"), RESULT_OK);
        ASSERT_EQ(view->setCursor("2", false), RESULT_OK);
        grid3test::runLater();
        ASSERT_EQ(selected(), std::vector<std::string>{"2"});
    }

    kivtest::RunLaterHost host;
    IComponent* component = nullptr;
    IComponent* spy = nullptr;
    RecordViewImpl* view = nullptr;
};

TEST_F(RecordViewTest, IsMadeWithItsWidget) {
    EXPECT_NE(component->owner(), 0u);
    kiv::BTree tree;
    EXPECT_EQ(view->tree(tree), RESULT_OK);
}

TEST_F(RecordViewTest, SeveralLoadsInOneBurstRefreshOnceAndSelectOnce) {
    grid3test::runLater();
    const int before = impl()->reloadPasses();
    Record record("root");
    fill(record);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    ASSERT_EQ(view->setCursor("0", false), RESULT_OK);
    ASSERT_EQ(view->setCursor("2", false), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(impl()->reloadPasses(), before + 1);
    EXPECT_EQ(grid3test::callsOf(spy, "afterselect"), std::vector<std::string>{"afterselect 2 "});
    kiv::BTree tree;
    ASSERT_EQ(view->tree(tree), RESULT_OK);
    EXPECT_EQ(tree.count(), 3u);
}

TEST_F(RecordViewTest, ASilentCursorMoveSendsNothing) {
    Record record("root");
    fill(record);
    ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    grid3test::runLater();
    ASSERT_EQ(view->setCurrentKey("1"), RESULT_OK);
    grid3test::runLater();
    EXPECT_TRUE(grid3test::callsOf(spy, "afterselect").empty());
}

TEST_F(RecordViewTest, CurrentNodeWithNothingSelectedAnswersZeroAndKeepsItsArgument) {
    kiv::BTree node;
    EXPECT_EQ(view->selectedNode(node), RESULT_NONE);
    EXPECT_FALSE(node.isValid());
}

TEST_F(RecordViewTest, FoldingAnUnknownNodeAnswersZero) {
    Record record("root");
    fill(record);
    ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(view->expandNode("9"), RESULT_NONE);
    EXPECT_EQ(view->collapseToLevel(2), RESULT_OK);
}

TEST_F(RecordViewTest, SettersAnswerAsSpecified) {
    int count = -1;
    EXPECT_EQ(view->setHeadCellCount(10), RESULT_NONE);
    EXPECT_EQ(view->setHeadCellCount(9), RESULT_OK);
    ASSERT_EQ(view->headCellCount(count), RESULT_OK);
    EXPECT_EQ(count, 9);
    const struct {
        int given;
        int stored;
    } spaces[] = {{-5, 0}, {25, 10}, {4, 4}};
    for (const auto& space : spaces) {
        ASSERT_EQ(view->setScrollSpace(space.given), RESULT_OK);
        ASSERT_EQ(view->scrollSpace(count), RESULT_OK);
        EXPECT_EQ(count, space.stored) << space.given;
    }
    ASSERT_EQ(view->setImportLevel(0), RESULT_OK);
    ASSERT_EQ(view->importLevel(count), RESULT_OK);
    EXPECT_EQ(count, -1);
    std::string colour = "x";
    ASSERT_EQ(view->setBackgroundColor("no colour"), RESULT_OK);
    ASSERT_EQ(view->backgroundColor(colour), RESULT_OK);
    EXPECT_EQ(colour, "");
}

TEST_F(RecordViewTest, TheRecordHandleReadsTheShownRecord) {
    Record record("root");
    fill(record);
    ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    kiv::data::RecordRef ref;
    ASSERT_EQ(view->record(ref), RESULT_OK);
    ASSERT_FALSE(ref.isEmpty());
    EXPECT_EQ(ref.weakRef()->record()->count(), 3u);
}

TEST_F(RecordViewTest, TheRecordHandleReadsNilAfterTheNextLoad) {
    Record record("root");
    fill(record);
    ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    kiv::data::RecordRef before;
    ASSERT_EQ(view->record(before), RESULT_OK);
    Record other("other");
    other.push("z");
    ASSERT_EQ(view->setRecord(other, false), RESULT_OK);
    EXPECT_FALSE(before.weakRef()->alive());
    EXPECT_FALSE(before->isValid());
    kiv::data::RecordRef after;
    ASSERT_EQ(view->record(after), RESULT_OK);
    EXPECT_EQ(after->count(), 1u);
}

// A load of the shape shown, with new values: a handle held on the record before (or on a part
// of it) reads nil after it, as after a load of another shape; the record and the tree shown
// take the new values either way, the caller's record stays its own.
TEST_F(RecordViewTest, ALoadOfTheShapeShownTakesItsValuesAndHandlesReadNil) {
    for (const std::string held : {"", "root", "b/d"}) {
        Record record("root");
        fill(record);
        ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
        kiv::data::RecordRef before;
        ASSERT_EQ(view->record(before), RESULT_OK);
        kiv::data::RecordRef handle;
        if (!held.empty())
            handle = held == "root" ? before : kiv::data::RecordRef(before->atPath(held));
        before = kiv::data::RecordRef();
        record.at("b").at("d").setValueByName("n", 40);
        ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
        grid3test::runLater();
        if (!held.empty()) {
            EXPECT_FALSE(handle->isValid()) << held;
        }
        kiv::data::RecordRef after;
        ASSERT_EQ(view->record(after), RESULT_OK);
        EXPECT_TRUE(Record::compare(after.record(), record)) << held;
        kiv::BTree node;
        ASSERT_EQ(view->tree(node), RESULT_OK);
        kiv::BField value;
        ASSERT_TRUE(node.at(1).at(1).getValue(L"n", value)) << held;
        EXPECT_EQ(value.toInt64(), 40) << held;
        after->at("b").at("d").setValueByName("n", 7);
        EXPECT_EQ(record.at("b").at("d").getValueByName("n").toInt32(), 40) << held;
        after = kiv::data::RecordRef();
        ASSERT_EQ(view->setRecord(Record::nil(), false), RESULT_OK);
    }
}

// A record given up moves in through the interface: the caller's record is left empty, the
// fold state and the selection stay as after a copy, and a handle on the record shown before
// reads nil.
TEST_F(RecordViewTest, AMovedRecordIsShownAndTheOneBeforeReadsNil) {
    showFolded();
    kiv::data::RecordRef before;
    ASSERT_EQ(view->record(before), RESULT_OK);
    Record moved("root");
    fill(moved);
    moved.at(2).setKeyword("f");
    IRecordView* asInterface = view;
    ASSERT_EQ(asInterface->setRecord(std::move(moved), false), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(moved.count(), 0u);
    EXPECT_FALSE(before.weakRef()->alive());
    EXPECT_EQ(shown(), (std::vector<std::string>{"0 a", "1 b+", "1.0 c", "1.1 d", "2 f"}));
    EXPECT_EQ(selected(), std::vector<std::string>{"2"});
    kiv::data::RecordRef after;
    ASSERT_EQ(view->record(after), RESULT_OK);
    EXPECT_EQ(after->at(2).keyword(), "f");
}

// Bound to a plugged data view, the record view shows the DB view's tree and hands out the
// nil record; unplugged, its own record again.
TEST_F(RecordViewTest, ABoundDataViewReplacesTheShownRecord) {
    Record record("root");
    fill(record);
    ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    kiv::IComponent* dbView = plugItems(component);
    kiv::BTree items;
    kiv::mvc3::IDBView::cast(dbView)->getTree(items);
    kiv::BTree tree;
    ASSERT_EQ(view->tree(tree), RESULT_OK);
    EXPECT_EQ(tree.count(), items.count());
    kiv::data::RecordRef ref;
    ASSERT_EQ(view->record(ref), RESULT_OK);
    EXPECT_FALSE(ref->isValid());

    std::vector<IComponent*> plugs;
    ASSERT_TRUE(component->getPlugs("DataView", plugs));
    ASSERT_EQ(plugs.size(), 1u);
    component->uninstallPlugFromSlot("DataView", plugs[0]);
    ASSERT_EQ(view->tree(tree), RESULT_OK);
    EXPECT_EQ(tree.count(), 3u);
    ASSERT_EQ(view->record(ref), RESULT_OK);
    EXPECT_EQ(ref->count(), 3u);
}

// The names the GUI bundle's widget property "Record" also uses reach the record view's own
// procedures; the property itself still sets the widget's record.
TEST_F(RecordViewTest, ItsProceduresAreCalledByTheNamesTheWidgetPropertyShares) {
    Record record("root");
    fill(record);
    bool includeRoot = false;
    ASSERT_EQ(kivtest::call(component, "setRecord", record, includeRoot), RESULT_OK);
    EXPECT_EQ(record.count(), 3u) << "a load by name copies the caller's record";
    kiv::BTree tree;
    ASSERT_EQ(view->tree(tree), RESULT_OK);
    EXPECT_EQ(tree.count(), 3u);
    std::string key;
    ASSERT_TRUE(component->metaObject().getKpcKey("setRecord", key));
    EXPECT_EQ(key, "#x !7");
    kiv::data::RecordRef shown;
    ASSERT_EQ(kivtest::call(component, "record", shown), RESULT_OK);
    EXPECT_EQ(shown->count(), 3u);

    Record widgetRecord("mine");
    widgetRecord.setValueByName("tag", 7);
    Record values;
    values.setValueByName("_record", widgetRecord);
    ASSERT_EQ(component->setProperty("Record", values, kiv::Order::nil()), RESULT_OK);
    Record read;
    ASSERT_EQ(component->getProperty("Record", read, kiv::Order::nil()), RESULT_OK);
    Record back;
    ASSERT_TRUE(read.getValueByName("_record", back));
    EXPECT_EQ(back.keyword(), "mine");
    ASSERT_EQ(view->tree(tree), RESULT_OK);
    EXPECT_EQ(tree.count(), 3u);  // the shown record stays
}

// One node placed among the others: the later siblings take their new index paths with their
// fold state, the selection and the cursor follow them, and the shown record holds the copy.
TEST_F(RecordViewTest, AnInsertedNodeShiftsTheLaterSiblingsWithTheirFoldAndSelection) {
    showFolded();
    Record inserted("x");
    inserted.setValueByName("n", 9);
    inserted.push("y").setValueByName("n", 10);
    const int before = impl()->reloadPasses();
    std::string parent;
    int position = 1;
    ASSERT_EQ(kivtest::call(component, "insertNode", parent, position, inserted), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"0 a", "1 x", "1.0 y", "2 b+", "2.0 c", "2.1 d", "3 e"}));
    EXPECT_EQ(selected(), std::vector<std::string>{"3"});
    EXPECT_EQ(impl()->reloadPasses(), before + 1);
    kiv::data::RecordRef record;
    ASSERT_EQ(view->record(record), RESULT_OK);
    EXPECT_EQ(record->atIndexPath("1.0").keyword(), "y");
    EXPECT_EQ(record->atIndexPath("3").keyword(), "e");

    ASSERT_EQ(view->insertNode("2", 2, Record("z")), RESULT_OK);
    ASSERT_EQ(view->insertNode("2", 0, Record("w")), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(shown(), (std::vector<std::string>{"0 a", "1 x", "1.0 y", "2 b+", "2.0 w", "2.1 c",
                                                 "2.2 d", "2.3 z", "3 e"}));
    EXPECT_EQ(selected(), std::vector<std::string>{"3"});
}

// A removed node takes its subtree along; the later siblings move up with their fold state and
// selection, and a removed selected row leaves the selection.
TEST_F(RecordViewTest, ARemovedNodeShiftsTheLaterSiblingsAndDropsItsSelection) {
    showFolded();
    std::string key = "0";
    ASSERT_EQ(kivtest::call(component, "removeNode", key), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(shown(), (std::vector<std::string>{"0 b+", "0.0 c", "0.1 d", "1 e"}));
    EXPECT_EQ(selected(), std::vector<std::string>{"1"});
    kiv::data::RecordRef record;
    ASSERT_EQ(view->record(record), RESULT_OK);
    EXPECT_EQ(record->count(), 2u);
    EXPECT_EQ(record->atIndexPath("0.1").keyword(), "d");

    ASSERT_EQ(view->removeNode("0.0"), RESULT_OK);
    ASSERT_EQ(view->removeNode("1"), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(shown(), (std::vector<std::string>{"0 b+", "0.0 d"}));
    EXPECT_EQ(selected(), std::vector<std::string>{});
}

// A key that names no node or a position outside the children answers 0 and changes nothing.
TEST_F(RecordViewTest, ABadKeyOrPositionAnswersZeroAndChangesNothing) {
    showFolded();
    const std::vector<std::string> before = shown();
    const struct {
        const char* parent;
        int position;
    } inserts[] = {{"9", 0}, {"", 4}, {"", -1}, {"1", 3}, {"1.0.0", 0}, {"x", 0}};
    for (const auto& insert : inserts) {
        EXPECT_EQ(view->insertNode(insert.parent, insert.position, Record("q")), RESULT_NONE)
            << insert.parent << " " << insert.position;
    }
    EXPECT_EQ(view->insertNode("", 0, Record::nil()), RESULT_NONE);
    for (const char* key : {"", "9", "1.2", "1.0.0", "-1"}) {
        EXPECT_EQ(view->removeNode(key), RESULT_NONE) << key;
    }
    grid3test::runLater();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(selected(), std::vector<std::string>{"2"});
    kiv::data::RecordRef record;
    ASSERT_EQ(view->record(record), RESULT_OK);
    EXPECT_EQ(record->count(), 3u);
    EXPECT_EQ(record->atIndexPath("1").count(), 2u);
}

}  // namespace

namespace {

// A solution-like tree: s { p { f { x, y }, g }, q { h { z } } }.
void fillSolution(Record& root) {
    Record& s = root.push("s");
    Record& p = s.push("p");
    Record& f = p.push("f");
    f.push("x");
    f.push("y");
    p.push("g");
    s.push("q").push("h").push("z");
}

// The rows a view's grid lays out, "id keyword" each, "+" after a folded one: the nodes below
// open ones, read without making any.
std::vector<std::string> rowsOf(IComponent* component) {
    auto* widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
    std::vector<std::string> rows;
    if (widget == nullptr) return rows;
    std::vector<const kiv::BTree*> stack{&widget->grid().dataTree()};
    std::vector<unsigned> next{0};
    while (!stack.empty()) {
        const kiv::BTree& node = *stack.back();
        if (next.back() >= node.count()) {
            stack.pop_back();
            next.pop_back();
            continue;
        }
        const kiv::BTree& child = node.at(next.back()++);
        std::wstring keyword;
        child.getValue(L"_keyword_", keyword);
        const bool open = child.isExpand() || child.count() == 0;
        rows.push_back(child.id() + " " + kiv::toString(keyword) + (open ? "" : "+"));
        if (open && child.count() > 0) {
            stack.push_back(&child);
            next.push_back(0);
        }
    }
    return rows;
}

}  // namespace

// A tree shown folded below its first level makes a folded node's children when it opens or a
// key below it is reached; through node commands under folded and opened nodes its rows, its
// record and its whole tree stay those of the same tree shown whole and folded after.
TEST_F(RecordViewTest, ATreeShownFoldedMakesItsNodesWhenOpenedAndShowsWhatTheWholeTreeShows) {
    IComponent* whole = make("kiv.grid3.RecordView");
    auto* wholeView = dynamic_cast<RecordViewImpl*>(whole);
    ASSERT_NE(wholeView, nullptr);
    Record tree("root");
    fillSolution(tree);
    ASSERT_EQ(wholeView->setRecord(tree, false), RESULT_OK);
    kiv::BTree wholeTree;
    ASSERT_EQ(wholeView->tree(wholeTree), RESULT_OK);
    wholeTree.unexpand(0);
    wholeTree.expand(1);
    bool includeRoot = false;
    int levels = 1;
    ASSERT_EQ(kivtest::call(component, "setRecordFolded", tree, includeRoot, levels), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(rowsOf(component), (std::vector<std::string>{"0 s", "0.0 p+", "0.1 q+"}));
    EXPECT_EQ(rowsOf(component), rowsOf(whole));

    // Each step on both views; the folded one's rows after it.
    const auto both = [&](const std::function<kiv::RESULT(RecordViewImpl&)>& step) {
        EXPECT_EQ(step(*wholeView), RESULT_OK);
        EXPECT_EQ(step(*view), RESULT_OK);
        grid3test::runLater();
        EXPECT_EQ(rowsOf(component), rowsOf(whole));
        return rowsOf(component);
    };
    EXPECT_EQ(both([](RecordViewImpl& v) { return v.expandNode("0.0"); }),
              (std::vector<std::string>{"0 s", "0.0 p", "0.0.0 f+", "0.0.1 g", "0.1 q+"}));
    // Below the folded q: nothing to lay out; in the opened p: the folded f moves on.
    EXPECT_EQ(both([](RecordViewImpl& v) { return v.insertNode("0.1", 0, Record("n")); }),
              (std::vector<std::string>{"0 s", "0.0 p", "0.0.0 f+", "0.0.1 g", "0.1 q+"}));
    EXPECT_EQ(
        both([](RecordViewImpl& v) { return v.insertNode("0.0", 0, Record("m")); }),
        (std::vector<std::string>{"0 s", "0.0 p", "0.0.0 m", "0.0.1 f+", "0.0.2 g", "0.1 q+"}));
    // Below the folded f, which then opens without the removed x.
    both([](RecordViewImpl& v) { return v.removeNode("0.0.1.0"); });
    EXPECT_EQ(both([](RecordViewImpl& v) { return v.expandNode("0.0.1"); }),
              (std::vector<std::string>{"0 s", "0.0 p", "0.0.0 m", "0.0.1 f", "0.0.1.0 y",
                                        "0.0.2 g", "0.1 q+"}));
    EXPECT_EQ(both([](RecordViewImpl& v) { return v.expandNode("0.1"); }),
              (std::vector<std::string>{"0 s", "0.0 p", "0.0.0 m", "0.0.1 f", "0.0.1.0 y",
                                        "0.0.2 g", "0.1 q", "0.1.0 n", "0.1.1 h+"}));
    // A key below the folded h: its node is reached and becomes the cursor, h stays folded.
    both([](RecordViewImpl& v) { return v.setCursor("0.1.1.0", false); });
    EXPECT_EQ(grid3test::callsOf(spy, "afterselect").back(), "afterselect 0.1.1.0 ");
    std::vector<std::string> keys;
    std::vector<std::string> wholeKeys;
    view->selectedKeys(keys);
    wholeView->selectedKeys(wholeKeys);
    EXPECT_EQ(keys, wholeKeys);

    kiv::data::RecordRef shownRecord;
    kiv::data::RecordRef wholeRecord;
    ASSERT_EQ(view->record(shownRecord), RESULT_OK);
    ASSERT_EQ(wholeView->record(wholeRecord), RESULT_OK);
    EXPECT_TRUE(Record::compare(shownRecord.record(), wholeRecord.record()));
    // Read whole, every node is there, folded as in the whole tree.
    const std::vector<std::string> all = shown();
    RecordViewImpl* folded = view;
    view = wholeView;
    EXPECT_EQ(all, shown());
    view = folded;
    EXPECT_EQ(all.size(), 10u);
}

namespace {

// The tree shown on demand by name, open one level below its top, the reader asked.
kiv::RESULT showOnDemand(IComponent* component, Record& tree, IComponent* reader) {
    bool includeRoot = false;
    int levels = 1;
    return kivtest::call(component, "setRecordOnDemand", tree, includeRoot, levels, reader);
}

}  // namespace

// A tree shown on demand copies its open levels alone; a folded node's children are copied
// from the record it was shown, after the reader is asked, when it opens, a key below it is
// reached or the whole record is read. Nodes inserted or removed below a node not read yet
// change only the record shown, which then opens with them; a node moved by an insert before
// it still reads its own record.
TEST_F(RecordViewTest, ATreeShownOnDemandReadsAFoldedNodeFromTheRecordShownWhenItIsNeeded) {
    Record tree("root");
    Record& s = tree.push("s");
    s.push("p");
    s.push("q");
    ASSERT_EQ(showOnDemand(component, tree, spy), RESULT_OK);
    grid3test::runLater();
    // Shown before their children exist: both folded, nothing read.
    EXPECT_EQ(rowsOf(component), (std::vector<std::string>{"0 s", "0.0 p+", "0.1 q+"}));
    EXPECT_TRUE(grid3test::callsOf(spy, "read").empty());
    // The children come into the record shown later, as a reader fills it.
    Record& p = s.at(0u);
    Record& f = p.push("f");
    f.push("x");
    f.push("y");
    p.push("g");
    s.at(1u).push("h").push("z");

    // Below the unread q: the record shown has the node already, the view copies nothing.
    s.at(1u).insert(0, "n");
    EXPECT_EQ(view->insertNode("0.1", 0, Record("n")), RESULT_OK);
    EXPECT_EQ(view->removeNode("0.1.1.0"), RESULT_OK);
    s.at(1u).at(1u).remove(0u);
    EXPECT_TRUE(grid3test::callsOf(spy, "read").empty());

    ASSERT_EQ(view->expandNode("0.0"), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(grid3test::callsOf(spy, "read"), (std::vector<std::string>{"read 0.0"}));
    EXPECT_EQ(rowsOf(component),
              (std::vector<std::string>{"0 s", "0.0 p", "0.0.0 f+", "0.0.1 g", "0.1 q+"}));
    // Opening f below the read p asks nobody.
    ASSERT_EQ(view->expandNode("0.0.0"), RESULT_OK);
    EXPECT_EQ(grid3test::callsOf(spy, "read").size(), 1u);

    // A node inserted before q moves it to 0.2, where it still reads its own record.
    s.insert(0, "o");
    ASSERT_EQ(view->insertNode("0", 0, Record("o")), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(rowsOf(component).back(), "0.2 q+");
    ASSERT_EQ(view->expandNode("0.2"), RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(grid3test::callsOf(spy, "read"), (std::vector<std::string>{"read 0.0", "read 0.2"}));
    EXPECT_EQ(rowsOf(component),
              (std::vector<std::string>{"0 s", "0.0 o", "0.1 p", "0.1.0 f", "0.1.0.0 x",
                                        "0.1.0.1 y", "0.1.1 g", "0.2 q", "0.2.0 n", "0.2.1 h"}));
    kiv::data::RecordRef shownRecord;
    ASSERT_EQ(view->record(shownRecord), RESULT_OK);
    EXPECT_TRUE(Record::compare(shownRecord.record(), tree));
}

// Reading the whole record or the whole tree reads every folded node first, each once.
TEST_F(RecordViewTest, ATreeShownOnDemandIsReadWholeForTheRecordAndTheTree) {
    Record tree("root");
    Record& s = tree.push("s");
    s.push("p");
    s.push("q");
    s.push("e");
    ASSERT_EQ(showOnDemand(component, tree, spy), RESULT_OK);
    s.at(0u).push("f").push("x");
    s.at(1u).push("h");
    const std::vector<std::string> allRead{"read 0.0", "read 0.1", "read 0.2"};
    kiv::data::RecordRef shownRecord;
    ASSERT_EQ(view->record(shownRecord), RESULT_OK);
    EXPECT_EQ(grid3test::callsOf(spy, "read"), allRead);
    EXPECT_TRUE(Record::compare(shownRecord.record(), tree));

    Record again("root");
    Record& t = again.push("s");
    t.push("p");
    t.push("q").push("h");
    ASSERT_EQ(showOnDemand(component, again, spy), RESULT_OK);
    t.at(0u).push("f").push("x");
    kiv::BTree whole;
    ASSERT_EQ(view->tree(whole), RESULT_OK);
    EXPECT_EQ(
        grid3test::callsOf(spy, "read"),
        (std::vector<std::string>{"read 0.0", "read 0.1", "read 0.2", "read 0.0", "read 0.1"}));
    // Every node made; the empty one shows no child once read.
    EXPECT_EQ(shown(), (std::vector<std::string>{"0 s", "0.0 p+", "0.0.0 f+", "0.0.0.0 x", "0.1 q+",
                                                 "0.1.0 h"}));
}

// A record shown over another of the same shapes paints what a view that showed only it paints.
TEST_F(RecordViewTest, ARecordShownOverAnotherPaintsAsInAFreshView) {
    Record first("root");
    fill(first);
    Record second("root");
    second.push("x").setValueByName("n", 7);
    Record& y = second.push("y");
    y.setValueByName("n", 8);
    y.push("z").setValueByName("n", 9);
    auto paint = [](IComponent* shown) {
        auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(shown->owner()));
        widget->resize(320, 200);
        QImage frame(320, 200, QImage::Format_RGB32);
        widget->render(&frame);
        return frame;
    };
    ASSERT_EQ(view->setRecord(first, false), RESULT_OK);
    grid3test::runLater();
    const QImage before = paint(component);
    ASSERT_EQ(view->setRecord(second, false), RESULT_OK);
    grid3test::runLater();
    IComponent* freshComponent = make("kiv.grid3.RecordView");
    auto* fresh = IRecordView::cast(freshComponent);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->setRecord(second, false), RESULT_OK);
    grid3test::runLater();
    const QImage expected = paint(freshComponent);
    EXPECT_NE(before, expected);
    EXPECT_EQ(paint(component), expected);
    EXPECT_EQ(shown(), (std::vector<std::string>{"0 x", "1 y", "1.0 z"}));
}

// A node whose last child was removed, then a load of the caller's record of that shape: the
// record shown is as the caller's, as after a copy.
TEST_F(RecordViewTest, ALoadAfterARemovedLastChildShowsARecordAsTheCallers) {
    Record record("root");
    fill(record);
    record.at("a").push("g").setValueByName("n", 9);
    ASSERT_EQ(view->setRecord(record, false), RESULT_OK);
    ASSERT_EQ(view->removeNode("0.0"), RESULT_OK);
    {
        kiv::data::RecordRef committed;
        ASSERT_EQ(view->record(committed), RESULT_OK);
    }
    Record next("root");
    fill(next);
    next.at("b").at("d").setValueByName("n", 40);
    ASSERT_EQ(view->setRecord(next, false), RESULT_OK);
    kiv::data::RecordRef after;
    ASSERT_EQ(view->record(after), RESULT_OK);
    EXPECT_TRUE(Record::compare(after.record(), next));
    EXPECT_TRUE(after->as(next));
}
