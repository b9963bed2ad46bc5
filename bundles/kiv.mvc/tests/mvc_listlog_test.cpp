// The change log of a business-object list: what it records, cancel of random edits back to
// the original node, and save through a recording extension.

#include <gtest/gtest.h>

#include <random>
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
using kiv::data::Variant;
using kiv::mvc::BusinessObjectListImpl;
using mvctest::fillObject;
using mvctest::sameData;

class MvcListLog : public mvctest::MvcListTest {
protected:
    void SetUp() override {
        MvcListTest::SetUp();
        listener_.connectAll();
    }

    std::vector<std::wstring> logged(const std::wstring& channel) const {
        return mvctest::loggedOn(listener_, channel);
    }

    // A main list of orders with a child list of their lines: `orders` orders, each with an
    // "info" record and 0 to 2 lines.
    void makeOrders(int orders) {
        main_ = newList("orders", "Order");
        lines_ = newList("lines", "Line", "lines");
        ASSERT_TRUE(main_->installPlugToSlot("ChildList", lines_));
        Record& root = rootOf(main_);
        for (int i = 0; i < orders; ++i) {
            Record& order = root.push("Order");
            fillObject(order, "o" + std::to_string(i), L"order", i);
            order.push("info").setValueByName("code", std::string("c") + std::to_string(i));
            Record& lines = order.push("lines");
            for (int j = 0; j < i % 3; ++j) {
                fillObject(lines.push("Line"), "o" + std::to_string(i) + "l" + std::to_string(j),
                           L"line", j);
            }
        }
        main_->rebuildIndex(false);
        if (orders > 0) main_->moveTo(0, false);
    }

    std::string newGuid() { return "n" + std::to_string(++serial_); }

    // The guids of the new objects in the main list's written changes, in their order.
    std::vector<std::string> newGuids() {
        Record changes("LOG");
        main_->getChanges(changes);
        std::vector<std::string> guids;
        const Record& added = changes.at("NEWOBJECTS");
        for (unsigned int i = 0; i < added.count(); ++i) {
            std::string guid;
            added.const_at(i).getValueByName("object").toRecord()->getValueByName("____guid", guid);
            guids.push_back(guid);
        }
        return guids;
    }

    void appendNew(const std::string& guid) {
        Record added("Order");
        fillObject(added, guid, L"new", 0);
        ASSERT_EQ(main_->appendObject(added), RESULT_OK) << guid;
    }

    // Deletes the main list's object with the guid through the list.
    void deleteByGuid(const std::string& guid) {
        int count = 0;
        main_->getCount(count);
        for (int i = 0; i < count; ++i) {
            RecordRef object;
            std::string found;
            if (main_->getObject(i, object) == RESULT_OK &&
                object->getValueByName("____guid", found) && found == guid) {
                ASSERT_EQ(main_->deleteObject(i), RESULT_OK) << guid;
                return;
            }
        }
        ADD_FAILURE() << "no object " << guid;
    }

    // One random edit of the orders or of the current order's lines.
    void randomEdit(std::mt19937& random) {
        auto pick = [&](int count) {
            return static_cast<int>(random() % static_cast<unsigned int>(count));
        };
        int count = 0;
        main_->getCount(count);
        int lineCount = 0;
        lines_->getCount(lineCount);
        Record object("Order");
        fillObject(object, newGuid(), L"new", pick(100));
        object.push("lines");
        RecordRef target;
        switch (pick(10)) {
            case 0:
                main_->appendObject(object);
                break;
            case 1:
                if (count > 0) main_->insertObject(pick(count), object);
                break;
            case 2:
                if (count > 0) main_->deleteObject(pick(count));
                break;
            case 3:
                if (count > 0 && main_->getObject(pick(count), target) == RESULT_OK) {
                    std::string guid;
                    target->getValueByName("____guid", guid);
                    main_->modifyAttribute(guid, "qty", Variant(pick(1000) + 1000));
                }
                break;
            case 4:
                if (count > 0 && main_->getObject(pick(count), target) == RESULT_OK) {
                    Record info("info");
                    info.setValueByName("code", std::string("changed"));
                    main_->modifyReference(target.record(), "info", Variant(info));
                }
                break;
            case 5:
                if (count > 0 && main_->getObject(pick(count), target) == RESULT_OK) {
                    const char* paths[] = {"info@code", "@name", "extra.deep@x", "@fresh"};
                    main_->modifyReference(target.record(), paths[pick(4)],
                                           Variant(std::to_string(pick(50))));
                }
                break;
            case 6:
                if (count > 0) main_->moveTo(pick(count), false);
                break;
            case 7: {
                Record line("Line");
                fillObject(line, newGuid(), L"line", pick(9));
                lines_->appendObject(line);
                break;
            }
            case 8:
                if (lineCount > 0) lines_->deleteObject(pick(lineCount));
                break;
            default:
                if (lineCount > 0 && lines_->getObject(pick(lineCount), target) == RESULT_OK) {
                    std::string guid;
                    target->getValueByName("____guid", guid);
                    lines_->modifyAttribute(guid, "qty", Variant(pick(1000) + 1000));
                }
                break;
        }
    }

