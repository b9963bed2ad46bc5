#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"
#include "kivtest/tablelogforwarder.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"
#include "tempdir.h"

using kiv::BTable;
using kiv::BTableLog;
using kiv::ByteArray;

namespace {

using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::bytesOf;
using kivtest::formOf;

using LogForwarder = kivtest::TableLogForwarder;

const wchar_t* const kItemMeta = L"log.test.Item";

// Registered once: a text "name", an int "n", a double "d" and a narrow text "master".
void registerItemMeta() {
    static const bool registered = [] {
        kiv::data::Record record("meta");
        const std::pair<const char*, const wchar_t*> fields[] = {
            {"name", L"wstring"}, {"n", L"int32"}, {"d", L"double"}, {"master", L"string"}};
        for (const auto& [name, type] : fields) {
            kiv::data::Record& field = record.push("field");
            field.setValueByName("name", std::string(name));
            field.setValueByName("metameta", std::wstring(type));
        }
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(kItemMeta, record, loaded);
        return true;
    }();
    (void)registered;
}

// Items a..e: name "名a".., n = 10 * position, master "m" + id; d left unset.
void fillItems(BTable& table, const std::vector<std::string>& ids = {"a", "b", "c", "d", "e"}) {
    registerItemMeta();
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    table.setName(L"物品");
    ASSERT_TRUE(table.setMetaDefine(kItemMeta));
    ASSERT_TRUE(table.createByIdArray(ids));
    for (int i = 0; i < table.count(); ++i) {
        const std::string& id = table.objectId(i);
        ASSERT_TRUE(table.setValue(i, L"name", L"名" + std::wstring(id.begin(), id.end())));
        ASSERT_TRUE(table.setValue(i, L"n", 10 * i));
        ASSERT_TRUE(table.setValue(i, L"master", "m" + id));
    }
    table.setObjectInformation(1, 0x0badf00d);
}

// The form after a read: every cell with a value has status 1, as a peer would see it.
Bytes normalForm(const BTable& table) {
    BTable copy;
    EXPECT_TRUE(copy.read(arrayOf(formOf(table)), false));
    return formOf(copy);
}

// A logged table: every edit goes through the forwarder into the log.
struct LoggedTable {
    BTable table;
    BTableLog log;
    LogForwarder forwarder{log};

    explicit LoggedTable(const std::vector<std::string>& ids = {"a", "b", "c", "d", "e"}) {
        fillItems(table, ids);
        log.init(table);
        table.setEventHandler(&forwarder);
    }
    ~LoggedTable() { table.setEventHandler(nullptr); }
};

using Entry = std::tuple<std::string, int, std::vector<std::wstring>>;

std::vector<Entry> entriesOf(const BTableLog& log) {
    std::vector<Entry> out;
    for (BTableLog::iterator it = log.begin(); !it.isEnd(); ++it) {
        out.emplace_back(it.id(), it.type(),
                         std::vector<std::wstring>(it.fields().begin(), it.fields().end()));
    }
    return out;
}

int numberOf(const BTable& table, const std::string& id) {
    kiv::BField field;
    EXPECT_TRUE(table.getValue(table.objectIndex(id), L"n", field));
    return field.toInt32();
}

// The text of a cell, "???" where it holds none.
template <class Text>
Text textOf(const BTable& table, const std::string& id, const std::wstring& field) {
    Text text;
    if (!table.getValue(table.objectIndex(id), field, text)) return Text(3, '?');
    return text;
}

// Edits of every kind a change set carries, on the items a..e: two fields of a, c's name, b
// deleted, x added with a name and a master, y added without values.
void editForChangeSet(BTable& table) {
    ASSERT_TRUE(table.setValue(0, L"n", 100));
    ASSERT_TRUE(table.setValue(0, L"d", 0.25));
    ASSERT_TRUE(table.setValue(2, L"name", L"第三"));
    ASSERT_TRUE(table.remove(1, true));
    const int x = table.appendObjectById("x");
    ASSERT_TRUE(table.setValue(x, L"name", L"新的"));
    ASSERT_TRUE(table.setValue(x, L"master", "mx"));
    ASSERT_TRUE(table.appendObjectById("y") >= 0);
}

}  // namespace

