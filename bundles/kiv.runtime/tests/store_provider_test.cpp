#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"

using kiv::BaseProvider;
using kiv::BFieldDefine;
using kiv::BTable;
using kiv::IProvider;
using kiv::data::Variant;
namespace type = kiv::type;

namespace {

BFieldDefine providerColumn(const std::wstring& name, const char* valueType) {
    return BFieldDefine(BTable::nil(), name,
                        &kiv::getMetaManager().getMetaMetaDefine(std::string(valueType)),
                        std::wstring(), true, false);
}

void addField(IProvider& store, const std::wstring& name, const char* valueType = "int32") {
    BFieldDefine define = providerColumn(name, valueType);
    ASSERT_TRUE(store.setField(static_cast<int>(store.metaDefine().count()), &define));
}

Variant::Value intValue(int v) {
    Variant::Value value{};
    value.i32 = v;
    return value;
}

bool setInt(IProvider& store, int index, const std::wstring& field, int v, bool& changed) {
    return store.setValue(index, field, type::TYPE_INT32, intValue(v), changed) != nullptr;
}

int getInt(const IProvider& store, int index, const std::wstring& field, uint8_t& status) {
    std::string id;
    Variant::Value value{};
    EXPECT_NE(store.getValue(index, field, id, value, status, nullptr), nullptr);
    return value.i32;
}

bool setText(IProvider& store, int index, const std::wstring& field, const std::wstring& text) {
    std::wstring copy = text;
    Variant::Value value{};
    value.wstr = &copy;
    bool changed = false;
    return store.setValue(index, field, type::TYPE_WSTR, value, changed) != nullptr;
}

std::wstring getText(const IProvider& store, int index, const std::wstring& field) {
    std::string id;
    Variant::Value value{};
    uint8_t status = 0;
    store.getValue(index, field, id, value, status, nullptr);
    return (status & 1) != 0 && value.wstr != nullptr ? *value.wstr : L"<none>";
}

// Objects a, b and c with int fields x and y and a wstring field t.
void fillAbc(BaseProvider& store) {
    addField(store, L"x");
    addField(store, L"y");
    addField(store, L"t", "wstring");
    ASSERT_TRUE(store.createByIdArray({"a", "b", "c"}));
}

// A table of objects a, b and c as fillAbc makes them, b with x 11, t "src" and information 6.
BaseProvider& fillCopySource(BTable& source) {
    EXPECT_TRUE(source.create(kiv::BTABLE_BASE));
    auto& from = static_cast<BaseProvider&>(*source.data()->store());
    fillAbc(from);
    bool changed = false;
    EXPECT_TRUE(setInt(from, 1, L"x", 11, changed));
    EXPECT_TRUE(setText(from, 1, L"t", L"src"));
    EXPECT_TRUE(from.setObjectInformation(1, 6));
    return from;
}

std::vector<std::string> ids(const IProvider& store) {
    std::vector<std::string> out;
    store.getIdArray(out);
    return out;
}

}  // namespace

TEST(ProviderTest, AppendByIdGeneratesOrFindsIds) {
    BaseProvider store;
    std::string fresh;
    EXPECT_EQ(store.append(fresh), 0);
    EXPECT_FALSE(fresh.empty());
    EXPECT_EQ(store.appendObjectById("k"), 1);
    EXPECT_EQ(store.appendObjectById("k"), 1);
    EXPECT_EQ(store.appendObjectById(""), 2);
    EXPECT_EQ(store.count(), 3);
    EXPECT_NE(store.objectId(2), fresh);
    EXPECT_EQ(store.objectIndex(fresh), 0);
    EXPECT_EQ(store.objectId(3), "");
    EXPECT_EQ(store.objectId(-1), "");
}

TEST(ProviderTest, RemovingRenumbersTheIndex) {
    BaseProvider store;
    fillAbc(store);
    EXPECT_FALSE(store.remove(3));
    ASSERT_TRUE(store.remove(0));
    EXPECT_EQ(store.objectIndex("a"), -1);
    EXPECT_EQ(store.objectIndex("b"), 0);
    EXPECT_EQ(store.objectIndex("c"), 1);
}

