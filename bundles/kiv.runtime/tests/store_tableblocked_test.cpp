#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/btable.h"
#include "kiv/store/formranges.h"
#include "kiv/store/tablefield.h"
#include "kiv/store/tableform.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;
using kiv::ByteArray;
using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::bytesOf;
using kivtest::formOf;

// Named apart: the test files are compiled together.
namespace tableblockedtest {

const wchar_t* const kMeta = L"blocked.test.Order";
// Three blocks of the written form's rows, the last one short.
constexpr int kRows = 2 * static_cast<int>(kiv::TableObjectImpl::kBlockRows) + 552;

void registerMeta() {
    static const bool registered = kivtest::registerFields(kMeta, {{L"title", L"wstring"},
                                                                   {L"code", L"string"},
                                                                   {L"no", L"int32"},
                                                                   {L"hours", L"double"},
                                                                   {L"note", L"record"}});
    (void)registered;
}

// GUID texts, as the store makes ids.
std::string idOf(int row) {
    char id[40];
    std::snprintf(id, sizeof id, "0000abcd-0000-4000-8000-%012d", row);
    return id;
}

std::wstring titleOf(int row) {
    return L"检修第" + std::to_wstring(row) + L"号";
}

// Rows with every kind of cell: texts, an empty text every 11th row, unset cells every 7th
// (titles) and 5th (numbers) row, a record (read whole, not deferred) every 97th row.
void fill(BTable& table, int rows) {
    registerMeta();
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(kMeta));
    std::vector<std::string> ids;
    for (int row = 0; row < rows; ++row) ids.push_back(idOf(row));
    ASSERT_TRUE(table.createByIdArray(ids));
    for (int row = 0; row < rows; ++row) {
        if (row % 7 != 0) {
            ASSERT_TRUE(
                table.setValue(row, L"title", row % 11 == 0 ? std::wstring() : titleOf(row)));
        }
        ASSERT_TRUE(table.setValue(row, L"code", "c" + std::to_string(row)));
        if (row % 5 != 0) {
            ASSERT_TRUE(table.setValue(row, L"no", 3 * row));
        }
        ASSERT_TRUE(table.setValue(row, L"hours", 0.5 * row));
        if (row % 97 == 0) {
            kiv::data::Record note("note");
            note.setValueByName("row", row);
            ASSERT_TRUE(table.setValue(row, L"note", note));
        }
    }
}

Bytes blockedFormOf(const BTable& table) {
    ByteArray out;
    EXPECT_TRUE(table.writeBlocked(out));
    return bytesOf(out);
}

// An empty table of the orders' definition, ready for readData or takeData.
bool prepareEmpty(BTable& table) {
    registerMeta();
    return table.create(kiv::BTABLE_BASE) && table.setMetaDefine(kMeta);
}

// The form read whole into an empty table of the orders' definition.
bool readWhole(BTable& table, const Bytes& form) {
    return prepareEmpty(table) && table.readData(arrayOf(form), false);
}

// The form taken by an empty table of the orders' definition.
bool take(BTable& table, const Bytes& form) {
    ByteArray in = arrayOf(form);
    return prepareEmpty(table) && table.takeData(in, false);
}

const kiv::BaseProvider& storeOf(const BTable& table) {
    return static_cast<const kiv::BaseProvider&>(*table.data()->store());
}

std::wstring titleAt(const BTable& table, int row) {
    std::wstring out;
    table.getValue(row, L"title", out);
    return out;
}

int noAt(const BTable& table, int row) {
    int out = -1;
    table.getValue(row, L"no", out);
    return out;
}

// Where the counted text of `text` lies in the form: its count word.
size_t countWordOf(const Bytes& form, const std::string& text) {
    const Bytes bytes(text.begin(), text.end());
    const auto found = std::search(form.begin(), form.end(), bytes.begin(), bytes.end());
    EXPECT_NE(found, form.end()) << text;
    return static_cast<size_t>(found - form.begin()) - 4;
}

std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

// The count word of row 1500's title one more: that block of the title no longer ends where
// the next begins.
void spoilTitleOf1500(Bytes& form) {
    const size_t count = countWordOf(form, utf8(titleOf(1500)));
    form[count] = static_cast<unsigned char>(form[count] + 1);
}

// The blocked form of kRows filled rows, that block spoilt.
Bytes formWithASpoiltBlock() {
    BTable source;
    fill(source, kRows);
    Bytes form = blockedFormOf(source);
    spoilTitleOf1500(form);
    return form;
}