TEST(TableLogTest, EditsAreRecordedObjectByObject) {
    LoggedTable t;
    BTableLog& log = t.log;
    EXPECT_TRUE(log.isValid());
    EXPECT_FALSE(BTableLog::nil().isValid());
    EXPECT_EQ(log.metaName(), kItemMeta);
    EXPECT_TRUE(log.sourceTable().is(t.table));
    EXPECT_TRUE(log.isEmpty());

    ASSERT_TRUE(t.table.setValue(0, L"n", 1));
    ASSERT_TRUE(t.table.setValue(0, L"n", 2));
    ASSERT_TRUE(t.table.setValue(0, L"name", L"改"));
    const int x = t.table.appendObjectById("x");
    ASSERT_TRUE(t.table.setValue(x, L"n", 7));
    ASSERT_TRUE(t.table.appendObjectById("y") >= 0);
    ASSERT_TRUE(t.table.remove(t.table.objectIndex("y"), false));
    ASSERT_TRUE(t.table.remove(1, false));
    ASSERT_TRUE(t.table.remove(1, true));
    // The second change of a field, a change of a new object: nothing more to keep.
    EXPECT_EQ(t.forwarder.results,
              (std::vector<bool>{true, false, true, true, false, true, true, true, true}));
    EXPECT_EQ(entriesOf(log), (std::vector<Entry>{{"a", BTableLog::LOG_MODIFIED, {L"n", L"name"}},
                                                  {"b", BTableLog::LOG_REMOVED, {}},
                                                  {"c", BTableLog::LOG_DELETED, {}},
                                                  {"x", BTableLog::LOG_NEW, {}}}));
    EXPECT_TRUE(log.isFieldChanged("a", L"n"));
    EXPECT_FALSE(log.isFieldChanged("a", L"d"));
    EXPECT_FALSE(log.isFieldChanged("x", L"n"));
    EXPECT_FALSE(log.isFieldChanged("b", L"n"));
    // The log table keeps the old values.
    EXPECT_EQ(numberOf(log.logTable(), "a"), 0);
    EXPECT_EQ(numberOf(log.logTable(), "c"), 20);
    EXPECT_EQ(log.logTable().count(), 3);
    EXPECT_FALSE(log.isEmpty());

    EXPECT_TRUE(log.requestRemoveObject("c"));
    EXPECT_FALSE(log.requestRemoveObject("c"));
    EXPECT_EQ(log.logTable().objectIndex("c"), -1);
    t.table.clear();
    EXPECT_EQ(log.count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

// A log cleared after a save, over more objects than one block of entries holds, records the
// next edits alone: none of the fields or kinds of the entries before shows through.
TEST(TableLogTest, EditsAfterAClearAreRecordedAlone) {
    std::vector<std::string> ids;
    for (int i = 0; i < 3000; ++i) ids.push_back("o" + std::to_string(i));
    LoggedTable t(ids);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(t.table.setValue(i, L"n", -i));
        ASSERT_TRUE(t.table.setValue(i, L"name", L"改"));
    }
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(t.table.remove(t.table.count() - 1, true));
    ASSERT_EQ(t.log.count(), 3000);
    t.log.clear();
    // Another field first, so that the field numbers differ from those before.
    std::vector<Entry> expected;
    for (int i = 1998; i >= 0; i -= 2) {
        const std::string& id = t.table.objectId(i);
        ASSERT_TRUE(t.table.setValue(i, L"master", "新" + id));
        expected.emplace_back(id, BTableLog::LOG_MODIFIED, std::vector<std::wstring>{L"master"});
    }
    std::vector<Entry> recorded = entriesOf(t.log);
    std::sort(recorded.begin(), recorded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorded, expected);
    EXPECT_FALSE(t.log.isFieldChanged("o0", L"n"));
    EXPECT_FALSE(t.log.isFieldChanged("o1", L"name"));
    // The log table keeps the second round's old values alone: the fields the first round
    // kept (the original n and name) are gone.
    const BTable& kept = t.log.logTable();
    EXPECT_EQ(kept.count(), 1000);
    for (int i = 1998; i >= 0; i -= 2) {
        const std::string& id = t.table.objectId(i);
        EXPECT_EQ(textOf<std::string>(kept, id, L"master"), "m" + id) << id;
        EXPECT_EQ(numberOf(kept, id), 0) << id;
        EXPECT_EQ(textOf<std::wstring>(kept, id, L"name"), L"") << id;
    }
    EXPECT_EQ(kept.objectIndex("o2999"), -1);
    EXPECT_EQ(kept.objectIndex("o1"), -1);
}

TEST(TableLogTest, CancelRestoresTheSnapshot) {
    LoggedTable t;
    const Bytes snapshot = formOf(t.table);
    BTable& table = t.table;
    // Removals at several positions, in an order that shifts the later ones.
    ASSERT_TRUE(table.remove(table.objectIndex("d"), false));
    ASSERT_TRUE(table.setValue(table.objectIndex("b"), L"n", 99));
    ASSERT_TRUE(table.setValue(table.objectIndex("b"), L"d", 1.5));
    ASSERT_TRUE(table.remove(table.objectIndex("b"), false));
    ASSERT_TRUE(table.setValue(table.objectIndex("e"), L"name", L"新"));
    ASSERT_TRUE(table.setValue(table.objectIndex("c"), L"d", -2.0));
    ASSERT_TRUE(table.remove(table.objectIndex("a"), true));
    ASSERT_TRUE(table.append() >= 0);
    ASSERT_TRUE(table.setValue(table.count() - 1, L"n", 5));
    ASSERT_TRUE(table.resize(table.count() + 2));
    ASSERT_TRUE(table.remove(table.objectIndex("e"), false));
    ASSERT_NE(formOf(table), snapshot);

    ASSERT_TRUE(t.log.cancel());
    EXPECT_EQ(formOf(table), snapshot);
    EXPECT_TRUE(t.log.isEmpty());
    // A second cancel has nothing left to undo.
    ASSERT_TRUE(t.log.cancel());
    EXPECT_EQ(formOf(table), snapshot);
}

// Batches whose cancel lost or misplaced objects: the table comes back exactly as it was.
TEST(TableLogTest, CancelRestoresTheSnapshotAfterEveryKindOfBatch) {
    struct Case {
        const char* name;
        void (*edit)(BTable&);
    };
    const Case cases[] = {
        {"resize drops three", [](BTable& t) { ASSERT_TRUE(t.resize(2)); }},
        {"resize drops all", [](BTable& t) { ASSERT_TRUE(t.resize(0)); }},
        {"resize drops two after a removal",
         [](BTable& t) {
             ASSERT_TRUE(t.remove(t.objectIndex("a"), false));
             ASSERT_TRUE(t.resize(2));
         }},
        {"append of an id present",
         [](BTable& t) {
             ASSERT_EQ(t.appendObjectById("c"), 2);
             ASSERT_TRUE(t.setValue(2, L"n", 99));
         }},
        {"removed and appended again by id",
         [](BTable& t) {
             ASSERT_TRUE(t.remove(t.objectIndex("b"), false));
             ASSERT_GE(t.appendObjectById("b"), 0);
             ASSERT_TRUE(t.setValue(t.objectIndex("b"), L"n", 7));
         }},
        {"deleted, appended again, deleted again",
         [](BTable& t) {
             ASSERT_TRUE(t.remove(t.objectIndex("d"), true));
             ASSERT_GE(t.appendObjectById("d"), 0);
             ASSERT_TRUE(t.remove(t.objectIndex("d"), true));
         }},
        {"append with an empty id", [](BTable& t) { ASSERT_GE(t.appendObjectById(""), 0); }},
    };
    for (const Case& c : cases) {
        LoggedTable t;
        const Bytes snapshot = formOf(t.table);
        c.edit(t.table);
        ASSERT_TRUE(t.log.cancel()) << c.name;
        EXPECT_EQ(formOf(t.table), snapshot) << c.name;
        EXPECT_TRUE(t.log.isEmpty()) << c.name;
    }
}

TEST(TableLogTest, AppendsAreLoggedUnderTheIdTheObjectGot) {
    LoggedTable t;
    ASSERT_EQ(t.table.appendObjectById("a"), 0);
    EXPECT_TRUE(t.log.isEmpty());
    const int index = t.table.appendObjectById("");
    ASSERT_GE(index, 0);
    const std::string& id = t.table.objectId(index);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(entriesOf(t.log), (std::vector<Entry>{{id, BTableLog::LOG_NEW, {}}}));
}

TEST(TableLogTest, CancelAfterRandomEditsRestoresTheSnapshot) {
    std::vector<std::string> ids;
    for (int i = 0; i < 30; ++i) ids.push_back("r" + std::to_string(100 + i));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        LoggedTable t(ids);
        BTable& table = t.table;
        const Bytes snapshot = formOf(table);
        std::mt19937 random(seed);
        for (int step = 0; step < 40 && table.count() > 0; ++step) {
            const int index = static_cast<int>(random() % static_cast<unsigned>(table.count()));
            switch (random() % 7) {
                case 0:
                    ASSERT_TRUE(table.remove(index, false));
                    break;
                case 5:
                    ASSERT_TRUE(table.resize(index));
                    break;
                case 6:
                    // An id of the snapshot: present, or removed earlier in the batch.
                    ASSERT_GE(table.appendObjectById(ids[random() % ids.size()]), 0);
                    break;
                case 1:
                    ASSERT_TRUE(table.remove(index, true));
                    break;
                case 2:
                    ASSERT_GE(table.append(), 0);
                    break;
                default:
                    ASSERT_TRUE(table.setValue(index, L"n", static_cast<int>(random() % 1000)));
                    break;
            }
        }
        ASSERT_TRUE(t.log.cancel());
        EXPECT_EQ(formOf(table), snapshot) << "seed " << seed;
    }
}