    // Random edits, then cancel: the node is as it was and nothing is pending. True when the
    // edits had changed the node.
    bool expectCancelRestores(unsigned int seed) {
        makeOrders(static_cast<int>(seed % 5));
        Record original;
        original.copyFrom(rootOf(main_), true);
        std::mt19937 random(seed);
        const int edits = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < edits; ++i) randomEdit(random);
        const bool changed = !sameData(rootOf(main_), original);
        EXPECT_EQ(main_->cancel(), RESULT_OK);
        EXPECT_TRUE(sameData(rootOf(main_), original)) << "seed " << seed;
        bool modified = true;
        main_->isModified(modified);
        EXPECT_FALSE(modified) << "seed " << seed;
        int state = 0;
        main_->getStatue(state);
        EXPECT_EQ(state, 2) << "seed " << seed;
        release(lines_);
        release(main_);
        return changed;
    }

    BusinessObjectListImpl* main_ = nullptr;
    BusinessObjectListImpl* lines_ = nullptr;
    int serial_ = 0;
    kivtest::LogListener listener_{kiv::Log::instance()};
};

TEST_F(MvcListLog, CancelOfChosenEditsGivesTheOriginal) {
    for (unsigned int seed : {1u, 2u, 3u, 7u, 42u, 99u, 1234u}) expectCancelRestores(seed);
}

TEST_F(MvcListLog, CancelOfRandomEditsGivesTheOriginal) {
    std::random_device device;
    const unsigned int base = device();
    int changed = 0;
    for (unsigned int run = 0; run < 1000; ++run) {
        if (expectCancelRestores(base + run)) ++changed;
    }
    EXPECT_GT(changed, 600) << "base seed " << base;
}

// Inserted in the middle, then an object behind it deleted: each comes back in its place.
TEST_F(MvcListLog, CancelPutsDeletionsBackBetweenInsertedObjects) {
    makeOrders(4);
    Record original;
    original.copyFrom(rootOf(main_), true);
    Record added("Order");
    fillObject(added, "x", L"x", 0);
    ASSERT_EQ(main_->insertObject(0, added), RESULT_OK);
    ASSERT_EQ(main_->deleteObject(2), RESULT_OK);
    ASSERT_EQ(main_->deleteObject(0), RESULT_OK);
    ASSERT_EQ(main_->modifyAttribute("o3", "qty", Variant(77)), RESULT_OK);
    ASSERT_EQ(main_->deleteObject(2), RESULT_OK);
    ASSERT_EQ(main_->cancel(), RESULT_OK);
    EXPECT_TRUE(sameData(rootOf(main_), original));
}

TEST_F(MvcListLog, AChildListChangeMarksTheOwningOrderOnly) {
    makeOrders(3);
    ASSERT_EQ(main_->moveTo(2, false), RESULT_OK);
    Record line("Line");
    fillObject(line, "new-line", L"l", 1);
    ASSERT_EQ(lines_->appendObject(line), RESULT_OK);
    RecordRef entry;
    ASSERT_EQ(main_->findLogEntry("o2", entry), RESULT_OK);
    EXPECT_EQ(entry->const_parent().keyword(), "MODIFIEDOBJECTS");
    // The snapshot is the order before the line came.
    Record* snapshot = entry->getValueByName("object").toRecord();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->at("lines").count(), 2u);
    EXPECT_EQ(lines_->findLogEntry("new-line", entry), RESULT_NONE);
    bool modified = false;
    lines_->isModified(modified);
    EXPECT_FALSE(modified);
    int state = 0;
    main_->getStatue(state);
    EXPECT_EQ(state, 3);
}

