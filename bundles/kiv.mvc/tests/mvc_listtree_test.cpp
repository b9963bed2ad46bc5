// Dataset definitions of the business-object list, its tree items and tree navigation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/log/log.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"
#include "mvclisttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::mvc::BusinessObjectListImpl;
using mvctest::parsedRecord;

// Applies one dataset definition to a business-object list, then reads its folder data as a tree
// and moves through it. The fixture registers the meta classes first, since the definition's
// relations are looked up among their references; definedList then plugs the meta manager in and
// sets the definition, and treeList adds the data. Tests compare the parsed definitions, the flat
// tree items with their handles, the numbering of children and the cursor moves caused by a
// selection. The list works on the fixture's record in place, so a change made to that record
// shows in the next tree listing.
const char* const kClasses = R"(meta{ metaclassdefines{
  c{ string name="Folder";
     reference{ string name="items"; string referencetype="Item"; bool iscontainer=true; }
     reference{ string name="notes"; string referencetype="Note"; bool iscontainer=true; }
     reference{ string name="folders"; string referencetype="Folder"; bool iscontainer=true; } }
  c{ string name="Item";
     reference{ string name="parts"; string referencetype="Part"; bool iscontainer=true; } }
  c{ string name="Note"; }
  c{ string name="Part"; }
} })";

// Holds seven datasets, two of them unusable: the second "items" repeats an id, and "ghost" names
// a class and a reference that the meta classes do not have. "sub" has an id that differs from its
// referencename, which shows which of the two a path is built from.
const char* const kDefinition = R"(dataset{ string id="folders"; string classname="Folder";
  bool recurse=true;
  relation{ string id="items"; string classname="Item"; string referencename="items";
    relation{ string id="parts"; string classname="Part"; string referencename="parts"; } }
  relation{ string id="notes"; string classname="Note"; string referencename="notes"; }
  relation{ string id="sub"; string classname="Folder"; string referencename="folders";
    bool recurse=true; }
  relation{ string id="items"; string classname="Item"; string referencename="items"; }
  relation{ string id="ghost"; string classname="Ghost"; string referencename="nowhere"; }
})";

// Two folders: f1 with items i1 (part p1) and i2 and notes n1 to n3; f2 empty.
const char* const kFolders = R"(ROOT{
  Folder{ string ____guid="f1";
    items{ Item{ string ____guid="i1"; parts{ Part{ string ____guid="p1"; } } }
           Item{ string ____guid="i2"; } }
    notes{ Note{ string ____guid="n1"; } Note{ string ____guid="n2"; } Note{ string ____guid="n3"; } }
  }
  Folder{ string ____guid="f2"; }
})";

// Makes the meta manager with the sample classes for each test and offers the list in two stages,
// defined and then filled. The record handed to the list stays owned here.
class MvcListTree : public mvctest::MvcListTest {
protected:
    void SetUp() override {
        MvcListTest::SetUp();
        listener_.connectAll();
        metaManager_ = make(kiv::mvc::kMetaManagerClass);
        auto* manager = kiv::mvc::IMetaManager::cast(metaManager_);
        ASSERT_NE(manager, nullptr);
        manager->addMetaDefine(*parsedRecord(kClasses));
    }

    // Plugs in the meta manager and sets the data type before the definition, which a list given
    // neither of them rejects. The checks are EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    BusinessObjectListImpl* definedList() {
        BusinessObjectListImpl* list = newList("folders", "Folder");
        EXPECT_TRUE(list->installPlugToSlot("MetaManager", metaManager_));
        list->setDataType(2);
        EXPECT_EQ(list->setDataSetDefine(*parsedRecord(kDefinition)), RESULT_OK);
        return list;
    }

    BusinessObjectListImpl* treeList() {
        BusinessObjectListImpl* list = definedList();
        data_ = parsedRecord(kFolders);
        EXPECT_EQ(list->setCurrentNode(*data_), RESULT_OK);
        return list;
    }

    // Returns an empty string if the object carries no guid, so a failed lookup shows up as a
    // mismatch in the comparison.
    static std::string guidOf(const Record& object) {
        std::string guid;
        object.getValueByName("____guid", guid);
        return guid;
    }

    IComponent* metaManager_ = nullptr;
    // Has to live as long as the list is used: the list reads this record itself, as the removal
    // of f1 through it shows.
    std::unique_ptr<Record> data_;
    kivtest::LogListener listener_{kiv::Log::instance()};
};