TEST(TableLogTest, FailedBackupIsReportedAndRecordsNothing) {
    BTableLog log(L"items", L"");
    BTable& source = log.sourceTable();
    const auto addField = [](BTable& table, const wchar_t* name, const char* type) {
        kiv::BFieldDefine define(BTable::nil(), name,
                                 &kiv::getMetaManager().getMetaMetaDefine(std::string(type)),
                                 std::wstring(), true, false);
        kiv::IProvider& store = *table.data()->store();
        return store.setField(store.metaDefine().count(), &define);
    };
    // The log table cannot take the source's int: every whole-object backup fails.
    ASSERT_TRUE(addField(source, L"n", "int32"));
    ASSERT_TRUE(addField(source, L"t", "wstring"));
    ASSERT_TRUE(addField(log.logTable(), L"n", "record"));
    ASSERT_TRUE(addField(log.logTable(), L"t", "wstring"));
    ASSERT_TRUE(source.createByIdArray({"a", "b"}));
    ASSERT_TRUE(source.setValue(0, L"n", 1));
    ASSERT_TRUE(source.setValue(1, L"n", 2));

    EXPECT_FALSE(log.onRemoveObject("a"));
    EXPECT_FALSE(log.onDeleteObject("zz"));
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(log.logTable().count(), 0);
    // An object with a change already logged: the failure is still reported, the entry stays.
    ASSERT_TRUE(log.onModifyObject("b", L"t"));
    EXPECT_FALSE(log.onRemoveObject("b"));
    EXPECT_EQ(entriesOf(log), (std::vector<Entry>{{"b", BTableLog::LOG_MODIFIED, {L"t"}}}));
    EXPECT_FALSE(log.onModifyObject("b", L"n"));
    // Without a log table nothing can be recorded at all.
    BTableLog empty;
    EXPECT_FALSE(empty.onNewObject("a"));
    EXPECT_FALSE(empty.onRemoveObject("a"));
    EXPECT_EQ(empty.requestLoadObject("a"), -1);
    EXPECT_FALSE(empty.cancel());
    EXPECT_FALSE(empty.load());
    ByteArray bytes;
    EXPECT_FALSE(empty.write(bytes));
    EXPECT_EQ(bytes.getLength(), 0u);
}

TEST(TableLogTest, ChangeSetFormIsPinned) {
    // A table whose fields were set one by one: the log table takes them over.
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    table.setName(L"t");
    for (const auto& [name, type] : {std::pair<const wchar_t*, const char*>{L"n", "int32"},
                                     std::pair<const wchar_t*, const char*>{L"s", "wstring"}}) {
        kiv::BFieldDefine define(BTable::nil(), name,
                                 &kiv::getMetaManager().getMetaMetaDefine(std::string(type)),
                                 std::wstring(), true, false);
        kiv::IProvider& store = *table.data()->store();
        ASSERT_TRUE(store.setField(store.metaDefine().count(), &define));
    }
    ASSERT_TRUE(table.createByIdArray({"a", "b", "r"}));
    BTableLog log;
    log.init(table);
    LogForwarder forwarder(log);
    table.setEventHandler(&forwarder);
    ASSERT_TRUE(table.setValue(0, L"n", 5));
    ASSERT_TRUE(table.remove(1, true));
    ASSERT_TRUE(table.remove(1, false));
    ASSERT_EQ(table.appendObjectById("c"), 1);
    ASSERT_TRUE(table.setValue(1, L"s", L"é"));
    table.setEventHandler(nullptr);

    ByteArray out;
    ASSERT_TRUE(log.write(out));
    const Bytes expected = {
        0x0B, 0xC9, 0x33, 0x01,  // magic 20171019
        0x03, 0x00, 0x00, 0x00,  // three entries: the removed one is not written
        0x02, 0x00, 0x00, 0x00, 'a',  0x00, 0x04, 0x00, 0x00, 0x00,  // a modified
        0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'n',  0x00,  // its field "n"
        0x02, 0x00, 0x00, 0x00, 'b',  0x00, 0x03, 0x00, 0x00, 0x00,  // b deleted
        0x02, 0x00, 0x00, 0x00, 'c',  0x00, 0x01, 0x00, 0x00, 0x00,  // c new
        0x68, 0xA0, 0x33, 0x01,                                      // table format
        0x02, 0x00, 0x00, 0x00, 't',  0x00,                          // name
        0x01, 0x00, 0x00, 0x00, 0x00,                                // no attributes
        0x01, 0x00, 0x00, 0x00, 0x00,                                // no meta id
        0x02, 0x00, 0x00, 0x00,                                      // objects a and c
        0x02, 0x00, 0x00, 0x00, 'a',  0x00, 0x00, 0x00, 0x00, 0x00,  //
        0x02, 0x00, 0x00, 0x00, 'c',  0x00, 0x00, 0x00, 0x00, 0x00,  //
        0x02, 0x00, 0x00, 0x00,                                      // two fields
        0x02, 0x00, 0x00, 0x00, 'n',  0x00,                          // n: a's new value
        0x01, 0x05, 0x05, 0x00, 0x00, 0x00, 0x00,                    // c holds none
        0x02, 0x00, 0x00, 0x00, 's',  0x00,                          // s: only c's
        0x00, 0x01, 0x0C, 0x03, 0x00, 0x00, 0x00, 0xC3, 0xA9, 0x00,  //
    };
    EXPECT_EQ(bytesOf(out), expected);

    // Read back: the same entries and the changes in the log table.
    BTableLog reader;
    reader.init(table);
    ASSERT_TRUE(reader.read(arrayOf(expected)));
    EXPECT_EQ(entriesOf(reader), (std::vector<Entry>{{"a", BTableLog::LOG_MODIFIED, {L"n"}},
                                                     {"b", BTableLog::LOG_DELETED, {}},
                                                     {"c", BTableLog::LOG_NEW, {}}}));
    EXPECT_EQ(reader.logTable().count(), 2);
    ByteArray again;
    ASSERT_TRUE(reader.logTable().write(again));
    EXPECT_EQ(bytesOf(again), Bytes(expected.begin() + 48, expected.end()));
}