TEST_F(MvcListLog, NewThenDeletedLeavesNothingAndRepeatsAreReported) {
    makeOrders(1);
    IComponent* logComponent = main_->getPlug("Logger");
    auto* changes = kiv::mvc::IBusinessObjectListLog::cast(logComponent);
    ASSERT_NE(changes, nullptr);
    Record& order = rootOf(main_).at(0);
    Record stranger("Order");
    stranger.setValueByName("____guid", std::string("s"));
    EXPECT_EQ(changes->logNewObject(0, stranger, ""), RESULT_OK);
    EXPECT_EQ(changes->logNewObject(0, stranger, ""), RESULT_NONE);
    EXPECT_EQ(changes->logDeleteObject(0, stranger, ""), RESULT_NONE);
    bool modified = true;
    changes->isModified(modified);
    EXPECT_FALSE(modified);
    EXPECT_EQ(changes->logDeleteObject(0, order, ""), RESULT_OK);
    EXPECT_EQ(changes->logDeleteObject(0, order, ""), RESULT_NONE);
    Record keyless("Order");
    EXPECT_EQ(changes->logNewObject(0, keyless, ""), RESULT_NONE);
    const std::vector<std::wstring> expected = {L"错误：数据集日志错误,重复删除记录.",
                                                L"错误：数据集日志错误,重复删除对象."};
    EXPECT_EQ(logged(L"界面"), expected);
}

TEST_F(MvcListLog, WrittenChangesCarryWholeObjectsByGroup) {
    makeOrders(3);
    Record empty("LOG");
    ASSERT_EQ(main_->getChanges(empty), RESULT_OK);
    ASSERT_EQ(empty.count(), 3u);
    EXPECT_EQ(empty.at(0).keyword(), "NEWOBJECTS");
    EXPECT_EQ(empty.at(1).keyword(), "DELETEOBJECTS");
    EXPECT_EQ(empty.at(2).keyword(), "MODIFIEDOBJECTS");
    Record added("Order");
    fillObject(added, "x", L"x", 0);
    main_->appendObject(added);
    main_->deleteObject(1);
    main_->modifyAttribute("o2", "qty", Variant(9));
    Record changes("LOG");
    main_->getChanges(changes);
    for (const char* group : {"NEWOBJECTS", "DELETEOBJECTS", "MODIFIEDOBJECTS"}) {
        ASSERT_EQ(changes.at(group).count(), 1u) << group;
        const Record& entry = changes.at(group).at(0);
        EXPECT_EQ(entry.keyword(), "Order") << group;
        EXPECT_NE(entry.getValueByName("object").toRecord(), nullptr) << group;
    }
    int qty = 0;
    changes.at("MODIFIEDOBJECTS")
        .at(0)
        .getValueByName("object")
        .toRecord()
        ->getValueByName("qty", qty);
    EXPECT_EQ(qty, 9);
    EXPECT_EQ(changes.at("MODIFIEDOBJECTS").at(0).count(), 0u);
}

