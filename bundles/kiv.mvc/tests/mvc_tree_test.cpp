// The tree view over the view grid's doubles: one row template per tree item, the items that
// stop a definition, the icon of an item's first cell and each item's own tab order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/view/tableviewimpls.h"
#include "mvcviewtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::TreeViewImpl;
using Entries = std::vector<std::string>;

// A Folder holds its Items through the container reference "items", and the integer "size" sits
// beside the text "title" so that an item's two cells need different renders.
const char* const kFolderMeta = R"T(meta{ metaclassdefines{
  c{ string name="Folder"; attribute{ string name="title"; string datatype="wstring"; }
     reference{ string name="items"; string referencetype="Item"; bool iscontainer=true; } }
  c{ string name="Item"; attribute{ string name="title"; string datatype="wstring"; }
     attribute{ string name="size"; string datatype="integer"; } }
} })T";

// The "treeNode" entry names "icon" as the value its picture comes from, the same name the icon
// test reads back from the cell parameters. The test on templates expects the render name in lower
// case, "treenode".
const char* const kFolderEntities = R"T(entities{ gridview{
  g{ string name="treeNode"; string type="wstring"; render{ wstring name="text";
     string iconvaluename="icon"; } }
  g{ string name="textcell"; string type="wstring"; }
  g{ string name="intcell"; string type="integer"; }
  g{ string name="header"; string type="caption"; }
} })T";

// The ids here, not the class names, are what a tree item's id has to match: "folders" is the root
// and "items" the relation below it. An id found in neither place, such as "ghost", fails the
// definition.
const char* const kFolderSets = R"T(dataset{ string id="folders"; string classname="Folder";
  relation{ string id="items"; string classname="Item"; string referencename="items"; }
  relation{ string id="folder"; string classname="Folder"; string referencename="folders"; }
})T";

// One folder with one item. The tests count on these numbers: a child count of 1, the child guid
// "i1" and the size 3.
const char* const kFolderData = R"T(ROOT{
  Folder{ string ____guid="f1"; wstring title="甲";
    items{ Item{ string ____guid="i1"; wstring title="乙"; int32 size=3; } } }
})T";

class MvcTree : public mvctest::MvcViewTest {
protected:
    // Made on first use and then reused, so that a view and its list are plugged with the same
    // manager and the definitions load once per test. The checks are EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    kiv::mvc::IMetaManager* folderMeta() {
        if (meta_ != nullptr) return meta_;
        meta_ = kiv::mvc::IMetaManager::cast(make(kiv::mvc::kMetaManagerClass));
        EXPECT_EQ(
            meta_->loadMetaDefine(defineFile("fmeta.xml", *mvctest::parsedRecord(kFolderMeta))),
            RESULT_OK);
        EXPECT_EQ(meta_->loadEntityDefine(
                      defineFile("fentity.xml", *mvctest::parsedRecord(kFolderEntities))),
                  RESULT_OK);
        return meta_;
    }
    // Each call makes a new list with freshly parsed data and points data_ at it, so data_ belongs
    // to the latest list. Records fetched before another call still belong to the earlier list.
    kiv::mvc::BusinessObjectListImpl* folders() {
        kiv::mvc::BusinessObjectListImpl* list = newList("folders", "Folder");
        EXPECT_TRUE(list->installPlugToSlot("MetaManager", folderMeta()));
        list->setDataType(2);
        EXPECT_EQ(list->setDataSetDefine(*mvctest::parsedRecord(kFolderSets)), RESULT_OK);
        // Every list keeps its own data for the whole test.
        kept_.push_back(mvctest::parsedRecord(kFolderData));
        // The pointer survives later growth of kept_: the vector moves its unique_ptr elements,
        // not the records they own.
        data_ = kept_.back().get();
        EXPECT_EQ(list->setCurrentNode(*data_), RESULT_OK);
        return list;
    }
    // A tree over the folders; the definition's body is `items`.
    TreeViewImpl* tree(const std::string& items, kiv::RESULT expected = RESULT_OK) {
        auto* made = view<TreeViewImpl>("kiv.mvc.TreeView");
        EXPECT_TRUE(made->installPlugToSlot("MetaManager", folderMeta()));
        EXPECT_TRUE(made->installPlugToSlot("BusinessObjectListManager", managerOf(folders())));
        const std::string text = "treeview{ string dataset=\"orders\"; body{ " + items + " } }";
        // The view is returned even when the definition is expected to fail, so a test can look at
        // the state it was left in.
        EXPECT_EQ(made->setUIDefine(*mvctest::parsedRecord(text.c_str())), expected) << text;
        return made;
    }

    kiv::mvc::IMetaManager* meta_ = nullptr;
    std::vector<std::unique_ptr<Record>> kept_;
    Record* data_ = nullptr;
};