TEST(TableLogTest, BadChangeSetsLeaveAnEmptyLog) {
    LoggedTable t;
    ASSERT_TRUE(t.table.setValue(2, L"name", L"变"));
    ASSERT_TRUE(t.table.remove(3, true));
    ASSERT_TRUE(t.table.appendObjectById("z") >= 0);
    ByteArray out;
    ASSERT_TRUE(t.log.write(out));
    const Bytes good = bytesOf(out);

    BTable other;
    fillItems(other);
    BTableLog reader;
    reader.init(other);
    for (size_t length = 0; length < good.size(); ++length) {
        ASSERT_TRUE(reader.requestLoadObject("q") >= 0);
        EXPECT_FALSE(reader.read(arrayOf(Bytes(good.begin(), good.begin() + length)))) << length;
        EXPECT_TRUE(reader.isEmpty()) << length;
    }
    Bytes wrongMagic = good;
    wrongMagic[0] ^= 1;
    EXPECT_FALSE(reader.read(arrayOf(wrongMagic)));
    EXPECT_TRUE(reader.isEmpty());
    // A huge announced count with nothing behind it.
    Bytes huge = {0x0B, 0xC9, 0x33, 0x01, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(reader.read(arrayOf(huge)));
    ASSERT_TRUE(reader.read(arrayOf(good)));
    EXPECT_EQ(reader.count(), 3);
}

TEST(TableLogTest, ChangeSetCarriesEditsToAnotherTable) {
    LoggedTable a;
    BTable b;
    ASSERT_TRUE(b.read(arrayOf(formOf(a.table)), false));
    ASSERT_EQ(normalForm(b), normalForm(a.table));

    editForChangeSet(a.table);

    kiv::data::Record info("info");
    ASSERT_TRUE(a.log.getLogInfo(L"master", info));
    ASSERT_EQ(static_cast<int>(info.count()), 5);
    std::string masters;
    for (int i = 0; i < static_cast<int>(info.count()); ++i) {
        std::string id;
        std::string master = "-";
        int type = 0;
        info.at(static_cast<unsigned>(i)).getValueByName("id", id);
        info.at(static_cast<unsigned>(i)).getValueByName("type", type);
        info.at(static_cast<unsigned>(i)).getValueByName("masterid", master);
        masters += id + ":" + std::to_string(type) + ":" + master + " ";
    }
    EXPECT_EQ(masters, "a:4:ma b:3:mb c:4:mc x:1:mx y:1: ");

    kivtest::TempDir dir;
    const std::string path = dir.file("changes.bin");
    {
        ByteArray out;
        ASSERT_TRUE(a.log.write(out));
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(out.getBuffer()), out.getLength());
    }
    std::ifstream file(path, std::ios::binary);
    const Bytes read((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // The receiving side: changed fields into its table, new objects through load.
    BTableLog receiver;
    receiver.init(b);
    ASSERT_TRUE(receiver.read(arrayOf(read)));
    std::vector<Entry> entries = entriesOf(receiver);
    for (const auto& [id, type, fields] : entries) {
        if (type == BTableLog::LOG_NEW) {
            EXPECT_GE(receiver.requestLoadObject(id), 0);
        } else if (type == BTableLog::LOG_MODIFIED) {
            for (const std::wstring& field : fields) {
                EXPECT_TRUE(b.logCopyFieldFrom(receiver.logTable(), id, field));
            }
        } else if (type == BTableLog::LOG_DELETED) {
            EXPECT_TRUE(b.logRemove(b.objectIndex(id)));
        }
    }
    ASSERT_TRUE(receiver.load());
    EXPECT_TRUE(receiver.isEmpty());
    EXPECT_EQ(normalForm(b), normalForm(a.table));
}

// A store of saved tables replays a change set on its copy: changed fields, deletions and new
// objects, also when the changed objects do not stand in the entries' order (an older writer).
TEST(TableLogTest, AChangeSetReplaysOnAStoredCopy) {
    for (const bool reordered : {false, true}) {
        LoggedTable a;
        BTable stored;
        ASSERT_TRUE(stored.read(arrayOf(formOf(a.table)), false));
        editForChangeSet(a.table);
        ByteArray out;
        ASSERT_TRUE(a.log.write(out));

        BTableLog received;
        received.init(stored);
        ASSERT_TRUE(received.read(arrayOf(bytesOf(out))));
        if (reordered) {
            BTable& changes = received.logTable();
            std::vector<int> order;
            for (int i = changes.count() - 1; i >= 0; --i) order.push_back(i);
            ASSERT_TRUE(changes.logReorder(order));
            ASSERT_EQ(changes.objectId(0), "y");
        }
        ASSERT_TRUE(received.applyTo(stored));
        EXPECT_EQ(normalForm(stored), normalForm(a.table)) << reordered;
    }
}

TEST(TableLogTest, LoadRenameAndInformation) {
    LoggedTable t({"a", "b"});
    BTableLog& log = t.log;
    kiv::data::Record info("info");
    info.push("old");
    ASSERT_TRUE(log.getLogInfo(L"master", info));
    EXPECT_EQ(static_cast<int>(info.count()), 0);

    ASSERT_EQ(log.requestLoadObject("p"), 0);
    ASSERT_EQ(log.requestLoadObject("p"), 0);
    ASSERT_TRUE(log.logTable().setValue(0, L"n", 42));
    ASSERT_TRUE(t.table.setValue(0, L"n", 1));
    ASSERT_TRUE(t.table.remove(1, false));
    ASSERT_TRUE(t.table.appendObjectById("n1") >= 0);
    ASSERT_TRUE(log.getLogInfo(L"", info));
    ASSERT_EQ(static_cast<int>(info.count()), 4);
    std::string master;
    EXPECT_FALSE(info.at(0u).getValueByName("masterid", master));

    // Removed entries keep their ids; the others and the log table's objects take the new ones.
    EXPECT_TRUE(log.updateObjectId({{"a", "A"}, {"b", "B"}, {"n1", "N1"}, {"p", "P"}}));
    EXPECT_EQ(entriesOf(log), (std::vector<Entry>{{"A", BTableLog::LOG_MODIFIED, {L"n"}},
                                                  {"N1", BTableLog::LOG_NEW, {}},
                                                  {"P", BTableLog::LOG_LOADED, {}},
                                                  {"b", BTableLog::LOG_REMOVED, {}}}));
    EXPECT_GE(log.logTable().objectIndex("A"), 0);
    EXPECT_GE(log.logTable().objectIndex("P"), 0);
    EXPECT_GE(log.logTable().objectIndex("b"), 0);
    EXPECT_FALSE(log.updateObjectId({{"zz", "y"}}));
    EXPECT_FALSE(BTableLog::nil().updateObjectId({{"A", "a"}}));

    // Only loaded objects reach the source table; the log is empty afterwards.
    ASSERT_TRUE(log.load());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(t.table.count(), 3);
    EXPECT_EQ(numberOf(t.table, "P"), 42);
    EXPECT_EQ(t.table.objectIndex("b"), -1);
}

TEST(TableLogTest, WriteOfLoadedOrNoEntriesWritesTheLogTable) {
    LoggedTable t({"a"});
    ByteArray empty;
    ASSERT_TRUE(t.log.write(empty));
    Bytes expected = {0x0B, 0xC9, 0x33, 0x01, 0x00, 0x00, 0x00, 0x00};
    const Bytes logForm = formOf(t.log.logTable());
    expected.insert(expected.end(), logForm.begin(), logForm.end());
    EXPECT_EQ(bytesOf(empty), expected);

    ASSERT_EQ(t.log.requestLoadObject("q"), 0);
    ASSERT_TRUE(t.log.logTable().setValue(0, L"n", 3));
    ByteArray loaded;
    ASSERT_TRUE(t.log.write(loaded));
    const Bytes body = formOf(t.log.logTable());
    const Bytes written = bytesOf(loaded);
    ASSERT_GT(written.size(), body.size());
    EXPECT_EQ(Bytes(written.end() - static_cast<long>(body.size()), written.end()), body);
}

// Each edit backs up the object it names, however the rows of the source and of the log table
// moved since the object's last edit.
TEST(TableLogTest, EditsAfterRowsMovedBackUpTheObjectTheyName) {
    LoggedTable t;
    BTable& table = t.table;
    const Bytes snapshot = formOf(table);
    for (const char* id : {"b", "c", "d", "e"}) {
        ASSERT_TRUE(table.setValue(table.objectIndex(id), L"n", 100));
    }
    // The objects after a move up in the source, and after b the log rows do.
    ASSERT_TRUE(table.remove(table.objectIndex("a"), false));
    ASSERT_TRUE(t.log.requestRemoveObject("b"));
    ASSERT_TRUE(table.setValue(table.objectIndex("c"), L"name", L"丙"));
    ASSERT_TRUE(table.setValue(table.objectIndex("d"), L"d", 4.5));
    ASSERT_TRUE(table.setValue(table.objectIndex("e"), L"master", "新"));
    ASSERT_TRUE(table.setValue(table.objectIndex("b"), L"name", L"乙"));

    // The old values sit in the rows of the objects they belong to.
    const BTable& backups = t.log.logTable();
    EXPECT_EQ(numberOf(backups, "c"), 20);
    EXPECT_EQ(numberOf(backups, "d"), 30);
    EXPECT_EQ(numberOf(backups, "e"), 40);
    EXPECT_EQ(textOf<std::wstring>(backups, "c", L"name"), L"名c");
    EXPECT_EQ(textOf<std::string>(backups, "e", L"master"), "me");
    // b's record went with its request: its new edit keeps the value it had then.
    EXPECT_EQ(textOf<std::wstring>(backups, "b", L"name"), L"名b");
    EXPECT_EQ(entriesOf(t.log),
              (std::vector<Entry>{{"a", BTableLog::LOG_REMOVED, {}},
                                  {"b", BTableLog::LOG_MODIFIED, {L"name"}},
                                  {"c", BTableLog::LOG_MODIFIED, {L"n", L"name"}},
                                  {"d", BTableLog::LOG_MODIFIED, {L"d", L"n"}},
                                  {"e", BTableLog::LOG_MODIFIED, {L"master", L"n"}}}));

    // Only b's first change stays.
    ASSERT_TRUE(t.log.cancel());
    BTable expected;
    ASSERT_TRUE(expected.read(arrayOf(snapshot), false));
    ASSERT_TRUE(expected.setValue(expected.objectIndex("b"), L"n", 100));
    EXPECT_EQ(normalForm(table), normalForm(expected));
}

// A table of 70 fields, edited from the last name to the first: past the names a small set
// holds, the second change of each is refused, a cancel undoes all and the change set lists
// the fields in name order.
TEST(TableLogTest, ManyFieldsAreRecordedOnceAndWrittenInNameOrder) {
    constexpr int kFields = 70;
    std::vector<std::wstring> names;
    for (int f = 0; f < kFields; ++f)
        names.push_back(f < 10 ? L"f0" + std::to_wstring(f) : L"f" + std::to_wstring(f));
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    kiv::IProvider& store = *table.data()->store();
    for (const std::wstring& name : names) {
        kiv::BFieldDefine define(BTable::nil(), name,
                                 &kiv::getMetaManager().getMetaMetaDefine(std::string("int32")),
                                 std::wstring(), true, false);
        ASSERT_TRUE(store.setField(store.metaDefine().count(), &define));
    }
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
    for (int f = 0; f < kFields; ++f) ASSERT_TRUE(table.setValue(0, names[f], f));
    const Bytes snapshot = formOf(table);

    BTableLog log;
    log.init(table);
    LogForwarder forwarder(log);
    table.setEventHandler(&forwarder);
    for (int f = kFields - 1; f >= 0; --f) ASSERT_TRUE(table.setValue(0, names[f], -f));
    for (int f = kFields - 1; f >= 0; f -= 7) ASSERT_TRUE(table.setValue(0, names[f], 1000));
    table.setEventHandler(nullptr);

    std::vector<bool> expected(kFields, true);
    expected.resize(kFields + (kFields + 6) / 7, false);
    EXPECT_EQ(forwarder.results, expected);
    EXPECT_EQ(entriesOf(log), (std::vector<Entry>{{"a", BTableLog::LOG_MODIFIED, names}}));
    for (const std::wstring& name : names)
        EXPECT_TRUE(log.isFieldChanged("a", name)) << name.c_str();
    EXPECT_FALSE(log.isFieldChanged("b", names[0]));
    EXPECT_FALSE(log.isFieldChanged("a", L"f70"));

    ByteArray out;
    ASSERT_TRUE(log.write(out));
    ByteArray head;
    head.write(BTableLog::kMagic);
    head.write(int32_t{1});
    head.writeString(std::string("a"));
    head.write(int32_t{BTableLog::LOG_MODIFIED});
    head.write(int32_t{kFields});
    for (const std::wstring& name : names) head.writeString(name);
    const Bytes written = bytesOf(out);
    const Bytes fieldList = bytesOf(head);
    ASSERT_GT(written.size(), fieldList.size());
    EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<long>(fieldList.size())),
              fieldList);
    BTableLog reader;
    reader.init(table);
    ASSERT_TRUE(reader.read(arrayOf(written)));
    EXPECT_EQ(entriesOf(reader), entriesOf(log));
    EXPECT_TRUE(reader.isFieldChanged("a", names[kFields - 1]));

    ASSERT_TRUE(log.cancel());
    EXPECT_EQ(formOf(table), snapshot);
}