// Each way of reading gives the table written: the plain and the blocked form, by read,
// readData and takeData; a taken blocked form of several blocks leaves its cells in the form
// until a row of a block is asked for, a row far on reading the blocks up to it.
TEST(TableBlockedTest, EachFormReadEachWayGivesTheTableWritten) {
    BTable source;
    fill(source, kRows);
    const Bytes plain = formOf(source);
    const Bytes blocked = blockedFormOf(source);
    ASSERT_NE(plain, blocked);
    enum class Way { READ, READ_DATA, TAKE_DATA };
    for (const Bytes* form : {&plain, &blocked}) {
        for (const Way way : {Way::READ, Way::READ_DATA, Way::TAKE_DATA}) {
            SCOPED_TRACE(testing::Message()
                         << (form == &plain ? "plain " : "blocked ") << static_cast<int>(way));
            BTable table;
            ASSERT_TRUE(prepareEmpty(table));
            ByteArray in = arrayOf(*form);
            const bool read = way == Way::READ        ? table.read(in, false)
                              : way == Way::READ_DATA ? table.readData(in, false)
                                                      : table.takeData(in, false);
            ASSERT_TRUE(read);
            const bool deferred = form == &blocked && way == Way::TAKE_DATA;
            EXPECT_EQ(storeOf(table).rowsRead(), deferred ? 0u : static_cast<size_t>(kRows));
            EXPECT_EQ(titleAt(table, 1), titleOf(1));
            EXPECT_EQ(storeOf(table).rowsRead(),
                      deferred ? kiv::TableObjectImpl::kBlockRows : static_cast<size_t>(kRows));
            EXPECT_EQ(titleAt(table, kRows - 2), titleOf(kRows - 2));
            EXPECT_EQ(noAt(table, kRows - 1), 3 * (kRows - 1));
            EXPECT_EQ(storeOf(table).rowsRead(), static_cast<size_t>(kRows));
            EXPECT_EQ(table.objectId(kRows - 4), idOf(kRows - 4));
            EXPECT_EQ(table.objectIndex(idOf(kRows - 3)), kRows - 3);
            EXPECT_EQ(formOf(table), plain);
            EXPECT_EQ(blockedFormOf(table), blocked);
        }
    }
}

// A table of a block or less is read whole even from a taken blocked form.
TEST(TableBlockedTest, ASmallTakenBlockedFormIsReadWhole) {
    for (const int rows : {0, 1, static_cast<int>(kiv::TableObjectImpl::kBlockRows)}) {
        BTable source;
        fill(source, rows);
        BTable table;
        ASSERT_TRUE(take(table, blockedFormOf(source))) << rows;
        EXPECT_EQ(storeOf(table).rowsRead(), static_cast<size_t>(rows));
        EXPECT_EQ(formOf(table), formOf(source)) << rows;
    }
}

// Every change after a taken blocked form, its blocks not read yet, leaves the table as the
// same change after a whole read does.
TEST(TableBlockedTest, ChangesBeforeTheBlocksAreReadEqualChangesAfterAWholeRead) {
    struct Case {
        const char* name;
        std::function<void(BTable&)> change;
    };
    const Case cases[] = {
        {"a far text set", [](BTable& t) { ASSERT_TRUE(t.setValue(kRows - 3, L"title", L"新")); }},
        {"a far number set", [](BTable& t) { ASSERT_TRUE(t.setValue(kRows - 1, L"no", 9)); }},
        {"the first object removed", [](BTable& t) { ASSERT_TRUE(t.remove(0, true)); }},
        {"an object appended", [](BTable& t) { ASSERT_EQ(t.appendObjectById("new"), kRows); }},
        {"a field removed", [](BTable& t) { ASSERT_TRUE(t.removeField(L"code")); }},
        {"an edit status set",
         [](BTable& t) {
             ASSERT_TRUE(t.data()->store()->setFieldEditStatus(kRows - 2, L"hours", 3, true));
         }},
        {"the objects reversed",
         [](BTable& t) {
             std::vector<int> order(kRows);
             for (int i = 0; i < kRows; ++i) order[static_cast<size_t>(i)] = kRows - 1 - i;
             ASSERT_TRUE(t.data()->store()->reorder(order));
         }},
        {"copied whole",
         [](BTable& t) {
             BTable copy;
             ASSERT_TRUE(copy.copyFrom(t));
             ASSERT_TRUE(t.copyFrom(copy));
         }},
        {"an object copied",
         [](BTable& t) {
             BTable one;
             ASSERT_TRUE(one.copyFrom(t, idOf(kRows - 4)));
             ASSERT_EQ(one.count(), 1);
             ASSERT_TRUE(t.copyFrom(one));
         }},
    };
    BTable source;
    fill(source, kRows);
    const Bytes blocked = blockedFormOf(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BTable whole;
        ASSERT_TRUE(readWhole(whole, blocked));
        BTable taken;
        ASSERT_TRUE(take(taken, blocked));
        ASSERT_EQ(storeOf(taken).rowsRead(), 0u);
        c.change(whole);
        c.change(taken);
        EXPECT_EQ(formOf(taken), formOf(whole));
        for (const int row : {0, kRows - 2}) {
            uint8_t status = 0;
            uint8_t takenStatus = 0;
            EXPECT_EQ(taken.data()->store()->getFieldEditStatus(row, L"hours", takenStatus),
                      whole.data()->store()->getFieldEditStatus(row, L"hours", status));
            EXPECT_EQ(takenStatus, status) << row;
        }
    }
}