// One cell, and the only item with an icon.
const char* const kFolderItem = R"T(treeitem{ string id="folders"; string icon="folder";
    dbitem{ int32 x=1; int32 y=1; string binding="@title"; } })T";
// Two cells, the text title first and the integer size second, which become "items:0" and
// "items:1".
const char* const kItemItem = R"T(treeitem{ string id="items";
    dbitem{ int32 x=1; int32 y=1; string binding="@title"; }
    dbitem{ int32 x=2; int32 y=1; string binding="@size"; } })T";

TEST_F(MvcTree, EachTreeItemBuildsTheTemplateOfItsIdWithItsCells) {
    TreeViewImpl* view = tree(std::string(kFolderItem) + kItemItem);
    Entries names;
    for (const auto& entry : view->bodyCells()) names.push_back(entry.first);
    // A cell's key is its item's id, a colon and its index within that item, counted from 0 again
    // for each item.
    EXPECT_EQ(names, (Entries{"folders:0", "items:0", "items:1"}));
    // The first cell of an item gets the tree node render although its title is plain text; the
    // second gets the render for its integer type.
    EXPECT_EQ(view->bodyCells().at("items:0").renderName, "treenode");
    EXPECT_EQ(view->bodyCells().at("items:1").renderName, "intcell");
    EXPECT_EQ(view->isModelReady(), RESULT_OK);
    const Entries journal = layoutJournal(view);
    // The number after "order" matches the item's own count of cells: 1 for folders, 2 for items.
    EXPECT_TRUE(contains(journal, "template folders order 1"));
    EXPECT_TRUE(contains(journal, "template items order 2"));
}

TEST_F(MvcTree, AnItemThatCannotBeBuiltStopsTheDefinitionWithItsText) {
    struct Case {
        std::string items;
        std::wstring text;
    };
    // In turn: an item without an id, an id used twice, and an id the data set does not know. The
    // first two put a valid item ahead of the bad one, the third puts one after it.
    const std::vector<Case> cases = {
        {std::string(kFolderItem) + "treeitem{ dbitem{ int32 x=1; int32 y=1; } }",
         L"错误：TreeViewImpl::setUIDefine: <treeitem> id属性为空！"},
        {std::string(kFolderItem) + kFolderItem,
         L"错误：TreeViewImpl::setUIDefine: <treeitem> id出现重复：folders！"},
        {std::string(R"T(treeitem{ string id="ghost"; })T") + kItemItem,
         L"错误：模版ghost 元信息错误！"},
    };
    for (const Case& c : cases) {
        // Without this, a text logged by an earlier case could satisfy a later one.
        listener_.events.clear();
        TreeViewImpl* view = tree(c.items, RESULT_NONE);
        const std::vector<std::wstring> texts = logged();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.items;
        EXPECT_EQ(view->isModelReady(), RESULT_NONE);
        // This tells most in the "ghost" case, the only one that defines the items cells: the
        // valid item after the bad one must not be built.
        EXPECT_EQ(view->bodyCells().count("items:0"), 0u);
    }
}