// The row a handler passes with an edit only spares a search: a wrong one backs up the object
// the id names all the same.
TEST(TableLogTest, ARowPassedWithAnEditIsCheckedAgainstTheId) {
    LoggedTable t;
    BTableLog& log = t.log;
    ASSERT_TRUE(log.onModifyObject("c", L"n", 0));
    ASSERT_TRUE(log.onModifyObject("c", L"name", 99));
    ASSERT_TRUE(log.onModifyObject("c", L"master", 2));
    ASSERT_TRUE(log.onModifyObject("e", L"n", -3));
    EXPECT_FALSE(log.onModifyObject("zz", L"n", 1));
    EXPECT_FALSE(log.onModifyObject("c", L"n", 2));

    const BTable& backups = log.logTable();
    EXPECT_EQ(backups.count(), 2);
    EXPECT_EQ(numberOf(backups, "c"), 20);
    EXPECT_EQ(numberOf(backups, "e"), 40);
    EXPECT_EQ(textOf<std::wstring>(backups, "c", L"name"), L"名c");
    EXPECT_EQ(textOf<std::string>(backups, "c", L"master"), "mc");
    EXPECT_EQ(entriesOf(log),
              (std::vector<Entry>{{"c", BTableLog::LOG_MODIFIED, {L"master", L"n", L"name"}},
                                  {"e", BTableLog::LOG_MODIFIED, {L"n"}}}));
}

