// The content of a shared table as its store's event handler: logged writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kiv.mvc3/data/sharedtable.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/tablelogforwarder.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::BTable;
using kiv::BTableLog;

const wchar_t* const kLoggedMeta = L"mvc3test.sharedtable.Logged";

// A number "n", a text "s" and a dynamic field "extra" of a number type "lvl" and a point
// type "pt" (parts "extra@x" and "extra@y").
void registerLoggedMeta() {
    static const bool registered = [] {
        // The types of a dynamic field name their value type or meta definition in full.
        kiv::data::Record number("metameta");
        number.setValueByName("name", std::wstring(L"mvc3testlevelmetameta"));
        number.setValueByName("valuetype", std::string("int32"));
        auto valueType = std::make_unique<kiv::BTableMetaMetaDefine>();
        if (!valueType->load(std::wstring(), number) ||
            !kiv::getMetaManager().add(L"mvc3testlevelmetameta", std::move(valueType))) {
            return false;
        }
        mvc3test::registerMeta(L"mvc3test.meta.SharedPoint", {{L"x", L"int32"}, {L"y", L"int32"}});
        kiv::data::Record meta("meta");
        const std::pair<const char*, const wchar_t*> fields[] = {{"n", L"int32"},
                                                                 {"s", L"wstring"}};
        for (const auto& [name, type] : fields) {
            kiv::data::Record& field = meta.push("field");
            field.setValueByName("name", std::string(name));
            field.setValueByName("metameta", std::wstring(type));
        }
        kiv::data::Record& extra = meta.push("dynamicfield");
        extra.setValueByName("name", std::wstring(L"extra"));
        kiv::data::Record& level = extra.push("type");
        level.setValueByName("name", std::wstring(L"lvl"));
        level.setValueByName("metameta", std::wstring(L"mvc3testlevelmetameta"));
        kiv::data::Record& point = extra.push("type");
        point.setValueByName("name", std::wstring(L"pt"));
        point.setValueByName("meta", std::wstring(L"mvc3test.meta.SharedPoint"));
        bool loaded = false;
        return kiv::getMetaManager().createMetaDefine(kLoggedMeta, meta, loaded).isValid();
    }();
    ASSERT_TRUE(registered);
}

// Objects a (n 1, s "一", a level 12) and b (n 2, a point 3,4), written before the log starts.
void fill(BTable& table) {
    registerLoggedMeta();
    ASSERT_TRUE(table.setMetaDefine(kLoggedMeta));
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
    ASSERT_TRUE(table.setValue(0, L"n", 1));
    ASSERT_TRUE(table.setValue(0, L"s", std::wstring(L"一")));
    ASSERT_TRUE(table.setValue(0, L"extra*", "lvl"));
    ASSERT_TRUE(table.setValue(0, L"extra@", 12));
    ASSERT_TRUE(table.setValue(1, L"n", 2));
    ASSERT_TRUE(table.setValue(1, L"extra*", "pt"));
    ASSERT_TRUE(table.setValue(1, L"extra@x", 3));
    ASSERT_TRUE(table.setValue(1, L"extra@y", 4));
}

// Every field written twice but s, the whole dynamic value by its empty part name.
void edit(BTable& table) {
    for (int value : {5, 6}) {
        ASSERT_TRUE(table.setValue(0, L"n", value));
        ASSERT_TRUE(table.setValue(0, L"extra@", 10 + value));
        ASSERT_TRUE(table.setValue(1, L"extra@x", 20 + value));
        ASSERT_TRUE(table.setValue(1, L"extra@y", 30 + value));
        ASSERT_TRUE(table.setValue(1, L"n", 40 + value));
    }
    ASSERT_TRUE(table.setValue(0, L"s", std::wstring(L"二")));
}

std::string formOf(const BTable& table) {
    kiv::ByteArray out;
    EXPECT_TRUE(table.write(out));
    return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getLength());
}

kiv::ByteArray arrayOf(const std::string& bytes) {
    kiv::ByteArray array;
    array.create(reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned>(bytes.size()));
    return array;
}

// The form after a read, as a peer sees the table.
std::string readForm(const BTable& table) {
    BTable copy;
    EXPECT_TRUE(copy.create(kiv::BTABLE_BASE));
    EXPECT_TRUE(copy.read(arrayOf(formOf(table)), false));
    return formOf(copy);
}

using Entry = std::tuple<std::string, int, std::set<std::wstring>>;

std::vector<Entry> entriesOf(const BTableLog& log) {
    std::vector<Entry> out;
    for (BTableLog::iterator it = log.begin(); !it.isEnd(); ++it)
        out.emplace_back(it.id(), it.type(), it.fields());
    return out;
}

int numberOf(const BTable& table, const std::string& id, const std::wstring& field) {
    kiv::BField value;
    EXPECT_TRUE(table.getValue(table.objectIndex(id), field, value)) << id;
    return value.toInt32();
}

// A log told each write by its field's name only.
class ByNameForwarder : public kivtest::TableLogForwarder {
public:
    using TableLogForwarder::TableLogForwarder;
    void logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                           const kiv::FieldHandle&) override {
        logModifyObjectAt(index, id, field);
    }
};

}  // namespace