TEST_F(MvcListTree, ADefinitionGivesEachDatasetItsPathAndChildren) {
    BusinessObjectListImpl* list = definedList();
    const auto& defines = list->dataSetDefines();
    struct Case {
        const char* id;
        const char* path;
        const char* className;
        bool recurse;
        std::vector<std::string> children;
    };
    // Paths join the reference names from the top down, without the root: "parts" under "items"
    // gives "items,parts", and the dataset with id "sub" gets "folders". The root still lists
    // "ghost" as a child although it has no entry of its own, while the repeated "items" is listed
    // once.
    const Case cases[] = {
        {"folders", "", "Folder", true, {"items", "notes", "sub", "ghost"}},
        {"items", "items", "Item", false, {"parts"}},
        {"parts", "items,parts", "Part", false, {}},
        {"notes", "notes", "Note", false, {}},
        // a self-reference below a recursive level stops recursing
        {"sub", "folders", "Folder", false, {}},
    };
    // Seven datasets are written; the repeated "items" and the unknown "ghost" drop out, which
    // leaves five.
    EXPECT_EQ(defines.size(), 5u);
    for (const Case& c : cases) {
        auto found = defines.find(c.id);
        ASSERT_NE(found, defines.end()) << c.id;
        EXPECT_EQ(found->second.path, c.path) << c.id;
        EXPECT_EQ(found->second.className, c.className) << c.id;
        EXPECT_EQ(found->second.recurse, c.recurse) << c.id;
        EXPECT_EQ(found->second.childIds, c.children) << c.id;
    }
    std::string className;
    EXPECT_EQ(list->getDataSetClassName("parts", className), RESULT_OK);
    EXPECT_EQ(className, "Part");
    EXPECT_EQ(list->getDataSetClassName("ghost", className), RESULT_NONE);
    // The repeated id is reported; the unknown "ghost" adds no line on this channel.
    const std::vector<std::wstring> reports = {
        L"错误：kiv.mvc.BusinessObjectList_businessObjectList "
        L"processPCRelationDefine():dataset 定义中ID出现重复！id：items"};
    EXPECT_EQ(mvctest::loggedOn(listener_, L"界面"), reports);
}

TEST_F(MvcListTree, ASecondDefinitionReplacesTheFirst) {
    BusinessObjectListImpl* list = definedList();
    ASSERT_EQ(list->setDataSetDefine(*parsedRecord(kDefinition)), RESULT_OK);
    // Three fits the usable relations items, notes and sub. Had the second definition been added
    // to the first, the count would be higher.
    EXPECT_EQ(list->definition().count(), 3u);
    Record relation("relation");
    relation.setValueByName("id", std::string("notes"));
    relation.setValueByName("classname", std::string("Note"));
    relation.setValueByName("referencename", std::string("notes"));
    // Setting a single relation also replaces what was there: one relation is left, and two
    // dataset entries, the list's own and "notes".
    ASSERT_EQ(list->setRelationDefine(relation), RESULT_OK);
    EXPECT_EQ(list->definition().count(), 1u);
    EXPECT_EQ(list->dataSetDefines().size(), 2u);
    // This list has no meta manager plugged in and no data type set, and the same definition that
    // worked above is refused.
    BusinessObjectListImpl* bare = newList("x", "Folder");
    EXPECT_EQ(bare->setDataSetDefine(*parsedRecord(kDefinition)), RESULT_NONE);
}

TEST_F(MvcListTree, TreeItemsListEveryObjectWithItsOwnerAndTemplate) {
    BusinessObjectListImpl* list = treeList();
    Record items;
    ASSERT_EQ(list->getTreeItems(items), RESULT_OK);
    struct Row {
        const char* parent;
        const char* record;
        const char* templateId;
    };
    // The order is depth first: an object, then all below it, then its next sibling. So p1, the
    // part of i1, comes before i2, and f2 comes last. Top-level folders have an empty parent.
    const Row rows[] = {{"", "f1", "folders"}, {"f1", "i1", "items"}, {"i1", "p1", "parts"},
                        {"f1", "i2", "items"}, {"f1", "n1", "notes"}, {"f1", "n2", "notes"},
                        {"f1", "n3", "notes"}, {"", "f2", "folders"}};
    // Two folders, two items, one part and three notes make eight.
    ASSERT_EQ(items.count(), 8u);
    for (unsigned int i = 0; i < 8; ++i) {
        const Record& item = items.at(i);
        EXPECT_EQ(item.keyword(), "treeItem");
        std::string parent;
        std::string record;
        std::string templateId;
        unsigned long long handle = 0;
        item.getValueByName("parentid", parent);
        item.getValueByName("recordid", record);
        item.getValueByName("templateid", templateId);
        ASSERT_TRUE(item.getValueByName("recordhandle", handle));
        EXPECT_EQ(parent, rows[i].parent) << i;
        EXPECT_EQ(record, rows[i].record) << i;
        EXPECT_EQ(templateId, rows[i].templateId) << i;
        // Each handle must lead back to the object its row describes.
        EXPECT_EQ(guidOf(list->objectByHandle(handle)), rows[i].record) << i;
    }
    // Neither number was handed out as a handle; the answer is an invalid record, not a failure.
    EXPECT_FALSE(list->objectByHandle(0).isValid());
    EXPECT_FALSE(list->objectByHandle(1u << 30).isValid());
    // A removed object's handle resolves to nothing; a kept object keeps its handle.
    unsigned long long first = 0;
    unsigned long long last = 0;
    items.at(0).getValueByName("recordhandle", first);
    items.at(7).getValueByName("recordhandle", last);
    // Takes out f1 with everything under it, leaving f2 as the one object in the tree.
    data_->at(0).removeFromParent();
    Record again;
    // The listing is run again before the handles are checked, so the test covers their state
    // after a refresh.
    ASSERT_EQ(list->getTreeItems(again), RESULT_OK);
    EXPECT_FALSE(list->objectByHandle(first).isValid());
    unsigned long long kept = 0;
    // Row 0 is now f2, which was row 7 before. Its position changed but its handle did not.
    again.at(0).getValueByName("recordhandle", kept);
    EXPECT_EQ(kept, last);
}