// A handler that drops a field of the table when told of the first edit, while the write is
// under way.
class FieldDroppingForwarder : public LogForwarder {
public:
    FieldDroppingForwarder(BTableLog& log, BTable& table, std::wstring field)
        : LogForwarder(log), m_table(table), m_field(std::move(field)) {}
    void logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                           const kiv::FieldHandle& column) override {
        LogForwarder::logModifyColumnAt(index, id, field, column);
        if (!m_dropped) m_dropped = m_table.removeField(m_field);
    }

private:
    BTable& m_table;
    std::wstring m_field;
    bool m_dropped = false;
};

// The parts of a dynamic field share its cell: the first write of any of them backs up the
// whole old value, which later parts leave as it is, so a cancel brings the value back.
TEST(TableLogTest, ThePartsOfADynamicFieldAreBackedUpOnce) {
    ASSERT_TRUE(kivtest::registerValueType(L"logtestmetameta", "int32"));
    ASSERT_TRUE(
        kivtest::registerFields(L"logtest.meta.Point", {{L"x", L"int32"}, {L"y", L"int32"}}));
    kiv::data::Record meta("meta");
    kiv::data::Record& plain = meta.push("field");
    plain.setValueByName("name", std::wstring(L"n"));
    plain.setValueByName("metameta", std::wstring(L"int32"));
    kiv::data::Record& extra = meta.push("dynamicfield");
    extra.setValueByName("name", std::wstring(L"extra"));
    kiv::data::Record& level = extra.push("type");
    level.setValueByName("name", std::wstring(L"lvl"));
    level.setValueByName("metameta", std::wstring(L"logtestmetameta"));
    kiv::data::Record& point = extra.push("type");
    point.setValueByName("name", std::wstring(L"pt"));
    point.setValueByName("meta", std::wstring(L"logtest.meta.Point"));
    bool loaded = false;
    ASSERT_TRUE(kiv::getMetaManager().createMetaDefine(L"logtest.Dyn", meta, loaded).isValid());

    struct Write {
        const wchar_t* field;  // nullptr: object b is removed, or deleted for value 1
        int value;             // the type's name for "extra*": 0 "lvl", 1 "pt"
    };
    const std::vector<std::vector<Write>> cases = {
        {{L"extra@x", 30}, {L"extra@y", 40}},
        {{L"extra@y", 40}, {L"n", 7}, {L"extra@x", 30}, {L"extra@x", 31}},
        {{L"extra@x", 30}, {L"extra*", 0}, {L"extra@", 9}},
        {{L"extra*", 0}, {L"extra@", 9}, {L"extra*", 1}, {L"extra@y", 40}},
        // The removal backs up the other columns only: the cell's backup stays.
        {{L"extra@x", 30}, {nullptr, 0}},
        {{L"extra@x", 30}, {L"n", 7}, {nullptr, 1}},
        {{L"extra*", 0}, {L"extra@", 9}, {nullptr, 1}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        for (const bool byColumn : {true, false}) {
            BTable table;
            ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
            ASSERT_TRUE(table.setMetaDefine(L"logtest.Dyn"));
            ASSERT_TRUE(table.createByIdArray({"a", "b"}));
            ASSERT_TRUE(table.setValue(1, L"n", 2));
            ASSERT_TRUE(table.setValue(1, L"extra*", "pt"));
            ASSERT_TRUE(table.setValue(1, L"extra@x", 3));
            ASSERT_TRUE(table.setValue(1, L"extra@y", 4));
            const Bytes snapshot = formOf(table);

            BTableLog log;
            log.init(table);
            LogForwarder forwarder(log);
            kivtest::TableLogForwarder* told = &forwarder;
            struct ByName : LogForwarder {
                using LogForwarder::LogForwarder;
                void logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                                       const kiv::FieldHandle&) override {
                    logModifyObjectAt(index, id, field);
                }
            } byName(log);
            if (!byColumn) told = &byName;
            table.setEventHandler(told);
            for (const Write& write : cases[c]) {
                if (write.field == nullptr) {
                    ASSERT_TRUE(table.remove(1, write.value == 1)) << c;
                    continue;
                }
                const std::wstring field = write.field;
                if (field == L"extra*") {
                    ASSERT_TRUE(table.setValue(1, field, write.value == 0 ? "lvl" : "pt")) << c;
                } else {
                    ASSERT_TRUE(table.setValue(1, field, write.value)) << c;
                }
                EXPECT_TRUE(log.isFieldChanged("b", field)) << c;
            }
            table.setEventHandler(nullptr);
            ASSERT_TRUE(log.cancel()) << c;
            EXPECT_EQ(formOf(table), snapshot) << c << " by column " << byColumn;
        }
    }
}

TEST(TableLogTest, AWriteFollowsTheFieldsTheLogChanged) {
    struct Case {
        std::wstring dropped;
        bool written;
        std::vector<std::wstring> fields;
    };
    const Case cases[] = {
        // The columns after the dropped one move down.
        {L"name", true, {L"n", L"d", L"master"}},
        // The written field itself goes: the write is refused.
        {L"n", false, {L"name", L"d", L"master"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dropped.begin(), c.dropped.end()));
        BTable table;
        fillItems(table);
        BTableLog log;
        log.init(table);
        FieldDroppingForwarder forwarder(log, table, c.dropped);
        table.setEventHandler(&forwarder);
        EXPECT_EQ(table.setValue(3, L"n", 77), c.written);
        EXPECT_TRUE(table.setValue(2, L"d", 2.5));
        table.setEventHandler(nullptr);

        std::vector<std::wstring> fields;
        table.fields(fields);
        EXPECT_EQ(fields, c.fields);
        double d = 0;
        EXPECT_TRUE(table.getValue(2, L"d", d));
        EXPECT_EQ(d, 2.5);
        EXPECT_FALSE(table.getValue(3, L"d", d) && d != 0);
        EXPECT_EQ(textOf<std::string>(table, "d", L"master"), "md");
        if (c.written) {
            EXPECT_EQ(numberOf(table, "d"), 77);
        }
    }
}