TEST_F(MvcTree, TheIconGoesOnlyWithTheFirstCellOfAnItemThatHasOne) {
    TreeViewImpl* view = tree(std::string(kFolderItem) + kItemItem);
    Record& folder = data_->at(0u);
    Record& item = folder.at("items").at(0u);
    struct Case {
        Record* row;
        const char* cell;
        bool icon;
        kiv::RESULT answer;
    };
    // The last two names are malformed, one without an index and one with a part too many. Both
    // are refused, though "items" is a real item id.
    const Case cases[] = {{&folder, "folders:0", true, RESULT_OK},
                          {&item, "items:0", false, RESULT_OK},
                          {&item, "items:1", false, RESULT_OK},
                          {&item, "items", false, RESULT_NONE},
                          {&item, "items:0:1", false, RESULT_NONE}};
    for (const Case& c : cases) {
        // A fresh record for each case, so the folder's icon cannot carry over into a row that
        // should have none.
        Record values;
        EXPECT_EQ(view->cellParameters(nullptr, *c.row, c.cell, values), c.answer) << c.cell;
        std::string icon;
        EXPECT_EQ(values.getValueByName("icon", icon), c.icon) << c.cell;
        if (c.icon) {
            EXPECT_EQ(icon, "folder");
        }
    }
    Record values;
    ASSERT_EQ(view->cellParameters(nullptr, item, "items:1", values), RESULT_OK);
    EXPECT_EQ(values.getValueByName("value").toInt32(), 3);
}

// A tree's data cell gives its render named values (the first its icon too): the grid fills
// its render through the view. Only the heading row is read in place.
TEST_F(MvcTree, OnlyTheHeadingRowIsReadInPlace) {
    TreeViewImpl* view = tree(std::string(kFolderItem) + kItemItem);
    Record& folder = data_->at(0u);
    Record& item = folder.at("items").at(0u);
    kiv::data::RecordRef heading;
    ASSERT_EQ(view->rowObject(nullptr, 0, heading), RESULT_OK);
    struct Case {
        Record* row;
        const char* cell;
        kiv::RESULT answer;
    };
    // The row decides, not the cell name: "unknown" is refused on a data row but answered on the
    // heading row.
    const Case cases[] = {{&folder, "folders:0", RESULT_NONE},
                          {&item, "items:1", RESULT_NONE},
                          {&item, "unknown", RESULT_NONE},
                          {&heading.record(), "unknown", RESULT_OK}};
    for (const Case& c : cases) {
        const kiv::data::Variant* value = nullptr;
        EXPECT_EQ(view->cellValue(nullptr, *c.row, c.cell, value), c.answer) << c.cell;
        // The pointer is null before each call, so this also checks that a refused call leaves it
        // null.
        EXPECT_EQ(value != nullptr, c.answer == RESULT_OK) << c.cell;
    }
}

// Item "a" does not take the cells of item "ab", whose id it begins.
TEST_F(MvcTree, AnIdThatBeginsAnotherKeepsItsOwnTabOrder) {
    // Built by hand because tree() always plugs the folders data set, and this test needs ids
    // where one begins the other. The list gets no current node; the templates come from the
    // definitions alone.
    auto* made = view<TreeViewImpl>("kiv.mvc.TreeView");
    ASSERT_TRUE(made->installPlugToSlot("MetaManager", folderMeta()));
    kiv::mvc::BusinessObjectListImpl* list = newList("folders", "Folder");
    ASSERT_TRUE(list->installPlugToSlot("MetaManager", folderMeta()));
    list->setDataType(2);
    ASSERT_EQ(list->setDataSetDefine(*mvctest::parsedRecord(R"T(dataset{ string id="ab";
      string classname="Folder";
      relation{ string id="a"; string classname="Item"; string referencename="items"; } })T")),
              RESULT_OK);
    ASSERT_TRUE(made->installPlugToSlot("BusinessObjectListManager", managerOf(list)));
    ASSERT_EQ(made->setUIDefine(*mvctest::parsedRecord(R"T(treeview{ string dataset="orders";
      body{ treeitem{ string id="ab"; dbitem{ int32 x=1; int32 y=1; string binding="@title"; }
                                      dbitem{ int32 x=2; int32 y=1; string binding="@title"; } }
            treeitem{ string id="a"; dbitem{ int32 x=1; int32 y=1; string binding="@size"; } } }
    })T")),
              RESULT_OK);
    const Entries journal = layoutJournal(made);
    EXPECT_TRUE(contains(journal, "template ab order 2"));
    // Matching by the bare prefix "a" would also take ab:0 and ab:1 and give 3 here instead of 1.
    EXPECT_TRUE(contains(journal, "template a order 1"));
}