TEST_F(MvcListTree, AnObjectWithoutGuidIsLeftOutAndReported) {
    BusinessObjectListImpl* list = definedList();
    data_ = parsedRecord(R"(ROOT{ Folder{ string ____guid="f1"; } Folder{ int32 n=1; } })");
    list->setCurrentNode(*data_);
    Record items;
    // The result signals the folder without a guid, yet the output still holds the row for f1, so
    // a failure here does not mean an empty output.
    EXPECT_EQ(list->getTreeItems(items), RESULT_NONE);
    EXPECT_EQ(items.count(), 1u);
}

// Children count across the containers of all relations, in definition order.
TEST_F(MvcListTree, TreeChildrenCountAcrossTheContainers) {
    BusinessObjectListImpl* list = treeList();
    const Record& folder = data_->at(0);
    std::string templateId;
    int count = 0;
    ASSERT_EQ(list->getTreeNodeInfo(folder, templateId, count), RESULT_OK);
    EXPECT_EQ(templateId, "folders");
    // Two items and three notes. The part p1 is a grandchild and does not count.
    EXPECT_EQ(count, 5);
    const char* expected[] = {"i1", "i2", "n1", "n2", "n3"};
    // The index runs on from one container to the next: 0 and 1 fall in items, 2 to 4 in notes.
    // For n=3, the two items are passed first, which leaves index 1 in notes, n2.
    for (int n = 0; n < 5; ++n) {
        RecordRef child;
        ASSERT_EQ(list->getTreeChild(folder, n, child), RESULT_OK) << n;
        EXPECT_EQ(guidOf(child.record()), expected[n]) << n;
    }
    RecordRef past;
    // Valid indexes end at 4, so 5 is the first one past the end.
    EXPECT_EQ(list->getTreeChild(folder, 5, past), RESULT_NONE);
    EXPECT_EQ(list->getTreeChild(Record(), 0, past), RESULT_NONE);
}

TEST_F(MvcListTree, SelectingADeepObjectMovesToItsTopLevelOwner) {
    BusinessObjectListImpl* list = treeList();
    BusinessObjectListImpl* items = newList("items", "Item", "items");
    ASSERT_TRUE(list->installPlugToSlot("ChildList", items));
    // Starts on f2, so that finding the cursor at 0 later proves the selection moved it.
    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    const Record& part = data_->at(0).at("items").at(0).at("parts").at(0);
    // The part lies two levels down and no list for "parts" is plugged in, so the result is
    // RESULT_NONE. The top-level cursor still moves to f1 and the part is still remembered as
    // selected, as the next checks show.
    EXPECT_EQ(list->selectTreeObject(part), RESULT_NONE);
    int cursor = -1;
    list->getCursor(cursor);
    EXPECT_EQ(cursor, 0);
    RecordRef selected;
    ASSERT_EQ(list->getSelectedTreeObject(selected), RESULT_OK);
    EXPECT_TRUE(selected->is(part));
    const Record& second = data_->at(0).at("items").at(1);
    // An item does have its child list, so this selection succeeds and carries through to that
    // list's cursor: i2 is the second item, index 1.
    EXPECT_EQ(list->selectTreeObject(second), RESULT_OK);
    items->getCursor(cursor);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(list->selectTreeObject(Record::nil()), RESULT_NONE);
}

}  // namespace