// A name told with the column its table resolved it to is numbered by the column after its first
// look-up, while the column names it: the column told with a longer name (as a dynamic field's
// part name reaches its owner), another layout of the fields and a clear go back to the names.
TEST(TableLogTest, FieldNumbersFollowAColumnOnlyWhileItNamesThem) {
    constexpr uint32_t kNone = kiv::LogFieldNames::kNone;
    BTable table;
    fillItems(table);
    const kiv::FieldHandle n = table.data()->store()->fieldHandle(L"n");
    const kiv::FieldHandle d = table.data()->store()->fieldHandle(L"d");
    ASSERT_TRUE(n.isResolved() && d.isResolved());
    kiv::LogFieldNames names;
    EXPECT_EQ(names.find(L"n", n), kNone);
    EXPECT_EQ(names.intern(L"name"), 0u);
    EXPECT_EQ(names.intern(L"n", n), 1u);
    EXPECT_EQ(names.find(L"n", n), 1u);
    EXPECT_EQ(names.find(L"n.part", n), kNone);
    EXPECT_EQ(names.intern(L"n.part", n), 2u);
    EXPECT_EQ(names.find(L"n", n), 1u);
    EXPECT_EQ(names.find(L"n.part", n), 2u);
    EXPECT_EQ(names.find(L"d", d), kNone);

    ASSERT_TRUE(table.removeField(L"name"));
    // Handles of the fields as they are now: the old ones may name definitions no longer there.
    const kiv::FieldHandle moved = table.data()->store()->fieldHandle(L"n");
    const kiv::FieldHandle later = table.data()->store()->fieldHandle(L"d");
    EXPECT_NE(moved.layout, n.layout);
    EXPECT_EQ(names.find(L"n", moved), 1u);
    EXPECT_EQ(names.find(L"n", moved), 1u);

    names.clear();
    EXPECT_EQ(names.find(L"n", moved), kNone);
    EXPECT_EQ(names.intern(L"d", later), 0u);
    EXPECT_EQ(names.find(L"n", moved), kNone);
    EXPECT_EQ(names.intern(L"n", moved), 1u);
    EXPECT_EQ(names.find(L"n", moved), 1u);
    EXPECT_EQ(names.find(L"d", later), 0u);
}

// Numbers and texts are backed up in different places; the log table shows the objects in the
// order of their first edits all the same, with the old values and information words.
TEST(TableLogTest, LogTableRowsFollowTheFirstEdits) {
    LoggedTable t;
    BTable& table = t.table;
    ASSERT_TRUE(table.setValue(table.objectIndex("b"), L"n", 1));
    ASSERT_TRUE(table.setObjectInformation(table.objectIndex("b"), 7));
    ASSERT_TRUE(table.setValue(table.objectIndex("b"), L"d", 2.5));
    ASSERT_TRUE(table.remove(table.objectIndex("d"), false));
    ASSERT_TRUE(table.setValue(table.objectIndex("a"), L"d", 3.5));
    ASSERT_TRUE(table.setValue(table.objectIndex("e"), L"name", L"戊"));
    ASSERT_TRUE(table.setValue(table.objectIndex("c"), L"n", 4));
    ASSERT_TRUE(table.setValue(table.objectIndex("a"), L"master", "x"));

    const BTable& backups = t.log.logTable();
    std::vector<std::string> ids;
    backups.getIdArray(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "d", "a", "e", "c"}));
    EXPECT_EQ(numberOf(backups, "b"), 10);
    EXPECT_EQ(numberOf(backups, "c"), 20);
    unsigned information = 0;
    ASSERT_TRUE(backups.getObjectInformation(backups.objectIndex("b"), information));
    EXPECT_EQ(information, 7u);
    kiv::BField d;
    ASSERT_TRUE(backups.getValue(backups.objectIndex("b"), L"d", d));
    EXPECT_FALSE(d.isValueValid());
    EXPECT_EQ(textOf<std::string>(backups, "a", L"master"), "ma");
}

// Old values kept outside the log table must give what the log table gives: the same random
// batches, once with the log table read after every edit, leave the same change set and log
// table and, after cancel, the same table.
TEST(TableLogTest, KeptCellsActAsTheLogTable) {
    const std::vector<std::string> ids = {"a", "b", "c", "d", "e", "x", "y"};
    const auto run = [&ids](LoggedTable& t, unsigned seed, bool readEach) {
        std::mt19937 random(seed);
        BTable& table = t.table;
        for (int step = 0; step < 60; ++step) {
            const std::string& id = ids[random() % ids.size()];
            const int index = table.objectIndex(id);
            const int value = static_cast<int>(random() % 100);
            const unsigned op = random() % 9;
            if (index < 0 && op != 1 && op != 4) continue;
            switch (op) {
                case 0:
                    ASSERT_TRUE(table.remove(index, value % 2 == 0));
                    break;
                case 1:
                    ASSERT_GE(table.appendObjectById(id), 0);
                    break;
                case 2:
                    ASSERT_TRUE(table.setValue(index, L"name", L"改" + std::to_wstring(value)));
                    break;
                case 3:
                    // Changes the log does not see.
                    table.setEventHandler(nullptr);
                    if (value % 3 == 0) {
                        ASSERT_TRUE(table.remove(index, false));
                        // Back by id: logged as new.
                        if (value % 2 == 0) {
                            table.setEventHandler(&t.forwarder);
                            ASSERT_GE(table.appendObjectById(id), 0);
                        }
                    }
                    if (value % 3 == 1) {
                        ASSERT_TRUE(table.setObjectInformation(index, value));
                    }
                    if (value % 3 == 2) {
                        ASSERT_TRUE(table.setValue(index, L"n", -value));
                    }
                    table.setEventHandler(&t.forwarder);
                    break;
                case 4:
                    t.log.requestRemoveObject(id);
                    break;
                case 5:
                    ASSERT_TRUE(table.setValue(index, L"d", value / 4.0));
                    break;
                default:
                    ASSERT_TRUE(table.setValue(index, L"n", value));
                    break;
            }
            if (readEach) t.log.logTable();
        }
    };
    for (unsigned seed = 1; seed <= 40; ++seed) {
        LoggedTable kept;
        LoggedTable read;
        LoggedTable readLate;
        run(kept, seed, false);
        run(read, seed, true);
        run(readLate, seed, false);
        EXPECT_EQ(kept.forwarder.results, read.forwarder.results) << "seed " << seed;
        ByteArray keptSet;
        ByteArray readSet;
        ASSERT_TRUE(kept.log.write(keptSet));
        ASSERT_TRUE(read.log.write(readSet));
        EXPECT_EQ(bytesOf(keptSet), bytesOf(readSet)) << "seed " << seed;
        EXPECT_EQ(formOf(readLate.log.logTable()), formOf(read.log.logTable())) << "seed " << seed;
        ASSERT_TRUE(kept.log.cancel());
        ASSERT_TRUE(read.log.cancel());
        EXPECT_EQ(formOf(kept.table), formOf(read.table)) << "seed " << seed;
    }
}

