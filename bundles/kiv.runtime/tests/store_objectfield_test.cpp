#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/store/bobject.h"
#include "kiv/store/btable.h"
#include "store_tablekit.h"

using kiv::BObject;
using kiv::BTable;

namespace {

const wchar_t* const kPerson = L"objfieldtest.meta.Person";
const wchar_t* const kOrder = L"objfieldtest.meta.Order";
const wchar_t* const kItem = L"objfieldtest.Item";

// Items i1..i3 -> orders o1, o2 (field "order") -> persons p1, p2 (field "owner").
// i1 names o2, which names p2; i2 names o1, whose owner is empty; i3 names a missing order.
struct Chain {
    BTable persons;
    BTable orders;
    BTable items;
    kivtest::RecordingTableHandler personHandler;
    kivtest::RecordingTableHandler itemHandler;

    Chain() {
        EXPECT_TRUE(kivtest::registerFields(kPerson, {{L"age", L"int32"}}));
        EXPECT_TRUE(kivtest::registerReference(kOrder, L"owner", kPerson, {{L"qty", L"int32"}}));
        EXPECT_TRUE(kivtest::registerReference(kItem, L"order", kOrder, {{L"count", L"int32"}}));
        for (auto* table : {&persons, &orders, &items}) table->create(kiv::BTABLE_BASE);
        EXPECT_TRUE(persons.setMetaDefine(kPerson));
        EXPECT_TRUE(orders.setMetaDefine(kOrder));
        EXPECT_TRUE(items.setMetaDefine(kItem));
        EXPECT_TRUE(persons.createByIdArray({"p1", "p2"}));
        EXPECT_TRUE(orders.createByIdArray({"o1", "o2"}));
        EXPECT_TRUE(items.createByIdArray({"i1", "i2", "i3"}));
        EXPECT_TRUE(orders.setObjectField(L"owner", persons));
        EXPECT_TRUE(items.setObjectField(L"order", orders));
        EXPECT_TRUE(persons.setValue(1, L"age", 52));
        EXPECT_TRUE(orders.setValue(1, L"owner", "p2"));
        EXPECT_TRUE(items.setValue(0, L"order", "o2"));
        EXPECT_TRUE(items.setValue(1, L"order", "o1"));
        EXPECT_TRUE(items.setValue(2, L"order", "o9"));
        persons.setEventHandler(&personHandler);
        items.setEventHandler(&itemHandler);
    }
    ~Chain() {
        persons.setEventHandler(nullptr);
        items.setEventHandler(nullptr);
    }
};

void expectBound(const BObject& object, const BTable& table, const std::string& id) {
    EXPECT_TRUE(object.table().is(table)) << id;
    EXPECT_EQ(object.objectId(), id);
}

}  // namespace

TEST(ObjectFieldTest, GetObjectFollowsReferencesThroughSeveralTables) {
    Chain c;
    BObject order;
    ASSERT_TRUE(c.items.getObject(0, L"order", order));
    expectBound(order, c.orders, "o2");
    BObject owner;
    ASSERT_TRUE(c.items.getObject(0, L"order.owner", owner));
    expectBound(owner, c.persons, "p2");
    int age = 0;
    ASSERT_TRUE(owner.getValue(L"age", age));
    EXPECT_EQ(age, 52);
}