// The content logs a write with the column its store resolved: each field's old value is backed
// up once, a dynamic field's parts too, whose longer names reach the same column; the change
// set and the undo are those of a log told the names only.
TEST(SharedTableContent, ALoggedWriteBacksUpEachFieldOnceAsByName) {
    kiv::mvc3::DataTableObject content;
    fill(content.table);
    const std::string snapshot = formOf(content.table);
    content.log().init(content.table);
    edit(content.table);

    BTable byName;
    ASSERT_TRUE(byName.create(kiv::BTABLE_BASE));
    BTableLog byNameLog;
    ByNameForwarder forwarder(byNameLog);
    byName.setEventHandler(&forwarder);
    fill(byName);
    byNameLog.init(byName);
    edit(byName);
    byName.setEventHandler(nullptr);
    ASSERT_EQ(formOf(byName), formOf(content.table));

    const std::vector<Entry> expected = {
        {"a", BTableLog::LOG_MODIFIED, {L"extra@", L"n", L"s"}},
        {"b", BTableLog::LOG_MODIFIED, {L"extra@x", L"extra@y", L"n"}}};
    EXPECT_EQ(entriesOf(content.log()), expected);
    EXPECT_EQ(entriesOf(byNameLog), expected);
    EXPECT_TRUE(content.log().isFieldChanged("b", L"extra@y"));
    EXPECT_FALSE(content.log().isFieldChanged("a", L"extra@x"));

    // Saved: the change set is the by-name one and carries the edits to a stored copy.
    kiv::ByteArray changes;
    ASSERT_TRUE(content.log().write(changes));
    kiv::ByteArray byNameChanges;
    ASSERT_TRUE(byNameLog.write(byNameChanges));
    const std::string written(reinterpret_cast<const char*>(changes.getBuffer()),
                              changes.getLength());
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(byNameChanges.getBuffer()),
                                   byNameChanges.getLength()));
    BTable stored;
    ASSERT_TRUE(stored.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(stored.read(arrayOf(snapshot), false));
    BTableLog received;
    received.init(stored);
    ASSERT_TRUE(received.read(arrayOf(written)));
    ASSERT_TRUE(received.applyTo(stored));
    EXPECT_EQ(readForm(stored), readForm(content.table));

    // Undone: the values before the first write of each field come back.
    ASSERT_TRUE(content.log().cancel());
    EXPECT_EQ(numberOf(content.table, "a", L"n"), 1);
    EXPECT_EQ(numberOf(content.table, "b", L"extra@x"), 3);
    EXPECT_EQ(numberOf(content.table, "b", L"n"), 2);
    EXPECT_EQ(formOf(content.table), snapshot);
    EXPECT_TRUE(content.log().isEmpty());
    ASSERT_TRUE(byNameLog.cancel());
    EXPECT_EQ(formOf(byName), snapshot);
}

// The content enters its appends in the log when the log is next used: through seeded random
// appends, removals, deletions and writes, with the log read now and then, the entries, the
// change set and the undo are those of a log told each change as it happens.
TEST(SharedTableContent, AppendsEnteredLaterLeaveTheLogOfOneToldAtOnce) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        kiv::mvc3::DataTableObject content;
        fill(content.table);
        const std::string snapshot = formOf(content.table);
        content.log().init(content.table);
        BTable told;
        ASSERT_TRUE(told.create(kiv::BTABLE_BASE));
        BTableLog toldLog;
        kivtest::TableLogForwarder forwarder(toldLog);
        told.setEventHandler(&forwarder);
        fill(told);
        toldLog.init(told);

        std::srand(seed);
        for (int step = 0; step < 60; ++step) {
            const std::string id = "o" + std::to_string(std::rand() % 8);
            const int row = content.table.objectIndex(id);
            ASSERT_EQ(row, told.objectIndex(id)) << "seed " << seed << " step " << step;
            switch (std::rand() % 5) {
                case 0:
                case 1:
                    ASSERT_EQ(content.table.appendObjectById(id), told.appendObjectById(id));
                    break;
                case 2: {
                    const bool deleted = std::rand() % 2 == 0;
                    if (row >= 0) {
                        ASSERT_EQ(content.table.remove(row, deleted), told.remove(row, deleted));
                    }
                    break;
                }
                case 3:
                    if (row >= 0) {
                        ASSERT_TRUE(content.table.setValue(row, L"n", step));
                        ASSERT_TRUE(told.setValue(row, L"n", step));
                    }
                    break;
                default:
                    EXPECT_EQ(entriesOf(content.log()), entriesOf(toldLog))
                        << "seed " << seed << " step " << step;
            }
        }
        EXPECT_EQ(entriesOf(content.log()), entriesOf(toldLog)) << "seed " << seed;
        kiv::ByteArray changes;
        kiv::ByteArray toldChanges;
        ASSERT_EQ(content.log().write(changes), toldLog.write(toldChanges));
        EXPECT_EQ(
            std::string(reinterpret_cast<const char*>(changes.getBuffer()), changes.getLength()),
            std::string(reinterpret_cast<const char*>(toldChanges.getBuffer()),
                        toldChanges.getLength()))
            << "seed " << seed;
        ASSERT_TRUE(content.log().cancel());
        ASSERT_TRUE(toldLog.cancel());
        EXPECT_EQ(formOf(content.table), snapshot) << "seed " << seed;
        EXPECT_EQ(formOf(told), snapshot) << "seed " << seed;
        told.setEventHandler(nullptr);
    }
}