TEST(ProviderTest, ResizeGrowsWithFreshIdsAndShrinksFromTheEnd) {
    BaseProvider store;
    fillAbc(store);
    EXPECT_FALSE(store.resize(-1));
    EXPECT_EQ(store.count(), 3);
    ASSERT_TRUE(store.resize(5));
    EXPECT_EQ(store.objectIndex(store.objectId(4)), 4);
    ASSERT_TRUE(store.resize(1));
    EXPECT_EQ(ids(store), std::vector<std::string>{"a"});
}

TEST(ProviderTest, FirstWriteCountsAsChangeAndStatusTracksReplacement) {
    BaseProvider store;
    fillAbc(store);
    uint8_t status = 9;
    EXPECT_EQ(getInt(store, 0, L"x", status), 0);
    EXPECT_EQ(status, 0);
    bool changed = false;
    ASSERT_TRUE(setInt(store, 0, L"x", 0, changed));
    EXPECT_TRUE(changed);
    getInt(store, 0, L"x", status);
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(setInt(store, 0, L"x", 0, changed));
    EXPECT_FALSE(changed);
    getInt(store, 0, L"x", status);
    EXPECT_EQ(status, 3);
}

TEST(ProviderTest, ClearingAWriteWithTheInvalidKind) {
    BaseProvider store;
    fillAbc(store);
    bool changed = true;
    EXPECT_NE(store.setValue(0, L"x", type::TYPE_UNKNOW, Variant::Value{}, changed), nullptr);
    EXPECT_FALSE(changed);
    ASSERT_TRUE(setInt(store, 0, L"x", 7, changed));
    EXPECT_NE(store.setValue(0, L"x", type::TYPE_UNKNOW, Variant::Value{}, changed), nullptr);
    EXPECT_TRUE(changed);
    uint8_t status = 9;
    getInt(store, 0, L"x", status);
    EXPECT_EQ(status, 0);
}

TEST(ProviderTest, ConversionsBetweenKindsAndTypes) {
    BaseProvider store;
    addField(store, L"n");
    addField(store, L"s", "string");
    addField(store, L"d", "double");
    store.appendObjectById("o");
    bool changed = false;
    // A text into a number field converts; a number into a text field is refused.
    std::wstring digits = L"42";
    Variant::Value text{};
    text.wstr = &digits;
    EXPECT_NE(store.setValue(0, L"n", type::TYPE_WSTR, text, changed), nullptr);
    uint8_t status = 0;
    EXPECT_EQ(getInt(store, 0, L"n", status), 42);
    EXPECT_EQ(store.setValue(0, L"s", type::TYPE_INT32, intValue(5), changed), nullptr);
    EXPECT_NE(store.setValue(0, L"s", type::TYPE_WSTR, text, changed), nullptr);
    std::string id;
    Variant::Value value{};
    ASSERT_NE(store.getValue(0, L"s", id, value, status, nullptr), nullptr);
    ASSERT_NE(value.str, nullptr);
    EXPECT_EQ(*value.str, "42");
    EXPECT_NE(store.setValue(0, L"d", type::TYPE_INT32, intValue(3), changed), nullptr);
    ASSERT_NE(store.getValue(0, L"d", id, value, status, nullptr), nullptr);
    EXPECT_EQ(value.d, 3.0);
    EXPECT_EQ(id, "o");
    // Unknown fields and indexes are refused.
    EXPECT_EQ(store.setValue(1, L"n", type::TYPE_INT32, intValue(1), changed), nullptr);
    EXPECT_EQ(store.setValue(0, L"q", type::TYPE_INT32, intValue(1), changed), nullptr);
    EXPECT_EQ(store.getValue(0, L"q", id, value, status, nullptr), nullptr);
}