// Changes the log does not see between an edit and the cancel: the kept cells restore what a
// copy from the log table restores.
TEST(TableLogTest, KeptCellsActAsTheLogTableAfterUnloggedChanges) {
    struct Case {
        const char* name;
        void (*unlogged)(BTable&);
    };
    const Case cases[] = {
        {"object removed", [](BTable& t) { ASSERT_TRUE(t.remove(t.objectIndex("b"), false)); }},
        {"information changed", [](BTable& t) { ASSERT_TRUE(t.setObjectInformation(1, 3)); }},
        {"objects reordered",
         [](BTable& t) {
             ASSERT_TRUE(t.remove(t.objectIndex("a"), false));
             ASSERT_GE(t.appendObjectById("a"), 0);
         }},
    };
    for (const Case& c : cases) {
        std::vector<Bytes> cancelled;
        for (bool readEach : {false, true}) {
            LoggedTable t;
            ASSERT_TRUE(t.table.setValue(1, L"n", 5));
            ASSERT_TRUE(t.table.setValue(1, L"d", 0.5));
            if (readEach) t.log.logTable();
            t.table.setEventHandler(nullptr);
            c.unlogged(t.table);
            t.table.setEventHandler(&t.forwarder);
            ASSERT_TRUE(t.log.cancel());
            EXPECT_EQ(numberOf(t.table, "b"), 10) << c.name;
            cancelled.push_back(formOf(t.table));
        }
        EXPECT_EQ(cancelled[0], cancelled[1]) << c.name;
    }
}

// Readers of one log asking for its table at once: one makes the rows of the kept cells, each
// sees all of them once.
TEST(TableLogTest, ReadersAskingForTheLogTableAtOnceSeeEachRowOnce) {
    std::vector<std::string> ids;
    for (int i = 0; i < 2000; ++i) ids.push_back("r" + std::to_string(i));
    LoggedTable t(ids);
    for (int i = 0; i < t.table.count(); ++i) ASSERT_TRUE(t.table.setValue(i, L"n", -i));
    const BTableLog& log = t.log;
    std::vector<int> counts(4, 0);
    std::vector<std::thread> readers;
    for (int& count : counts) {
        readers.emplace_back([&log, &count] { count = log.logTable().count(); });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(counts, std::vector<int>(4, 2000));
    EXPECT_EQ(numberOf(log.logTable(), "r1999"), 19990);
}

// A log handed over in the same process replays its edits straight from the edited table: the
// stored copy ends byte for byte as the change set written, read back and applied leaves it
// (values set twice included), also where the copy and the edited table had already parted.
TEST(TableLogTest, EditsReplayedFromTheSourceEqualTheChangeSetApplied) {
    using Edit = void (*)(BTable&);
    struct Case {
        const char* name;
        Edit onStored;  // the stored copy before the save; null: as the edited table began
        Edit edit;
    };
    const Case cases[] = {
        {"fields changed, objects deleted and added", nullptr, editForChangeSet},
        {"an object deleted and added again under its id", nullptr,
         [](BTable& t) {
             ASSERT_TRUE(t.setValue(t.objectIndex("b"), L"n", 7));
             ASSERT_TRUE(t.remove(t.objectIndex("b"), true));
             const int b = t.appendObjectById("b");
             ASSERT_TRUE(t.setValue(b, L"name", L"又一个"));
         }},
        {"an object taken out without deleting it", nullptr,
         [](BTable& t) {
             ASSERT_TRUE(t.setValue(t.objectIndex("c"), L"n", 3));
             ASSERT_TRUE(t.remove(t.objectIndex("c"), false));
         }},
        {"a changed object the copy no longer holds",
         [](BTable& t) { ASSERT_TRUE(t.remove(t.objectIndex("a"), false)); },
         [](BTable& t) {
             ASSERT_TRUE(t.setValue(t.objectIndex("a"), L"d", 1.5));
             ASSERT_TRUE(t.setValue(t.objectIndex("e"), L"master", "me"));
         }},
        {"a new object whose id the copy already holds",
         [](BTable& t) { ASSERT_TRUE(t.appendObjectById("x") >= 0); },
         [](BTable& t) {
             const int x = t.appendObjectById("x");
             ASSERT_TRUE(t.setValue(x, L"n", 98));
             ASSERT_TRUE(t.setValue(x, L"n", 99));
         }},
        {"an object deleted that the copy no longer holds",
         [](BTable& t) { ASSERT_TRUE(t.remove(t.objectIndex("d"), false)); },
         [](BTable& t) { ASSERT_TRUE(t.remove(t.objectIndex("d"), true)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedTable a;
        BTable viaChangeSet;
        BTable direct;
        ASSERT_TRUE(viaChangeSet.read(arrayOf(formOf(a.table)), false));
        if (c.onStored != nullptr) c.onStored(viaChangeSet);
        ASSERT_TRUE(direct.read(arrayOf(formOf(viaChangeSet)), false));
        c.edit(a.table);

        ByteArray out;
        ASSERT_TRUE(a.log.write(out));
        BTableLog received;
        received.init(viaChangeSet);
        ASSERT_TRUE(received.read(arrayOf(bytesOf(out))));
        ASSERT_TRUE(received.applyTo(viaChangeSet));
        ASSERT_TRUE(a.log.replayOn(direct));
        EXPECT_EQ(formOf(direct), formOf(viaChangeSet));
        EXPECT_FALSE(a.log.isEmpty()) << "the replay leaves the log to its owner";
    }
}

TEST(TableLogTest, AReplayNeedsBothTables) {
    LoggedTable a;
    ASSERT_TRUE(a.table.setValue(0, L"n", 5));
    BTable none;
    EXPECT_FALSE(a.log.replayOn(none));
    BTable target;
    ASSERT_TRUE(target.read(arrayOf(formOf(a.table)), false));
    BTableLog unwatched;
    EXPECT_FALSE(unwatched.replayOn(target));
}