// New objects are written in the order they came; an entry handed out for one of them is the
// log's own, so that removing it (as a save does) takes the object out of the log.
TEST_F(MvcListLog, AppendsKeepTheirOrderAndAHandedOutEntrySpeaksForItsObject) {
    makeOrders(2);
    for (int i = 0; i < 4; ++i) {
        Record added("Order");
        fillObject(added, "a" + std::to_string(i), L"new", i);
        ASSERT_EQ(main_->appendObject(added), RESULT_OK);
    }
    EXPECT_EQ(newGuids(), (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
    RecordRef entry;
    ASSERT_EQ(main_->findLogEntry("a1", entry), RESULT_OK);
    EXPECT_EQ(entry->keyword(), "a1");
    EXPECT_EQ(entry->const_parent().keyword(), "NEWOBJECTS");
    int index = -1;
    EXPECT_TRUE(entry->getValueByName("index", index));
    EXPECT_EQ(index, 3);
    RecordRef again;
    ASSERT_EQ(main_->findLogEntry("a1", again), RESULT_OK);
    EXPECT_TRUE(again->is(entry.record()));
    entry->removeFromParent();
    EXPECT_EQ(main_->findLogEntry("a1", again), RESULT_NONE);
    EXPECT_EQ(newGuids(), (std::vector<std::string>{"a0", "a2", "a3"}));
    // A new object deleted again leaves the log; cancel takes out only the logged new ones.
    ASSERT_EQ(main_->deleteObject(4), RESULT_OK);
    EXPECT_EQ(newGuids(), (std::vector<std::string>{"a0", "a3"}));
    ASSERT_EQ(main_->cancel(), RESULT_OK);
    std::vector<std::string> left;
    for (unsigned int i = 0; i < rootOf(main_).count(); ++i) {
        std::string guid;
        rootOf(main_).at(i).getValueByName("____guid", guid);
        left.push_back(guid);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"o0", "o1", "a1"}));
    bool modified = true;
    main_->isModified(modified);
    EXPECT_FALSE(modified);
    // Once its entry is gone the key can be logged as new again.
    IComponent* logComponent = main_->getPlug("Logger");
    auto* changes = kiv::mvc::IBusinessObjectListLog::cast(logComponent);
    ASSERT_NE(changes, nullptr);
    EXPECT_EQ(changes->logNewObject(2, rootOf(main_).at(2), ""), RESULT_OK);
    ASSERT_EQ(main_->findLogEntry("a1", entry), RESULT_OK);
    entry->removeFromParent();
    EXPECT_EQ(changes->logNewObject(2, rootOf(main_).at(2), ""), RESULT_OK);
    EXPECT_EQ(newGuids(), std::vector<std::string>{"a1"});
    EXPECT_TRUE(logged(L"界面").empty());
}

// Appends reach the log when it is next used: a list changed by nothing but appends is
// modified at once, an object logged through the log itself between appends keeps its place
// among them, and an appended object whose key is logged already is reported once, when the
// log is next read.
TEST_F(MvcListLog, AppendsEnteredWhenTheLogIsNextUsedKeepTheirPlace) {
    makeOrders(1);
    auto* changes = kiv::mvc::IBusinessObjectListLog::cast(main_->getPlug("Logger"));
    ASSERT_NE(changes, nullptr);
    appendNew("a0");
    bool modified = false;
    main_->isModified(modified);
    EXPECT_TRUE(modified) << "an append not yet entered";
    EXPECT_EQ(changes->logNewObject(0, rootOf(main_).at(0), ""), RESULT_OK);
    appendNew("a1");
    appendNew("a0");
    EXPECT_TRUE(logged(L"界面").empty()) << "nothing read yet";
    EXPECT_EQ(newGuids(), (std::vector<std::string>{"a0", "o0", "a1"}));
    EXPECT_EQ(logged(L"界面"), std::vector<std::wstring>{L"错误：数据集日志错误,重复删除记录."});
    EXPECT_EQ(newGuids(), (std::vector<std::string>{"a0", "o0", "a1"}));
    EXPECT_EQ(logged(L"界面").size(), 1u);
}

// Most of a long run of new objects deleted again: the log keeps the rest in their order, also
// for deletions and appends after it has packed its order.
TEST_F(MvcListLog, ManyNewObjectsDeletedAgainKeepTheOthersInOrder) {
    makeOrders(2);
    for (int i = 0; i < 80; ++i) appendNew("a" + std::to_string(i));
    std::vector<std::string> kept;
    for (int i = 0; i < 80; ++i) {
        const std::string guid = "a" + std::to_string(i);
        if (i % 4 == 0) {
            kept.push_back(guid);
        } else {
            deleteByGuid(guid);
        }
    }
    EXPECT_EQ(newGuids(), kept);
    appendNew("b0");
    appendNew("b1");
    deleteByGuid("a4");
    deleteByGuid("b0");
    kept.erase(kept.begin() + 1);
    kept.push_back("b1");
    EXPECT_EQ(newGuids(), kept);
    ASSERT_EQ(main_->cancel(), RESULT_OK);
    EXPECT_EQ(rootOf(main_).count(), 2u);
    EXPECT_TRUE(newGuids().empty());
}