TEST(ProviderTest, RemovingAMiddleFieldKeepsTheLaterCells) {
    BaseProvider store;
    fillAbc(store);
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(setInt(store, i, L"x", i, changed));
        ASSERT_TRUE(setInt(store, i, L"y", 10 + i, changed));
        ASSERT_TRUE(setText(store, i, L"t", L"τ" + std::to_wstring(i)));
    }
    ASSERT_TRUE(setInt(store, 1, L"y", 99, changed));
    ASSERT_TRUE(store.removeField(L"x"));
    EXPECT_FALSE(store.removeField(L"x"));
    uint8_t status = 0;
    EXPECT_EQ(getInt(store, 1, L"y", status), 99);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(getInt(store, 2, L"y", status), 12);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(getText(store, 2, L"t"), L"τ2");
    // Set again by name: the old values go.
    addField(store, L"t", "wstring");
    EXPECT_EQ(getText(store, 2, L"t"), L"<none>");
    std::vector<std::wstring> names;
    store.fields(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"y", L"t"}));
    // A null definition removes the field at the column; an empty name is refused.
    EXPECT_TRUE(store.setField(0, nullptr));
    EXPECT_FALSE(store.setField(5, nullptr));
    BFieldDefine unnamed = providerColumn(L"", "int32");
    EXPECT_FALSE(store.setField(0, &unnamed));
    EXPECT_EQ(getText(store, 0, L"t"), L"<none>");
}