TEST_F(MvcTree, TheHeadingRowHasNoChildrenAndTheTreeAnswersItsNodes) {
    TreeViewImpl* view = tree(std::string(kFolderItem) + kItemItem);
    kiv::data::RecordRef header;
    ASSERT_EQ(view->rowObject(nullptr, 0, header), RESULT_OK);
    // Starting at -1 shows that the refused call still writes 0.
    int count = -1;
    EXPECT_EQ(view->childCount(nullptr, header.record(), count), RESULT_NONE);
    EXPECT_EQ(count, 0);
    std::string name;
    EXPECT_EQ(view->objectInfo(nullptr, header.record(), name, count), RESULT_OK);
    EXPECT_EQ(name, "header");
    Record& folder = data_->at(0u);
    EXPECT_EQ(view->objectInfo(nullptr, folder, name, count), RESULT_OK);
    EXPECT_EQ(name, "folders");
    // For a data row the count is its number of children, here the single item i1.
    EXPECT_EQ(count, 1);
    kiv::data::RecordRef child;
    EXPECT_EQ(view->childObject(nullptr, folder, 0, child), RESULT_OK);
    EXPECT_EQ(child.record().getValueByName("____guid").toString(), "i1");
}

// A selection without the current node moves the list to the node given; the answer is the
// extension's, 0 without one. A known cell of a writable list is editable.
TEST_F(MvcTree, ASelectionWithoutTheCurrentNodeMovesTheListToTheNode) {
    // The heading row only: no node of the list is selected.
    std::vector<int> rows = {0};
    TreeViewImpl* bare = tree(std::string(kFolderItem) + kItemItem);
    ASSERT_EQ(kivtest::call(bare->viewModel(), "select", rows), RESULT_OK);
    EXPECT_EQ(bare->currentChanged(bare->viewModel(), data_->at(0u).at("items").at(0u), "items:0"),
              RESULT_NONE);

    TreeViewImpl* view = tree(std::string(kFolderItem) + kItemItem);
    // Read again after the second tree() call, which replaced data_ with the new list's data.
    Record& item = data_->at(0u).at("items").at(0u);
    ASSERT_EQ(kivtest::call(view->viewModel(), "select", rows), RESULT_OK);
    EXPECT_EQ(view->currentChanged(nullptr, item, "items:0"), RESULT_NONE);
    bool editable = false;
    EXPECT_EQ(view->canEdit(nullptr, item, "items:1", editable), RESULT_OK);
    EXPECT_TRUE(editable);
    // An unknown cell is no error: the call succeeds and turns the flag, still true from the check
    // before, to false.
    EXPECT_EQ(view->canEdit(nullptr, item, "nothing", editable), RESULT_OK);
    EXPECT_FALSE(editable);
    kiv::IComponent* extend = make("kiv.mvctest.RecordingViewExtend");
    ASSERT_TRUE(view->installPlugToSlot("ViewExtend", extend));
    EXPECT_EQ(view->currentChanged(view->viewModel(), item, "items:0"), RESULT_OK);
    // The extension was plugged after the first currentChanged on this view, so just the second
    // call shows in its journal.
    EXPECT_EQ(startingWith(journalOf(extend), "select"), (Entries{"select items:0"}));
}

}  // namespace