TEST(ObjectFieldTest, GetObjectFailsWithoutAnExistingTarget) {
    Chain c;
    BObject kept(c.persons, "p1");
    struct Case {
        int index;
        std::wstring path;
        const char* why;
    };
    const std::vector<Case> cases = {
        {2, L"order", "the id is not an object of the bound table"},
        {1, L"order.owner", "the order's owner cell is empty"},
        {2, L"order.owner", "the path stops at a missing order"},
        {0, L"count", "not an object field"},
        {0, L"order.qty", "the path ends on a number"},
        {0, L"nothing", "no such field"},
        {0, L"nothing.owner", "the head is no field"},
        {3, L"order", "index past the end"},
        {-1, L"order", "negative index"},
        {BTable::kAttributeRow, L"order", "the attribute row"},
    };
    for (const Case& k : cases) {
        EXPECT_FALSE(c.items.getObject(k.index, k.path, kept)) << k.why;
        expectBound(kept, c.persons, "p1");
    }
    EXPECT_FALSE(BTable().getObject(0, L"order", kept));
    // A field not bound to a table names no object.
    BTable unbound;
    ASSERT_TRUE(unbound.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(unbound.setMetaDefine(kOrder));
    ASSERT_TRUE(unbound.createByIdArray({"u1"}));
    ASSERT_TRUE(unbound.setValue(0, L"owner", "p2"));
    EXPECT_FALSE(unbound.getObject(0, L"owner", kept));
}

TEST(ObjectFieldTest, ObjectValuesReadAndWriteAsTheirId) {
    Chain c;
    // The read binds without checking the id; getObject does check it.
    BObject missing;
    ASSERT_TRUE(c.items.getValue(2, L"order", missing));
    expectBound(missing, c.orders, "o9");
    BObject owner;
    ASSERT_TRUE(c.items.getValue(0, L"order.owner", owner));
    expectBound(owner, c.persons, "p2");
    BObject untouched(c.persons, "p1");
    EXPECT_FALSE(c.items.getValue(1, L"order.owner", untouched));
    EXPECT_FALSE(c.items.getValue(0, L"count", untouched));
    EXPECT_FALSE(c.items.getValue(BTable::kAttributeRow, L"order", untouched));
    expectBound(untouched, c.persons, "p1");

    // Writing an object stores its id, through a path as directly.
    ASSERT_TRUE(c.items.setValue(2, L"order", BObject(c.orders, "o1")));
    std::string id;
    ASSERT_TRUE(c.items.getValue(2, L"order", id));
    EXPECT_EQ(id, "o1");
    c.itemHandler.take();
    ASSERT_TRUE(c.items.setValue(1, L"order.owner", BObject(c.persons, "p1")));
    ASSERT_TRUE(c.orders.getValue(0, L"owner", id));
    EXPECT_EQ(id, "p1");
    EXPECT_EQ(c.itemHandler.take(), (std::vector<std::string>{"onValueChanged i2 order.owner"}));
    EXPECT_FALSE(c.items.setValue(0, L"count", BObject(c.orders, "o1")));
    EXPECT_FALSE(c.items.setValue(BTable::kAttributeRow, L"order", BObject(c.orders, "o1")));
    c.items.setReadOnly(true);
    EXPECT_FALSE(c.items.setValue(0, L"order", BObject(c.orders, "o1")));
}

TEST(ObjectFieldTest, ObjectHandlesReachFieldsThroughPaths) {
    Chain c;
    BObject item(c.items, "i1");
    ASSERT_TRUE(item.setValue(L"order.owner.age", 60));
    EXPECT_EQ(c.personHandler.take(),
              (std::vector<std::string>{"logModifyObject p2 age", "onValueChanged p2 age"}));
    EXPECT_EQ(c.itemHandler.take(),
              (std::vector<std::string>{"onValueChanged i1 order.owner.age"}));
    long long age = 0;
    ASSERT_TRUE(item.getValue(L"order.owner.age", age));
    EXPECT_EQ(age, 60);
    BObject owner;
    ASSERT_TRUE(item.getValue(L"order.owner", owner));
    EXPECT_EQ(owner.objectId(), "p2");
    // A removed item's handle reaches nothing; the next one moves up and still reaches its chain.
    ASSERT_TRUE(c.items.remove(0, false));
    EXPECT_FALSE(item.getValue(L"order.owner", owner));
    BObject second(c.items, "i2");
    ASSERT_TRUE(second.setValue(L"order", "o2"));
    ASSERT_TRUE(second.getValue(L"order.owner.age", age));
    EXPECT_EQ(age, 60);
}