TEST(ProviderTest, DuplicateIdsAreRefused) {
    BaseProvider store;
    fillAbc(store);
    EXPECT_FALSE(store.createByIdArray({"x", "y", "x"}));
    EXPECT_EQ(ids(store), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(store.updateObjectId({{"a", "b"}}));
    EXPECT_EQ(ids(store), (std::vector<std::string>{"a", "b", "c"}));
    // A swap leaves every id unique.
    EXPECT_TRUE(store.updateObjectId({{"a", "b"}, {"b", "a"}}));
    EXPECT_EQ(ids(store), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(store.objectIndex("a"), 1);
}

TEST(ProviderTest, UpdateObjectIdRenamesSingleReferenceTexts) {
    kiv::data::Record record("meta");
    kiv::data::Record& ref = record.push("singlereference");
    ref.setValueByName("name", std::wstring(L"parent"));
    ref.setValueByName("meta", std::wstring(L"provider.test.Ref"));
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(L"provider.test.Ref", record, loaded);
    BaseProvider store;
    ASSERT_TRUE(store.setMetaDefine(L"provider.test.Ref"));
    ASSERT_TRUE(store.createByIdArray({"a", "b"}));
    ASSERT_EQ(store.metaDefine().find(L"parent").type(), type::TYPE_STR);
    std::string a = "a";
    Variant::Value value{};
    value.str = &a;
    bool changed = false;
    ASSERT_NE(store.setValue(1, L"parent", type::TYPE_STR, value, changed), nullptr);
    EXPECT_TRUE(store.updateObjectId({{"a", "z"}}));
    EXPECT_EQ(store.objectIndex("z"), 0);
    std::string id;
    uint8_t status = 0;
    ASSERT_NE(store.getValue(1, L"parent", id, value, status, nullptr), nullptr);
    EXPECT_EQ(*value.str, "z");
    EXPECT_FALSE(store.updateObjectId({{"q", "r"}}));
}

TEST(ProviderTest, SetMetaDefineWithAnUnknownIdChangesNothing) {
    BaseProvider store;
    fillAbc(store);
    bool changed = false;
    ASSERT_TRUE(setInt(store, 0, L"x", 5, changed));
    EXPECT_FALSE(store.setMetaDefine(L"provider.none.Nothing"));
    EXPECT_FALSE(store.setMetaDefine(L"provider.none.Nothing"));
    EXPECT_EQ(store.count(), 3);
    uint8_t status = 0;
    EXPECT_EQ(getInt(store, 0, L"x", status), 5);

    kiv::data::Record record("meta");
    kiv::data::Record& field = record.push("field");
    field.setValueByName("name", std::wstring(L"v"));
    field.setValueByName("metameta", std::wstring(L"wstring"));
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(L"provider.test.Known", record, loaded);
    ASSERT_TRUE(store.setMetaDefine(L"provider.test.Known"));
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(store.metaDefine().count(), 1);
    EXPECT_TRUE(store.setMetaDefine(L"provider.test.Known"));
}

TEST(ProviderTest, ClonesCopyValuesAndResetInformation) {
    BaseProvider store;
    fillAbc(store);
    ASSERT_TRUE(setText(store, 1, L"t", L"嗨"));
    ASSERT_TRUE(store.setObjectInformation(1, 7));
    std::unique_ptr<IProvider> all(store.clone(std::string(), true));
    EXPECT_EQ(ids(*all), ids(store));
    EXPECT_EQ(getText(*all, 1, L"t"), L"嗨");
    uint32_t information = 9;
    ASSERT_TRUE(all->getObjectInformation(1, information));
    EXPECT_EQ(information, 0u);
    // The copy owns its own text.
    ASSERT_TRUE(setText(store, 1, L"t", L"x"));
    EXPECT_EQ(getText(*all, 1, L"t"), L"嗨");

    std::unique_ptr<IProvider> one(store.cloneObjects({"b"}));
    EXPECT_EQ(one->count(), 1);
    EXPECT_EQ(one->objectIndex("b"), 0);
    EXPECT_EQ(one->objectIndex("a"), -1);
    std::unique_ptr<IProvider> none(store.clone("q", false));
    EXPECT_EQ(none->count(), 0);
    EXPECT_EQ(none->metaDefine().count(), 3);
}

TEST(ProviderTest, EditStatusAndInformationRefuseBadIndexes) {
    BaseProvider store;
    fillAbc(store);
    uint8_t status = 0;
    EXPECT_FALSE(store.getFieldEditStatus(0, L"x", status));
    EXPECT_TRUE(store.setFieldEditStatus(0, L"x", 4, false));
    EXPECT_TRUE(store.setFieldEditStatus(0, L"x", 1, false));
    ASSERT_TRUE(store.getFieldEditStatus(0, L"x", status));
    EXPECT_EQ(status, 5);
    EXPECT_TRUE(store.setFieldEditStatus(0, L"x", 2, true));
    ASSERT_TRUE(store.getFieldEditStatus(0, L"x", status));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(store.setFieldEditStatus(3, L"x", 1, true));
    EXPECT_FALSE(store.setFieldEditStatus(0, L"q", 1, true));
    EXPECT_FALSE(store.setObjectInformation(-1, 1));
    EXPECT_TRUE(store.setObjectIdAndInformation(2, "k", 3));
    EXPECT_EQ(store.objectIndex("k"), 2);
    EXPECT_EQ(store.objectIndex("c"), -1);
}

TEST(ProviderTest, CopyObjectAndFieldFromAnotherTable) {
    BTable source;
    BaseProvider& from = fillCopySource(source);

    BaseProvider store;
    addField(store, L"x", "double");
    addField(store, L"t", "wstring");
    bool appended = false;
    EXPECT_FALSE(store.copyObjectFrom(source, "q", appended));
    EXPECT_FALSE(store.copyObjectFrom(BTable::nil(), "b", appended));
    ASSERT_TRUE(store.copyObjectFrom(source, "b", appended));
    EXPECT_TRUE(appended);
    std::string id;
    Variant::Value value{};
    uint8_t status = 0;
    ASSERT_NE(store.getValue(0, L"x", id, value, status, nullptr), nullptr);
    EXPECT_EQ(value.d, 11.0);
    EXPECT_EQ(getText(store, 0, L"t"), L"src");
    uint32_t information = 0;
    store.getObjectInformation(0, information);
    EXPECT_EQ(information, 6u);

    ASSERT_TRUE(setText(from, 1, L"t", L"again"));
    appended = false;
    ASSERT_TRUE(store.copyFieldFrom(source, "b", L"t", appended));
    EXPECT_FALSE(appended);
    EXPECT_EQ(getText(store, 0, L"t"), L"again");
    EXPECT_FALSE(store.copyFieldFrom(source, "b", L"q", appended));
}

TEST(ProviderTest, TableCellsHoldDeepCopies) {
    BTable inner;
    ASSERT_TRUE(inner.create(kiv::BTABLE_BASE));
    auto& innerStore = static_cast<BaseProvider&>(*inner.data()->store());
    fillAbc(innerStore);
    BaseProvider store;
    // Record cells own a clone and release it with the object.
    addField(store, L"rec", "record");
    store.appendObjectById("o");
    kiv::data::Record record("r");
    record.setValueByName("k", 1);
    Variant::Value value{};
    value.record = &record;
    bool changed = false;
    ASSERT_NE(store.setValue(0, L"rec", type::TYPE_RECORD, value, changed), nullptr);
    std::string id;
    uint8_t status = 0;
    ASSERT_NE(store.getValue(0, L"rec", id, value, status, nullptr), nullptr);
    EXPECT_NE(value.record, &record);

    BTable copy;
    ASSERT_TRUE(copy.copyFrom(inner));
    EXPECT_FALSE(copy.is(inner));
    EXPECT_EQ(ids(*copy.data()->store()), (std::vector<std::string>{"a", "b", "c"}));
    BTable some;
    ASSERT_TRUE(some.copyFrom(inner, std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(ids(*some.data()->store()), (std::vector<std::string>{"c", "a"}));
    EXPECT_FALSE(BTable::nil().copyFrom(inner));
    EXPECT_TRUE(store.remove(0));
}

TEST(ProviderTest, ColumnsStayAlignedThroughInsertsRemovalsReordersAndClones) {
    ASSERT_TRUE(kivtest::registerValueType(L"providertest_bytes", "bytearray"));
    ASSERT_TRUE(kivtest::registerValueType(L"providertest_table", "table"));
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    // Every kind of cell that owns what it holds, between two plain ones.
    const std::pair<const wchar_t*, const wchar_t*> fields[] = {
        {L"n", L"int32"},   {L"s", L"string"},
        {L"w", L"wstring"}, {L"b", L"providertest_bytes"},
        {L"r", L"record"},  {L"t", L"providertest_table"},
        {L"d", L"double"}};
    for (const auto& [name, type] : fields) {
        ASSERT_TRUE(table.setField(name, type, Variant::nil(), L"")) << type;
    }
    ASSERT_TRUE(table.createByIdArray({"a", "b", "c", "d"}));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(table.setValue(i, L"n", i));
        ASSERT_TRUE(table.setValue(i, L"s", "s" + std::to_string(i)));
        ASSERT_TRUE(table.setValue(i, L"w", L"宽" + std::to_wstring(i)));
        kiv::ByteArray bytes;
        bytes.write(static_cast<int32_t>(100 + i));
        ASSERT_TRUE(table.setValue(i, L"b", bytes));
        kiv::data::Record record("item");
        record.setValueByName("v", i);
        ASSERT_TRUE(table.setValue(i, L"r", record));
        BTable inner;
        ASSERT_TRUE(inner.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(inner.resize(i));
        ASSERT_TRUE(table.setValue(i, L"t", inner));
        ASSERT_TRUE(table.setValue(i, L"d", i / 4.0));
    }
    // A column put in front of the others, an object and a middle column taken out, the rest
    // put in a new order.
    const BFieldDefine front(BTable::nil(), L"z", &kiv::getMetaManager().getMetaMetaDefine("int32"),
                             std::wstring(), true, false);
    ASSERT_TRUE(table.data()->store()->setField(0, &front));
    ASSERT_TRUE(table.remove(1, false));
    ASSERT_TRUE(table.removeField(L"s"));
    ASSERT_TRUE(table.logReorder({2, 0, 1}));
    BTable copy;
    ASSERT_TRUE(copy.copyFrom(table));

    const int expected[] = {3, 0, 2};  // d, a, c
    for (const BTable* held : {&table, &copy}) {
        ASSERT_EQ(held->count(), 3);
        for (int r = 0; r < 3; ++r) {
            const int i = expected[r];
            EXPECT_EQ(held->objectId(r), std::string(1, static_cast<char>('a' + i)));
            int n = -1;
            ASSERT_TRUE(held->getValue(r, L"n", n));
            EXPECT_EQ(n, i);
            std::wstring w;
            ASSERT_TRUE(held->getValue(r, L"w", w));
            EXPECT_EQ(w, L"宽" + std::to_wstring(i));
            kiv::ByteArray bytes;
            ASSERT_TRUE(held->getValue(r, L"b", bytes));
            bytes.setPosition(0);
            int32_t word = 0;
            ASSERT_EQ(bytes.read(&word), 4u);
            EXPECT_EQ(word, 100 + i);
            kiv::data::Record record;
            ASSERT_TRUE(held->getValue(r, L"r", record));
            int v = -1;
            EXPECT_TRUE(record.getValueByName("v", v));
            EXPECT_EQ(v, i);
            BTable inner;
            ASSERT_TRUE(held->getValue(r, L"t", inner));
            EXPECT_EQ(inner.count(), i);
            double d = -1;
            ASSERT_TRUE(held->getValue(r, L"d", d));
            EXPECT_EQ(d, i / 4.0);
            kiv::BField z;
            ASSERT_TRUE(held->getValue(r, L"z", z));
            EXPECT_FALSE(z.isValueValid());
            std::string gone;
            EXPECT_FALSE(held->getValue(r, L"s", gone));
        }
    }
}

// A copy between objects already found leaves the same cell, status and information as the
// copy by id; indexes outside either store and unknown fields are refused with nothing changed.
TEST(ProviderTest, CopyFieldAtMatchesTheCopyById) {
    BTable source;
    BaseProvider& from = fillCopySource(source);
    bool changed = false;
    ASSERT_TRUE(setInt(from, 1, L"x", 12, changed));

    struct Case {
        const char* name;
        int sourceIndex;
        int index;
        std::wstring field;
        bool copied;
    };
    const Case cases[] = {
        {"int into double, replaced status", 1, 0, L"x", true},
        {"text", 1, 0, L"t", true},
        {"a cell never written clears the target", 1, 0, L"y", true},
        {"unknown field", 1, 0, L"q", false},
        {"source index past the end", 3, 0, L"x", false},
        {"negative source index", -1, 0, L"x", false},
        {"index past the end", 1, 1, L"x", false},
    };
    for (const Case& c : cases) {
        // Both targets hold b with old values in every field.
        BaseProvider byId;
        BaseProvider byIndex;
        for (BaseProvider* store : {&byId, &byIndex}) {
            addField(*store, L"x", "double");
            addField(*store, L"y");
            addField(*store, L"t", "wstring");
            ASSERT_TRUE(store->createByIdArray({"b"}));
            ASSERT_TRUE(setInt(*store, 0, L"y", 5, changed));
            ASSERT_TRUE(setText(*store, 0, L"t", L"old"));
        }
        EXPECT_EQ(byIndex.copyFieldAt(from, c.sourceIndex, c.index, c.field), c.copied) << c.name;
        if (c.copied) {
            bool appended = false;
            ASSERT_TRUE(byId.copyFieldFrom(source, "b", c.field, appended)) << c.name;
        }
        for (const wchar_t* field : {L"x", L"y", L"t"}) {
            std::string id;
            Variant::Value one{};
            Variant::Value other{};
            uint8_t oneStatus = 0;
            uint8_t otherStatus = 0;
            byId.getValue(0, field, id, one, oneStatus, nullptr);
            byIndex.getValue(0, field, id, other, otherStatus, nullptr);
            EXPECT_EQ(otherStatus, oneStatus) << c.name;
        }
        EXPECT_EQ(getText(byIndex, 0, L"t"), getText(byId, 0, L"t")) << c.name;
        uint8_t status = 0;
        EXPECT_EQ(getInt(byIndex, 0, L"y", status), getInt(byId, 0, L"y", status)) << c.name;
        std::string id;
        Variant::Value one{};
        Variant::Value other{};
        byId.getValue(0, L"x", id, one, status, nullptr);
        byIndex.getValue(0, L"x", id, other, status, nullptr);
        EXPECT_EQ(other.d, one.d) << c.name;
        uint32_t oneInformation = 0;
        uint32_t otherInformation = 0;
        byId.getObjectInformation(0, oneInformation);
        byIndex.getObjectInformation(0, otherInformation);
        EXPECT_EQ(otherInformation, oneInformation) << c.name;
    }
}