// A field handle's typed read and write of a row whose block is not read yet reads the block
// first, as a read by name does; the handles are taken on the first block's rows.
TEST(TableBlockedTest, AFieldHandleReadsAndWritesARowOfABlockNotReadYet) {
    BTable source;
    fill(source, kRows);
    const Bytes blocked = blockedFormOf(source);
    const int far = static_cast<int>(kiv::TableObjectImpl::kBlockRows) + 7;
    kiv::TableField no(L"no");
    kiv::TableField hours(L"hours");
    const auto takeHandles = [&](BTable& table) {
        int number = 0;
        double value = 0;
        ASSERT_TRUE(no.getValue(table, 1, number));
        ASSERT_TRUE(hours.getValue(table, 1, value));
        ASSERT_LT(storeOf(table).rowsRead(), static_cast<size_t>(far));
    };
    {
        BTable taken;
        ASSERT_TRUE(take(taken, blocked));
        ASSERT_NO_FATAL_FAILURE(takeHandles(taken));
        int value = -1;
        ASSERT_TRUE(no.getValue(taken, far, value));
        EXPECT_EQ(value, 3 * far);
        double read = -1;
        ASSERT_TRUE(hours.getValue(taken, far + 1, read));
        EXPECT_EQ(read, 0.5 * (far + 1));
    }
    BTable whole;
    ASSERT_TRUE(readWhole(whole, blocked));
    BTable taken;
    ASSERT_TRUE(take(taken, blocked));
    ASSERT_NO_FATAL_FAILURE(takeHandles(taken));
    for (BTable* table : {&taken, &whole}) {
        ASSERT_TRUE(no.setValue(*table, far, 7));
        ASSERT_TRUE(hours.setValue(*table, far - 1, 2.5));
    }
    EXPECT_EQ(formOf(taken), formOf(whole));
    EXPECT_EQ(noAt(taken, far), 7);
    EXPECT_EQ(noAt(taken, far + 1), 3 * (far + 1));
}

