#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"

using kiv::BTable;

namespace {

// Writes each call as one line: the operation and its arguments.
class RecordingHandler : public kiv::IBTableEventHandler {
public:
    std::vector<std::string> calls;

    void onChanged(int reason) override { add("onChanged " + std::to_string(reason)); }
    void onReset(int count) override { add("onReset " + std::to_string(count)); }
    void onObjectAppended(const std::string& id) override { add("onObjectAppended " + id); }
    void onObjectRemoved(const std::string& id) override { add("onObjectRemoved " + id); }
    void onValueChanged(const std::string& id, const std::wstring& field) override {
        add("onValueChanged " + id + " " + std::string(field.begin(), field.end()));
    }
    void onDestroyed() override { add("onDestroyed"); }
    void logNewObject(const std::string& id) override { add("logNewObject " + id); }
    void logRemoveObject(const std::string& id) override { add("logRemoveObject " + id); }
    void logDeleteObject(const std::string& id) override { add("logDeleteObject " + id); }
    void logModifyObject(const std::string& id, const std::wstring& field) override {
        add("logModifyObject " + id + " " + std::string(field.begin(), field.end()));
    }
    void clearLog() override { add("clearLog"); }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

private:
    void add(const std::string& call) { calls.push_back(call); }
};

using Calls = std::vector<std::string>;

struct EventTable {
    BTable table;
    RecordingHandler handler;

    EventTable() {
        table.create(kiv::BTABLE_BASE);
        table.createByIdArray({"a", "b", "c"});
        table.setEventHandler(&handler);
    }
    ~EventTable() { table.setEventHandler(nullptr); }
};

}  // namespace

TEST(TableEventsTest, OperationsTellTheHandlerInOrder) {
    struct Case {
        const char* name;
        bool (*run)(BTable&);
        Calls expected;
    };
    const Case cases[] = {
        {"appendById",
         [](BTable& t) { return t.appendObjectById("d") == 3; },
         {"onObjectAppended d", "logNewObject d"}},
        {"knownId",
         [](BTable& t) { return t.appendObjectById("b") == 1; },
         {"onObjectAppended b", "logNewObject b"}},
        {"remove",
         [](BTable& t) { return t.remove(1, false); },
         {"logRemoveObject b", "onObjectRemoved b"}},
        {"delete",
         [](BTable& t) { return t.remove(0, true); },
         {"logDeleteObject a", "onObjectRemoved a"}},
        {"badRemove", [](BTable& t) { return !t.remove(3, false); }, {}},
        {"shrink",
         [](BTable& t) { return t.resize(1); },
         {"logRemoveObject b", "logRemoveObject c", "onReset 1"}},
        {"grow",
         [](BTable& t) { return t.resize(4) && t.count() == 4; },
         {"onReset 4", "logNewObject *"}},
        {"badResize", [](BTable& t) { return !t.resize(-1); }, {}},
        {"byIds",
         [](BTable& t) {
             return t.createByIdArray({"x", "y"});
         },
         {"clearLog", "onChanged 4", "logNewObject x", "logNewObject y"}},
        {"repeatedIds",
         [](BTable& t) {
             return !t.createByIdArray({"x", "x"}) && t.count() == 3;
         },
         {}},
        {"clear",
         [](BTable& t) {
             t.clear();
             return t.count() == 0;
         },
         {"clearLog", "onReset 0"}},
        {"readOnly",
         [](BTable& t) {
             t.setReadOnly(true);
             const bool refused =
                 t.append() == -1 && t.appendObjectById("q") == -1 && !t.remove(0, false);
             t.clear();
             return refused && t.count() == 3;
         },
         {}},
        {"readOnlyResize",
         [](BTable& t) {
             t.setReadOnly(true);
             return t.resize(2);
         },
         {"logRemoveObject c", "onReset 2"}},
    };
    for (const Case& c : cases) {
        EventTable fixture;
        EXPECT_TRUE(c.run(fixture.table)) << c.name;
        Calls calls = fixture.handler.take();
        // Generated ids are not known in advance.
        for (std::string& call : calls) {
            if (call.rfind("logNewObject ", 0) == 0 && call.size() > 20) call = "logNewObject *";
        }
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST(TableEventsTest, CopyFromClearsThenReportsAndDestructionIsTold) {
    RecordingHandler handler;
    BTable source;
    ASSERT_TRUE(source.create(kiv::BTABLE_BASE));
    source.setName(L"src");
    ASSERT_TRUE(source.createByIdArray({"p"}));
    {
        BTable table;
        ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
        table.createByIdArray({"a"});
        table.setEventHandler(&handler);
        ASSERT_TRUE(table.copyFrom(source));
        EXPECT_EQ(handler.take(), (Calls{"clearLog", "onReset 0", "onChanged 3"}));
        EXPECT_EQ(table.name(), L"src");
        EXPECT_EQ(table.objectIndex("p"), 0);
        EXPECT_EQ(table.objectIndex("a"), -1);
    }
    EXPECT_EQ(handler.take(), Calls{"onDestroyed"});
}

TEST(TableEventsTest, SetAsCreatorMovesOwnership) {
    auto* first = new BTable;
    ASSERT_TRUE(first->create(kiv::BTABLE_BASE));
    BTable second(*first);
    EXPECT_EQ(&second.source(), first);
    second.setAsCreator();
    EXPECT_EQ(&second.source(), &second);
    // The former creator's release no longer destroys the table.
    delete first;
    ASSERT_TRUE(second.hasData());
    BTable third(second);
    second.detach();
    EXPECT_FALSE(third.hasData());
}

TEST(TableEventsTest, LogOperationsIgnoreTheHandlerAndTheFlag) {
    EventTable fixture;
    BTable& table = fixture.table;
    BTable other;
    ASSERT_TRUE(other.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(other.createByIdArray({"n"}));
    ASSERT_TRUE(other.setObjectInformation(0, 5));
    table.setReadOnly(true);
    EXPECT_TRUE(table.logRemove(0));
    EXPECT_FALSE(table.logRemove(7));
    EXPECT_TRUE(table.logCopyObjectFrom(other, "n"));
    EXPECT_FALSE(table.logCopyObjectFrom(other, "zz"));
    unsigned information = 0;
    ASSERT_TRUE(table.getObjectInformation(table.objectIndex("n"), information));
    EXPECT_EQ(information, 5u);
    unsigned char status = 9;
    EXPECT_FALSE(table.logGetFieldEditStatus("n", L"f", status));
    EXPECT_TRUE(fixture.handler.take().empty());
    std::vector<std::string> ids;
    table.getIdArray(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "c", "n"}));
}