class MvcListSave : public MvcListLog {
protected:
    IComponent* extendOf(BusinessObjectListImpl* list) {
        IComponent* extend = make("kiv.mvctest.RecordingListExtend");
        EXPECT_TRUE(list->installPlugToSlot("BusinessObjectListExtend", extend));
        return extend;
    }
};

// Each stored object leaves the log at once: after a refusal the next save sends the rest.
TEST_F(MvcListSave, ASaveAfterARefusalSendsOnlyTheRest) {
    makeOrders(3);
    IComponent* extend = extendOf(main_);
    Record added("Order");
    fillObject(added, "x", L"x", 0);
    ASSERT_EQ(main_->appendObject(added), RESULT_OK);
    ASSERT_EQ(main_->deleteObject(0), RESULT_OK);
    ASSERT_EQ(main_->modifyAttribute("o2", "qty", Variant(5)), RESULT_OK);
    int refuseAt = 2;
    ASSERT_EQ(kivtest::call(extend, "refuseSaveAt", refuseAt), RESULT_OK);
    EXPECT_EQ(main_->onSaveAction(), RESULT_OK);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].first, L"错误");
    EXPECT_EQ(prompts_.shown[0].second, L"拒绝保存");
    refuseAt = 0;
    kivtest::call(extend, "refuseSaveAt", refuseAt);
    EXPECT_EQ(main_->onSaveAction(), RESULT_OK);
    const std::vector<std::string> expected = {
        "validate ",        "validate ",      "validate qty",  "save new x",
        "refuse delete o0", "save delete o0", "save modify o2"};
    EXPECT_EQ(journalOf(extend), expected);
    bool modified = true;
    main_->isModified(modified);
    EXPECT_FALSE(modified);
}

TEST_F(MvcListSave, NoChangesCallNothingAndSuccessReturnsToShownData) {
    makeOrders(2);
    IComponent* extend = extendOf(main_);
    EXPECT_EQ(main_->onSaveAction(), RESULT_OK);
    EXPECT_TRUE(journalOf(extend).empty());
    ASSERT_EQ(main_->modifyAttribute("o1", "qty", Variant(5)), RESULT_OK);
    int state = 0;
    main_->getStatue(state);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(main_->onSaveSuccess(Record()), RESULT_OK);
    main_->getStatue(state);
    EXPECT_EQ(state, 2);
    bool modified = true;
    main_->isModified(modified);
    EXPECT_FALSE(modified);
    EXPECT_EQ(journalOf(extend).back(), "finished saveAction");
    EXPECT_EQ(main_->onSaveError(L"磁盘满"), RESULT_OK);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].first, L"保存数据错误");
}

// A refused change is neither made nor logged, whatever its kind.
TEST_F(MvcListSave, ARefusedChangeChangesAndLogsNothing) {
    makeOrders(2);
    IComponent* extend = extendOf(main_);
    bool refuse = true;
    kivtest::call(extend, "refuseChanges", refuse);
    Record original;
    original.copyFrom(rootOf(main_), true);
    Record added("Order");
    fillObject(added, "x", L"x", 0);
    Record info("info");
    EXPECT_EQ(main_->modifyAttribute("o1", "qty", Variant(5)), RESULT_NONE);
    EXPECT_EQ(main_->modifyReference(rootOf(main_).at(0), "@qty", Variant(6)), RESULT_NONE);
    EXPECT_EQ(main_->modifyReference(rootOf(main_).at(0), "info", Variant(info)), RESULT_NONE);
    EXPECT_EQ(main_->appendObject(added), RESULT_NONE);
    EXPECT_EQ(main_->deleteObject(0), RESULT_NONE);
    EXPECT_TRUE(sameData(rootOf(main_), original));
    bool modified = true;
    main_->isModified(modified);
    EXPECT_FALSE(modified);
    ASSERT_EQ(prompts_.shown.size(), 5u);
    EXPECT_EQ(prompts_.shown[0].first, L"错误");
    EXPECT_EQ(prompts_.shown[0].second, L"不可修改");
}

}  // namespace