// Readers on several threads asking for rows of blocks not read yet, and for ids not read yet,
// each get the row's cells and id.
TEST(TableBlockedTest, ReadersOnThreadsReadTheBlocksTogether) {
    BTable source;
    fill(source, kRows);
    BTable table;
    ASSERT_TRUE(take(table, blockedFormOf(source)));
    std::vector<std::wstring> titles;
    std::vector<int> numbers;
    for (int row = 0; row < kRows; ++row) {
        titles.push_back(titleAt(source, row));
        numbers.push_back(noAt(source, row));
    }
    constexpr int kReaders = 4;
    std::vector<int> wrong(kReaders, 0);
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        readers.emplace_back([&, reader] {
            // From the end down, or from the start up, each reader at its own rows.
            for (int step = 0; step < kRows; step += 37) {
                const int row = reader % 2 == 0 ? kRows - 1 - step - reader : step + reader;
                if (row < 0 || row >= kRows) continue;
                const auto at = static_cast<size_t>(row);
                if (titleAt(table, row) != titles[at] || noAt(table, row) != numbers[at] ||
                    table.objectId(row) != idOf(row) || table.objectIndex(idOf(row)) != row) {
                    ++wrong[static_cast<size_t>(reader)];
                }
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, std::vector<int>(kReaders, 0));
    EXPECT_EQ(formOf(table), formOf(source));
}

// A blocked form cut anywhere, or whose directory does not match its cells, is refused whole
// and leaves the table and the caller's bytes as they were.
TEST(TableBlockedTest, ACutFormOrABadDirectoryIsRefused) {
    BTable source;
    fill(source, kRows);
    const Bytes blocked = blockedFormOf(source);
    // The title column's directory: its field name, the rows of a block, three blocks.
    const std::string name = "title";
    const auto named = std::search(blocked.begin(), blocked.end(), name.begin(), name.end());
    ASSERT_NE(named, blocked.end());
    const size_t directory = static_cast<size_t>(named - blocked.begin()) + name.size() + 1;
    std::vector<Bytes> bad;
    for (const size_t cut :
         {size_t(0), directory + 2, directory + 12, blocked.size() / 2, blocked.size() - 1}) {
        bad.emplace_back(blocked.begin(), blocked.begin() + static_cast<long>(cut));
    }
    // The second block said to begin before the first, then past the column's end.
    for (const uint32_t start : {0u, 0xFFFFFFF0u}) {
        Bytes moved = blocked;
        std::memcpy(moved.data() + directory + 8 + 4, &start, 4);
        bad.push_back(moved);
    }
    // The rows of a block not matching the number of blocks.
    Bytes rows = blocked;
    const uint32_t fewer = 512;
    std::memcpy(rows.data() + directory, &fewer, 4);
    bad.push_back(rows);
    BTable table;
    fill(table, 3);
    const Bytes before = formOf(table);
    for (size_t i = 0; i < bad.size(); ++i) {
        ByteArray in = arrayOf(bad[i]);
        EXPECT_FALSE(table.takeData(in, false)) << i;
        EXPECT_EQ(bytesOf(in), bad[i]) << i;
        EXPECT_FALSE(table.readData(arrayOf(bad[i]), false)) << i;
        EXPECT_EQ(formOf(table), before) << i;
    }
}

// Whether the row holds a value of the field.
bool holds(const BTable& table, int row, const std::wstring& field) {
    std::string id;
    kiv::data::Variant::Value value{};
    uint8_t status = 0;
    EXPECT_NE(table.data()->store()->getValue(row, field, id, value, status, nullptr), nullptr);
    return (status & 1) != 0;
}

// Where the column's directory of the field begins: after its counted name.
size_t directoryOf(const Bytes& form, const std::string& field) {
    Bytes name = {static_cast<unsigned char>(field.size() + 1), 0, 0, 0};
    name.insert(name.end(), field.begin(), field.end());
    name.push_back(0);
    const auto found = std::search(form.begin(), form.end(), name.begin(), name.end());
    EXPECT_NE(found, form.end()) << field;
    return static_cast<size_t>(found - form.begin()) + name.size();
}

// Blocks whose cells do not end where the next one begins: a whole read refuses the form; a
// taken form, whose blocks are read later, refuses such a block when it is read, its rows then
// holding no value of that field, and keeps every other block and field.
TEST(TableBlockedTest, ACorruptBlockIsRefusedWhenItIsRead) {
    const int second = static_cast<int>(kiv::TableObjectImpl::kBlockRows);
    struct Case {
        const char* name;
        const wchar_t* field;
        std::function<void(Bytes&)> spoil;
        int firstRefused;
        int lastRefused;
    };
    const Case cases[] = {
        {"a text's count word one more", L"title", spoilTitleOf1500, second, 2 * second - 1},
        {"the second block said to begin a cell later", L"no",
         [](Bytes& form) {
             const size_t start = directoryOf(form, "no") + 8 + 4;
             uint32_t at = 0;
             std::memcpy(&at, form.data() + start, 4);
             at += 6;  // the status byte, the kind byte and four bytes of a number
             std::memcpy(form.data() + start, &at, 4);
         },
         0, 2 * second - 1},
    };
    BTable source;
    fill(source, kRows);
    const Bytes blocked = blockedFormOf(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes corrupt = blocked;
        c.spoil(corrupt);
        BTable whole;
        EXPECT_FALSE(readWhole(whole, corrupt));
        BTable taken;
        ASSERT_TRUE(take(taken, corrupt));
        for (int row = 0; row < kRows; row += 13) {
            const bool refused = row >= c.firstRefused && row <= c.lastRefused;
            EXPECT_EQ(holds(taken, row, c.field), !refused && holds(source, row, c.field)) << row;
            EXPECT_EQ(holds(taken, row, L"hours"), true) << row;
        }
        EXPECT_EQ(titleAt(taken, 2 * second + 1), titleOf(2 * second + 1));
        EXPECT_EQ(noAt(taken, kRows - 1), 3 * (kRows - 1));
    }
}

// The blocked form of the filled table with the id of row `to` made that of row `from`.
Bytes formWithAnIdTwice(int from = 0, int to = kRows - 1) {
    BTable source;
    fill(source, kRows);
    Bytes twice = blockedFormOf(source);
    const std::string last = idOf(to);
    const std::string first = idOf(from);
    const auto at = std::search(twice.begin(), twice.end(), last.begin(), last.end());
    EXPECT_NE(at, twice.end());
    if (at != twice.end()) std::copy(first.begin(), first.end(), at);
    return twice;
}

// A copy of every object of a table that is not written is not written either.
void expectACopyIsNotWritten(const BTable& table, const char* why) {
    BTable copy;
    ASSERT_TRUE(copy.copyFrom(table));
    ByteArray copied;
    EXPECT_FALSE(copy.write(copied)) << why;
}

// An id twice in a blocked form: a whole read refuses it; a taken form, whose ids are indexed
// at the first look-up that needs the index, keeps every object, finds the first of the two
// and writes no form, as none would read back.
TEST(TableBlockedTest, AnIdTwiceIsRefusedByAWholeReadAndFoundFirstInATakenForm) {
    const Bytes twice = formWithAnIdTwice();
    const std::string first = idOf(0);
    BTable whole;
    EXPECT_FALSE(readWhole(whole, twice));
    EXPECT_EQ(whole.count(), 0);
    BTable taken;
    ASSERT_TRUE(take(taken, twice));
    EXPECT_EQ(taken.count(), kRows);
    EXPECT_EQ(taken.objectIndex(first), 0);
    EXPECT_EQ(taken.objectIndex(idOf(kRows - 2)), kRows - 2);
    EXPECT_EQ(taken.objectId(kRows - 1), first);
    ByteArray plain;
    EXPECT_FALSE(taken.write(plain));
    ByteArray blocked;
    EXPECT_FALSE(taken.writeBlocked(blocked));
    expectACopyIsNotWritten(taken, "a copy of every object holds the repeat too");
}

// The ids of a taken form are read when first asked for: the id of a row far on, a look-up of
// an id just made (before the others are indexed) and of any other id, and each way of asking
// for the ids all.
TEST(TableBlockedTest, IdsOfATakenFormReadAsTheyWereWritten) {
    BTable source;
    fill(source, kRows);
    const Bytes blocked = blockedFormOf(source);
    BTable taken;
    ASSERT_TRUE(take(taken, blocked));
    const auto& store = storeOf(taken);
    EXPECT_TRUE(store.idsInForm());
    EXPECT_EQ(taken.objectId(kRows - 4), idOf(kRows - 4));
    EXPECT_EQ(taken.objectId(40), idOf(40));
    EXPECT_EQ(taken.objectIndex(idOf(40)), 40);
    EXPECT_TRUE(store.idsInForm());
    // A row made far on is found by the index.
    EXPECT_EQ(taken.objectIndex(idOf(kRows - 4)), kRows - 4);
    EXPECT_FALSE(store.idsInForm());
    EXPECT_EQ(taken.objectIndex(idOf(17)), 17);
    EXPECT_EQ(taken.objectIndex("missing"), -1);
    EXPECT_EQ(taken.objectId(kRows - 1), idOf(kRows - 1));
    std::vector<std::string> ids;
    BTable other;
    ASSERT_TRUE(take(other, blocked));
    taken.getIdArray(ids);
    std::vector<std::string> otherIds;
    other.getIdArray(otherIds);
    EXPECT_EQ(otherIds, ids);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(ids[kRows - 2], idOf(kRows - 2));
    EXPECT_EQ(formOf(other), formOf(source));
}

// Ids that are not all texts of 36 characters are read with the objects, the last one too.
TEST(TableBlockedTest, IdsOfOtherLengthsAreReadWithTheObjects) {
    BTable source;
    fill(source, kRows);
    ASSERT_TRUE(source.data()->store()->setObjectIdAndInformation(kRows - 1, "short", 5));
    BTable taken;
    ASSERT_TRUE(take(taken, blockedFormOf(source)));
    EXPECT_FALSE(storeOf(taken).idsInForm());
    EXPECT_EQ(taken.objectIndex("short"), kRows - 1);
    EXPECT_EQ(formOf(taken), formOf(source));
}

// The servlet's kept form of a blocked form takes edits in place as the plain one does.
TEST(TableBlockedTest, AKeptBlockedFormTakesEditsInPlace) {
    BTable source;
    fill(source, kRows);
    BTable stored;
    ASSERT_TRUE(readWhole(stored, blockedFormOf(source)));
    kiv::TableForm form;
    form.assign(arrayOf(blockedFormOf(stored)), stored);
    ASSERT_TRUE(form.prepare());
    EXPECT_EQ(form.count(), kRows);
    kiv::type::DATA_TYPE type = kiv::type::TYPE_UNKNOW;
    const int column = form.columnOf(L"no", type);
    ASSERT_GE(column, 0);
    kiv::data::Variant::Value value{};
    value.i32 = 77;
    ASSERT_TRUE(form.stageCell(kRows - 2, column, 3, value));
    form.commitStaged();
    ASSERT_TRUE(stored.setValue(kRows - 2, L"no", 77));
    EXPECT_EQ(bytesOf(form.bytes()), blockedFormOf(stored));
    BTable back;
    ASSERT_TRUE(readWhole(back, bytesOf(form.bytes())));
    EXPECT_EQ(noAt(back, kRows - 2), 77);
}

// A taken form with an id twice, changed, is written again once one of the two rows goes, and a
// whole read then takes what was written.
TEST(TableBlockedTest, ATakenFormWithAnIdTwiceIsWrittenOnceTheRepeatGoes) {
    BTable taken;
    ASSERT_TRUE(take(taken, formWithAnIdTwice()));
    ASSERT_TRUE(taken.setValue(3, L"no", 5));
    ByteArray refused;
    EXPECT_FALSE(taken.write(refused));
    EXPECT_FALSE(taken.updateObjectId({{idOf(0), idOf(kRows + 5)}}));
    ASSERT_TRUE(taken.remove(kRows - 1, true));
    ByteArray plain;
    ASSERT_TRUE(taken.write(plain));
    plain.setPosition(0);
    BTable back;
    ASSERT_TRUE(back.read(plain, false));
    EXPECT_EQ(back.count(), kRows - 1);
    EXPECT_EQ(noAt(back, 3), 5);
    BTable servlet;
    EXPECT_TRUE(readWhole(servlet, blockedFormOf(taken)));
}

// A look-up of an id twice answers its first row, before the ids are indexed as after, when
// the second row was the last made.
TEST(TableBlockedTest, ALookUpOfAnIdTwiceAnswersOneRow) {
    const struct {
        int first;
        int second;
    } cases[] = {{0, kRows - 1}, {3, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        BTable taken;
        ASSERT_TRUE(take(taken, formWithAnIdTwice(c.first, c.second)));
        const std::string id = idOf(c.first);
        ASSERT_EQ(taken.objectId(c.second), id);
        EXPECT_EQ(taken.objectIndex(id), c.first);
        EXPECT_EQ(taken.objectIndex(idOf(5)), 5);  // indexes every id
        EXPECT_EQ(taken.objectIndex(id), c.first);
    }
}

// A taken form whose block is refused is not written, in either form, whether the block was
// read by a reader, by a change elsewhere or by the write itself: a whole save would lose the
// block's cells for good.
TEST(TableBlockedTest, ATakenFormWithARefusedBlockIsNotWritten) {
    BTable source;
    fill(source, kRows);
    const Bytes corrupt = formWithASpoiltBlock();
    const struct {
        const char* name;
        std::function<void(BTable&)> before;
    } cases[] = {
        {"a read of the block", [](BTable& t) { (void)titleAt(t, 1500); }},
        {"a change elsewhere", [](BTable& t) { ASSERT_TRUE(t.setValue(kRows - 1, L"no", 1)); }},
        {"nothing", [](BTable&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BTable taken;
        ASSERT_TRUE(take(taken, corrupt));
        c.before(taken);
        ByteArray blocked;
        EXPECT_FALSE(taken.writeBlocked(blocked));
        ByteArray plain;
        EXPECT_FALSE(taken.write(plain));
        EXPECT_EQ(titleAt(taken, kRows - 1), titleAt(source, kRows - 1));
        expectACopyIsNotWritten(taken, "a copy lacks the block's cells too");
    }
}

// A taken blocked form whose cells and ids are all read, and then changed, lets its form go as
// a taken plain form does.
TEST(TableBlockedTest, AFullyReadTakenBlockedFormLetsItsFormGo) {
    BTable source;
    fill(source, kRows);
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "plain");
        BTable taken;
        ASSERT_TRUE(take(taken, blocked ? blockedFormOf(source) : formOf(source)));
        for (int row = 0; row < kRows; ++row) {
            std::string code;
            taken.getValue(row, L"code", code);
            (void)titleAt(taken, row);
            (void)taken.objectId(row);
        }
        EXPECT_EQ(taken.objectIndex(idOf(7)), 7);
        ASSERT_TRUE(taken.setValue(0, L"no", 1));
        EXPECT_EQ(storeOf(taken).heldTextBytes(), 0u);
    }
}

// The blocked form is written for more than one block of rows alone; a smaller table gets the
// plain form, and each reads back whole and taken.
TEST(TableBlockedTest, TheBlockedFormIsWrittenForMoreThanOneBlock) {
    const int block = static_cast<int>(kiv::TableObjectImpl::kBlockRows);
    for (const int rows : {0, 1, block, block + 1}) {
        SCOPED_TRACE(rows);
        BTable source;
        fill(source, rows);
        const Bytes written = blockedFormOf(source);
        int32_t format = 0;
        ASSERT_GE(written.size(), 4u);
        std::memcpy(&format, written.data(), 4);
        EXPECT_EQ(format, rows > block ? kiv::TableObjectImpl::kBlockedFormatNumber
                                       : kiv::TableObjectImpl::kFormatNumber);
        BTable whole;
        ASSERT_TRUE(readWhole(whole, written));
        EXPECT_EQ(formOf(whole), formOf(source));
        BTable taken;
        ASSERT_TRUE(take(taken, written));
        EXPECT_EQ(storeOf(taken).rowsRead(), rows > block ? 0u : static_cast<size_t>(rows));
        if (rows > 0) {
            EXPECT_EQ(titleAt(taken, rows - 1), titleAt(source, rows - 1));
            EXPECT_EQ(taken.objectIndex(idOf(rows - 1)), rows - 1);
        }
        EXPECT_EQ(formOf(taken), formOf(source));
    }
}

// A copy of the objects of some ids holds an id asked for twice once, and is written and read
// back whole.
TEST(TableBlockedTest, ACopyByIdsHoldsAnIdAskedForTwiceOnce) {
    BTable source;
    fill(source, 10);
    BTable copy;
    ASSERT_TRUE(copy.copyFrom(source, std::vector<std::string>{idOf(1), idOf(3), idOf(1)}));
    ASSERT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.objectIndex(idOf(1)), 0);
    EXPECT_EQ(copy.objectIndex(idOf(3)), 1);
    EXPECT_EQ(titleAt(copy, 1), titleAt(source, 3));
    ByteArray out;
    ASSERT_TRUE(copy.write(out));
    BTable back;
    ASSERT_TRUE(prepareEmpty(back));
    out.setPosition(0);
    EXPECT_TRUE(back.read(out, false));
    EXPECT_EQ(back.count(), 2);
}

// Rows appended or copied from a table with a refused block may lack its cells: the table they
// went into is not written either.
TEST(TableBlockedTest, RowsTakenFromATableWithARefusedBlockAreNotWritten) {
    const Bytes corrupt = formWithASpoiltBlock();
    const struct {
        const char* name;
        std::function<bool(BTable&, const BTable&)> copy;
    } cases[] = {
        {"an append", [](BTable& t, const BTable& from) { return t.append(from); }},
        {"a copy of the object",
         [](BTable& t, const BTable& from) { return t.logCopyObjectFrom(from, idOf(1500)); }},
        {"a copy of the field",
         [](BTable& t, const BTable& from) {
             return t.logCopyFieldFrom(from, idOf(1500), L"title");
         }},
        {"a copy of the field by remembered rows",
         [](BTable& t, const BTable& from) {
             int fromRow = -1;
             int row = -1;
             return t.logCopyFieldFrom(from, idOf(1500), L"title", fromRow, row);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BTable taken;
        ASSERT_TRUE(take(taken, corrupt));
        BTable other;
        ASSERT_TRUE(prepareEmpty(other));
        ASSERT_TRUE(c.copy(other, taken));
        ASSERT_GT(other.count(), 0);
        ByteArray out;
        EXPECT_FALSE(other.write(out));
    }
}

// A blocked form lent a range at a time, as a store in the process lends a stored row: the
// reads are noted, and once `refuseFrom` is set every read reaching past it is refused, as a
// row changed since its query is.
struct LentForm {
    explicit LentForm(Bytes bytes) : form(std::move(bytes)) {
        ranges = std::make_shared<kiv::FormRanges>(
            static_cast<unsigned>(form.size()),
            [this](unsigned at, unsigned n, unsigned char* into, std::wstring& why) {
                if (uint64_t(at) + n > refuseFrom) {
                    why = L"the row changed";
                    return false;
                }
                read += n;
                std::memcpy(into, form.data() + at, n);
                return true;
            });
    }
    LentForm(const LentForm&) = delete;
    LentForm& operator=(const LentForm&) = delete;

    // The form taken by an empty table of the orders' definition.
    bool take(BTable& table, std::wstring* why = nullptr) {
        ByteArray in;
        in.attach(&ranges->bytes());
        return prepareEmpty(table) && table.takeData(in, false, ranges, why);
    }

    Bytes form;
    std::shared_ptr<kiv::FormRanges> ranges;
    size_t read = 0;
    uint64_t refuseFrom = ~uint64_t(0);
};

// Rows enough that the form spans many of the ranges' pages.
constexpr int kLentRows = 24 * static_cast<int>(kiv::TableObjectImpl::kBlockRows);

// The filled table of kLentRows rows, its blocked form lent, and a table to take it.
struct LentTable {
    LentTable() : lent(formOf(source)) {}
    static Bytes formOf(BTable& source) {
        fill(source, kLentRows);
        return blockedFormOf(source);
    }
    BTable source;
    LentForm lent;
    BTable taken;
};

// A taken lent form reads the ranges its take and its rows ask for alone; read through, each
// byte is read once and the table is the one written, byte for byte.
TEST(TableBlockedTest, ALentFormIsReadByTheRangesAskedFor) {
    LentTable table;
    auto& [source, lent, taken] = table;
    ASSERT_TRUE(lent.take(taken));
    // The objects are a half of this form: the cells are the rest.
    EXPECT_LT(lent.read, lent.form.size() * 2 / 3) << "the blocks of cells are left unread";
    const size_t atTake = lent.read;
    EXPECT_EQ(titleAt(taken, 1), titleAt(source, 1));
    EXPECT_EQ(titleAt(taken, kLentRows - 1), titleAt(source, kLentRows - 1));
    EXPECT_EQ(noAt(taken, kLentRows / 2), noAt(source, kLentRows / 2));
    EXPECT_GT(lent.read, atTake);
    EXPECT_EQ(blockedFormOf(taken), lent.form);
    EXPECT_EQ(lent.read, lent.form.size());
    // Every page is marked read: asking for the whole form reads nothing again.
    EXPECT_TRUE(lent.ranges->needAll());
    EXPECT_EQ(lent.read, lent.form.size());
}

// A range refused after the take refuses the blocks it holds, saying why: the rows of the
// blocks read keep their cells, the others lack the field's, and neither the table nor a copy
// of it is written. A later ask is refused alike.
TEST(TableBlockedTest, ARangeRefusedAfterTheTakeRefusesItsBlocksAndTheWrite) {
    LentTable table;
    auto& [source, lent, taken] = table;
    ASSERT_TRUE(lent.take(taken));
    EXPECT_EQ(titleAt(taken, 1), titleAt(source, 1));
    // Every range not read yet is refused; a row in the middle lies in none read.
    lent.refuseFrom = 0;
    const int middle = kLentRows / 2;
    ASSERT_TRUE(holds(source, middle, L"title") && holds(source, middle, L"no"));
    EXPECT_FALSE(holds(taken, middle, L"title"));
    EXPECT_FALSE(holds(taken, middle, L"no"));
    EXPECT_EQ(taken.objectId(middle), idOf(middle)) << "the ids were read";
    EXPECT_EQ(titleAt(taken, 1), titleAt(source, 1));
    lent.refuseFrom = ~uint64_t(0);
    const int further = middle + static_cast<int>(kiv::TableObjectImpl::kBlockRows) + 1;
    ASSERT_TRUE(holds(source, further, L"hours"));
    EXPECT_FALSE(holds(taken, further, L"hours")) << "a refused form is not read again";
    std::wstring why;
    ByteArray out;
    EXPECT_FALSE(taken.write(out, &why));
    EXPECT_NE(why.find(L"the row changed"), std::wstring::npos) << utf8(why);
    expectACopyIsNotWritten(taken, "a copy lacks the refused blocks' cells too");
}

// A range refused at the take fails it, saying why, and the table keeps what it held, its
// edits included.
TEST(TableBlockedTest, ARangeRefusedAtTheTakeFailsItAndKeepsTheTable) {
    BTable source;
    fill(source, kLentRows);
    BTable table;
    ASSERT_TRUE(readWhole(table, blockedFormOf(source)));
    ASSERT_TRUE(table.setValue(3, L"title", std::wstring(L"改过")));
    const Bytes before = blockedFormOf(table);
    LentForm lent(blockedFormOf(source));
    // The header's page is read; the objects after it are refused.
    lent.refuseFrom = kiv::FormRanges::kPage;
    std::wstring why;
    ByteArray in;
    in.attach(&lent.ranges->bytes());
    EXPECT_FALSE(table.takeData(in, false, lent.ranges, &why));
    EXPECT_EQ(why, L"the row changed");
    EXPECT_EQ(titleAt(table, 3), L"改过");
    EXPECT_EQ(blockedFormOf(table), before);
}

// A copy of a partly read lent table holds every row as written, read through the ranges
// before any is refused; the table it was copied from then reads every row too.
TEST(TableBlockedTest, ACopyOfAPartlyReadLentTableHoldsEveryRow) {
    LentTable table;
    auto& [source, lent, taken] = table;
    ASSERT_TRUE(lent.take(taken));
    EXPECT_EQ(titleAt(taken, 1), titleAt(source, 1));
    BTable copy;
    ASSERT_TRUE(copy.copyFrom(taken));
    lent.refuseFrom = 0;
    EXPECT_EQ(formOf(copy), formOf(source));
    EXPECT_EQ(titleAt(taken, kLentRows - 1), titleAt(source, kLentRows - 1));
    EXPECT_EQ(blockedFormOf(taken), lent.form);
}

// Readers on several threads asking for rows of a lent form each get the row's cells, each
// range read once.
TEST(TableBlockedTest, ReadersOnThreadsReadALentFormTogether) {
    LentTable table;
    auto& [source, lent, taken] = table;
    ASSERT_TRUE(lent.take(taken));
    constexpr int kReaders = 4;
    std::vector<int> wrong(kReaders, 0);
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        readers.emplace_back([&, reader] {
            for (int row = kLentRows - 1 - reader; row >= 0; row -= 301) {
                if (titleAt(taken, row) != titleAt(source, row) ||
                    noAt(taken, row) != noAt(source, row)) {
                    ++wrong[static_cast<size_t>(reader)];
                }
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, std::vector<int>(kReaders, 0));
    EXPECT_EQ(blockedFormOf(taken), lent.form);
    EXPECT_EQ(lent.read, lent.form.size());
}

}  // namespace tableblockedtest
