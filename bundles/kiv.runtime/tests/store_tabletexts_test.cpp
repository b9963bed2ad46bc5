// Texts read from a table's binary form: what a reader sees and what a writer writes again,
// before and after the cells are read or changed.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;
using kiv::ByteArray;
using kivtest::appendInt;
using kivtest::appendText;
using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::formOf;

namespace {

bool withTextColumns(BTable& table) {
    return table.create(kiv::BTABLE_BASE) && kivtest::addStoreField(table, L"t", "wstring") &&
           kivtest::addStoreField(table, L"s", "string") &&
           kivtest::addStoreField(table, L"n", "int32");
}

// A form of one object per (wide, narrow) pair of stored bytes, with n = the row number; the
// fields in name order, as a table writes them.
Bytes formOfTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    Bytes form;
    kivtest::appendObjectsHeader(form, texts.size());
    appendInt(form, 3);
    appendText(form, "n");
    for (size_t i = 0; i < texts.size(); ++i) {
        form.push_back(1);
        form.push_back(static_cast<unsigned char>(kiv::type::TYPE_INT32));
        appendInt(form, static_cast<uint32_t>(i));
    }
    appendText(form, "s");
    for (const auto& text : texts) {
        form.push_back(1);
        form.push_back(static_cast<unsigned char>(kiv::type::TYPE_STR));
        appendText(form, text.second);
    }
    appendText(form, "t");
    for (const auto& text : texts) {
        form.push_back(1);
        form.push_back(static_cast<unsigned char>(kiv::type::TYPE_WSTR));
        appendText(form, text.first);
    }
    return form;
}

std::wstring wideTextAt(const BTable& table, int row) {
    std::wstring out;
    EXPECT_TRUE(table.getValue(row, L"t", out)) << row;
    return out;
}

std::string narrowTextAt(const BTable& table, int row) {
    std::string out;
    EXPECT_TRUE(table.getValue(row, L"s", out)) << row;
    return out;
}

// Stored bytes, the texts they read as, and the bytes a write gives back.
struct StoredText {
    std::string wideBytes;
    std::wstring wide;
    std::string wideWritten;
    std::string narrowBytes;
    std::string narrowWritten;
};

const std::vector<StoredText>& storedTexts() {
    static const std::vector<StoredText> cases = {
        {"", L"", "", "", ""},
        {"open", L"open", "open", "EQ-12", "EQ-12"},
        {"检修第12号泵站的阀门", L"检修第12号泵站的阀门", "检修第12号泵站的阀门", "名", "名"},
        {"a\xF0\x9F\x98\x80", L"a\U0001F600", "a\xF0\x9F\x98\x80", "x", "x"},
        {std::string(3000, 'w'), std::wstring(3000, L'w'), std::string(3000, 'w'),
         std::string(70000, 'n'), std::string(70000, 'n')},
        // Malformed bytes read as U+FFFD and are written as its form.
        {"a\xFF"
         "b",
         L"a\uFFFD"
         L"b",
         "a\xEF\xBF\xBD"
         "b",
         "\xFF", "\xFF"},
        // A text ends at its first zero byte.
        {std::string("ab\0cd", 5), L"ab", "ab", std::string("xy\0z", 4), "xy"},
    };
    return cases;
}

Bytes rewrittenForm() {
    std::vector<std::pair<std::string, std::string>> written;
    for (const StoredText& c : storedTexts()) written.emplace_back(c.wideWritten, c.narrowWritten);
    return formOfTexts(written);
}

void readStoredTexts(BTable& table) {
    std::vector<std::pair<std::string, std::string>> stored;
    for (const StoredText& c : storedTexts()) stored.emplace_back(c.wideBytes, c.narrowBytes);
    ASSERT_TRUE(withTextColumns(table));
    ByteArray in = arrayOf(formOfTexts(stored));
    ASSERT_TRUE(table.read(in, false));
    EXPECT_EQ(in.getPosition(), in.getLength());
    ASSERT_EQ(table.count(), static_cast<int>(storedTexts().size()));
}

// The stored texts held as the bytes they were read from, or as the bytes of texts written into
// new cells.
void holdStoredTexts(BTable& table, bool written) {
    if (!written) {
        readStoredTexts(table);
        return;
    }
    ASSERT_TRUE(withTextColumns(table));
    for (const StoredText& c : storedTexts()) {
        ASSERT_TRUE(table.setValue(table.append(), L"t", c.wide));
    }
}

}  // namespace

TEST(TableTextsTest, TextsReadAsTheirBytesSayWhetherWrittenBeforeOrAfterBeingRead) {
    for (bool readFirst : {false, true}) {
        BTable table;
        readStoredTexts(table);
        if (readFirst) {
            for (int row = 0; row < table.count(); ++row) {
                EXPECT_EQ(wideTextAt(table, row), storedTexts()[row].wide) << row;
            }
        }
        EXPECT_EQ(formOf(table), rewrittenForm()) << readFirst;
        for (int row = 0; row < table.count(); ++row) {
            EXPECT_EQ(wideTextAt(table, row), storedTexts()[row].wide) << row;
            EXPECT_EQ(narrowTextAt(table, row), storedTexts()[row].narrowWritten) << row;
        }
        EXPECT_EQ(formOf(table), rewrittenForm()) << readFirst;
    }
}

TEST(TableTextsTest, ATableReadThenEditedWritesItsEditsAndKeepsTheRest) {
    BTable table;
    readStoredTexts(table);
    ASSERT_TRUE(table.setValue(1, L"t", std::wstring(L"done")));
    ASSERT_TRUE(table.setValue(2, L"s", std::string("EQ-7")));
    ASSERT_TRUE(table.setValue(3, L"t", std::wstring()));
    ASSERT_TRUE(table.remove(4, true));
    ASSERT_EQ(table.count(), 6);
    EXPECT_EQ(wideTextAt(table, 1), L"done");
    EXPECT_EQ(narrowTextAt(table, 2), "EQ-7");
    EXPECT_EQ(wideTextAt(table, 2), L"检修第12号泵站的阀门");
    EXPECT_EQ(wideTextAt(table, 3), L"");
    EXPECT_EQ(wideTextAt(table, 4),
              L"a\uFFFD"
              L"b");

    // The same table written and read again, and a copy of it, hold the same cells.
    ByteArray out;
    ASSERT_TRUE(table.write(out));
    out.setPosition(0);
    BTable again;
    ASSERT_TRUE(withTextColumns(again));
    ASSERT_TRUE(again.read(out, false));
    BTable copy;
    ASSERT_TRUE(copy.copyFrom(table));
    for (const BTable* other : {&again, &copy}) {
        ASSERT_EQ(other->count(), table.count());
        for (int row = 0; row < table.count(); ++row) {
            EXPECT_EQ(wideTextAt(*other, row), wideTextAt(table, row)) << row;
            EXPECT_EQ(narrowTextAt(*other, row), narrowTextAt(table, row)) << row;
        }
    }
}

TEST(TableTextsTest, FieldsAddedOrRemovedAfterAReadKeepTheOtherTexts) {
    BTable table;
    readStoredTexts(table);
    ASSERT_TRUE(table.removeField(L"s"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"u", "wstring"));
    ASSERT_TRUE(table.setValue(0, L"u", std::wstring(L"新")));
    for (int row = 0; row < table.count(); ++row) {
        EXPECT_EQ(wideTextAt(table, row), storedTexts()[row].wide) << row;
    }
    std::wstring added;
    ASSERT_TRUE(table.getValue(0, L"u", added));
    EXPECT_EQ(added, L"新");
}

TEST(TableTextsTest, ReadersOnSeveralThreadsSeeTheSameTexts) {
    // Texts held as the bytes they were read from, and as the bytes of texts written into new
    // cells.
    for (const bool written : {false, true}) {
        BTable table;
        holdStoredTexts(table, written);
        if (::testing::Test::HasFatalFailure()) return;
        std::vector<std::vector<std::wstring>> seen(4);
        std::vector<std::thread> readers;
        for (auto& texts : seen) {
            readers.emplace_back([&table, &texts] {
                for (int row = 0; row < table.count(); ++row) {
                    std::wstring text;
                    table.getValue(row, L"t", text);
                    texts.push_back(text);
                }
            });
        }
        for (std::thread& reader : readers) reader.join();
        for (const auto& texts : seen) {
            ASSERT_EQ(texts.size(), storedTexts().size());
            for (size_t row = 0; row < texts.size(); ++row) {
                EXPECT_EQ(texts[row], storedTexts()[row].wide) << written << " " << row;
            }
        }
    }
}

TEST(TableTextsTest, MalformedHeldTextsWriteAsTheirTextsAfterEveryStep) {
    // What happens to the table between its read and the write that is checked.
    enum Step { NOTHING, WRITTEN_BEFORE, EDITED_ELSEWHERE, READ_AGAIN, COPIED };
    for (Step step : {NOTHING, WRITTEN_BEFORE, EDITED_ELSEWHERE, READ_AGAIN, COPIED}) {
        BTable table;
        readStoredTexts(table);
        Bytes expected = rewrittenForm();
        BTable copy;
        const BTable* written = &table;
        switch (step) {
            case NOTHING:
                break;
            case WRITTEN_BEFORE:
                EXPECT_EQ(formOf(table), expected);
                break;
            case EDITED_ELSEWHERE: {
                // As the same table whose texts were all read before the edit writes it.
                BTable decoded;
                readStoredTexts(decoded);
                for (int row = 0; row < decoded.count(); ++row) {
                    wideTextAt(decoded, row);
                    narrowTextAt(decoded, row);
                }
                for (BTable* edited : {&table, &decoded}) {
                    ASSERT_TRUE(edited->setValue(0, L"t", std::wstring(L"新")));
                }
                expected = formOf(decoded);
                break;
            }
            case READ_AGAIN: {
                EXPECT_EQ(formOf(table), expected);
                std::vector<std::pair<std::string, std::string>> stored;
                for (const StoredText& c : storedTexts()) {
                    stored.emplace_back(c.wideBytes, c.narrowBytes);
                }
                ByteArray in = arrayOf(formOfTexts(stored));
                ASSERT_TRUE(table.readData(in, false));
                break;
            }
            case COPIED:
                ASSERT_TRUE(copy.copyFrom(table));
                written = &copy;
                break;
        }
        EXPECT_EQ(formOf(*written), expected) << step;
        EXPECT_EQ(formOf(*written), expected) << step;
        for (int row = 1; row < written->count(); ++row) {
            EXPECT_EQ(wideTextAt(*written, row), storedTexts()[row].wide) << step << " " << row;
        }
    }
}

TEST(TableTextsTest, TablesReadFromOneStreamHoldNoMoreThanTheirOwnForms) {
    // Tables one after another in one stream, as an array of tables holds them, then other
    // bytes.
    const Bytes form = formOfTexts({{"检修", "EQ-1"}, {"open", "EQ-2"}});
    constexpr int kTables = 40;
    Bytes stream;
    for (int i = 0; i < kTables; ++i) stream.insert(stream.end(), form.begin(), form.end());
    stream.insert(stream.end(), 5000, 0x7F);
    ByteArray in = arrayOf(stream);
    std::vector<BTable> tables(kTables);
    for (int i = 0; i < kTables; ++i) {
        ASSERT_TRUE(withTextColumns(tables[i]));
        ASSERT_TRUE(tables[i].read(in, false)) << i;
        const auto& store = static_cast<const kiv::BaseProvider&>(*tables[i].data()->store());
        EXPECT_GT(store.heldTextBytes(), 0u) << i;
        EXPECT_LE(store.heldTextBytes(), form.size()) << i;
    }
    EXPECT_EQ(in.getPosition(), form.size() * kTables);
    for (BTable& table : tables) {
        EXPECT_EQ(wideTextAt(table, 0), L"检修");
        EXPECT_EQ(narrowTextAt(table, 1), "EQ-2");
        EXPECT_EQ(formOf(table), form);
    }
}

TEST(TableTextsTest, HeldBytesGoOnceEveryHeldTextWasRead) {
    // Texts held as the bytes they were read from, and as the bytes of texts written into new
    // cells, read through the table's const reads alone.
    for (const bool written : {false, true}) {
        BTable table;
        holdStoredTexts(table, written);
        if (::testing::Test::HasFatalFailure()) return;
        const BTable& reader = table;
        const auto& store = static_cast<const kiv::BaseProvider&>(*reader.data()->store());
        ASSERT_GT(store.heldTextBytes(), 0u) << written;
        for (int row = 0; row < reader.count(); ++row) {
            EXPECT_EQ(wideTextAt(reader, row), storedTexts()[row].wide) << written << " " << row;
            if (!written) narrowTextAt(reader, row);
        }
        EXPECT_EQ(store.heldTextBytes(), 0u) << written;
        for (int row = 0; row < reader.count(); ++row) {
            EXPECT_EQ(wideTextAt(reader, row), storedTexts()[row].wide) << written << " " << row;
        }
    }
}

TEST(TableTextsTest, HeldBytesOfAppendedTextsAreTheirCodedForms) {
    // Whether the table was reserved for many more rows than it gets.
    for (const bool reserved : {false, true}) {
        BTable table;
        ASSERT_TRUE(withTextColumns(table));
        if (reserved) table.data()->store()->reserve(100000);
        const auto& store = static_cast<const kiv::BaseProvider&>(*table.data()->store());
        // Appended, then all read; then appended again.
        for (int round = 0; round < 2; ++round) {
            size_t bytes = 0;
            for (const std::wstring text : {L"abc", L"检修", L"e\u00E9"}) {
                ASSERT_TRUE(table.setValue(table.append(), L"t", text));
                std::string utf8;
                ASSERT_TRUE(kiv::unicodeToUtf8(text, utf8));
                bytes += 4 + utf8.size();
                EXPECT_EQ(store.heldTextBytes(), bytes) << reserved << round;
            }
            for (int row = 0; row < table.count(); ++row) wideTextAt(table, row);
            EXPECT_EQ(store.heldTextBytes(), 0u) << reserved << round;
        }
    }
}

namespace {

bool insertStoreField(BTable& table, int column, const std::wstring& name, const char* valueType) {
    kiv::BFieldDefine define(kiv::BTable::nil(), name,
                             &kiv::getMetaManager().getMetaMetaDefine(std::string(valueType)),
                             std::wstring(), true, false);
    return table.data()->store()->setField(column, &define);
}

}  // namespace

TEST(TableTextsTest, HeldTextsStayAcrossFieldsAddedAndRemoved) {
    enum Change { ADDED_BEFORE, ADDED_AFTER, OTHER_REMOVED, HELD_REMOVED };
    for (const Change change : {ADDED_BEFORE, ADDED_AFTER, OTHER_REMOVED, HELD_REMOVED}) {
        // The same change to a table whose texts were all read before it.
        BTable held;
        BTable decoded;
        for (BTable* table : {&held, &decoded}) {
            readStoredTexts(*table);
            if (table == &decoded) {
                for (int row = 0; row < table->count(); ++row) {
                    wideTextAt(*table, row);
                    narrowTextAt(*table, row);
                }
            }
            switch (change) {
                case ADDED_BEFORE:
                    ASSERT_TRUE(insertStoreField(*table, 0, L"a", "wstring"));
                    ASSERT_TRUE(table->setValue(1, L"a", std::wstring(L"新")));
                    break;
                case ADDED_AFTER:
                    ASSERT_TRUE(insertStoreField(*table, 3, L"z", "int32"));
                    ASSERT_TRUE(table->setValue(1, L"z", 7));
                    break;
                case OTHER_REMOVED:
                    ASSERT_TRUE(table->removeField(L"n"));
                    break;
                case HELD_REMOVED:
                    ASSERT_TRUE(table->removeField(L"t"));
                    break;
            }
        }
        EXPECT_EQ(formOf(held), formOf(decoded)) << change;
        for (int row = 0; row < held.count(); ++row) {
            if (change != HELD_REMOVED) {
                EXPECT_EQ(wideTextAt(held, row), storedTexts()[row].wide) << change << " " << row;
            }
            EXPECT_EQ(narrowTextAt(held, row), narrowTextAt(decoded, row)) << change << row;
        }
        EXPECT_EQ(formOf(held), formOf(decoded)) << change;
    }
}

TEST(TableTextsTest, FieldAddedBeforeAFullyReadTextColumnIsNoHeldColumn) {
    BTable table;
    ASSERT_TRUE(withTextColumns(table));
    ASSERT_TRUE(table.setValue(table.append(), L"t", std::wstring(L"检修")));
    EXPECT_EQ(wideTextAt(table, 0), L"检修");
    // An odd value, as a held cell's tag would be, in the field now first.
    ASSERT_TRUE(insertStoreField(table, 0, L"a", "int32"));
    ASSERT_TRUE(table.setValue(0, L"a", 7));
    ASSERT_TRUE(table.setValue(table.append(), L"t", std::wstring(L"open")));
    int value = 0;
    ASSERT_TRUE(table.getValue(0, L"a", value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(wideTextAt(table, 0), L"检修");
    EXPECT_EQ(wideTextAt(table, 1), L"open");
}

// A read that takes the form's bytes reads its texts from them in place of a copy: the form is
// left empty, the table writes the same form again, every text reads as it was stored, and a
// change after the read (which moves the held texts into a copy first) keeps the others.
TEST(TableTextsTest, ATakenFormHoldsItsTextsInPlaceOfACopy) {
    std::vector<std::pair<std::string, std::string>> stored;
    for (const StoredText& c : storedTexts()) stored.emplace_back(c.wideBytes, c.narrowBytes);
    const Bytes form = formOfTexts(stored);
    for (const bool changed : {false, true}) {
        BTable table;
        ASSERT_TRUE(withTextColumns(table));
        ByteArray in = arrayOf(form);
        ASSERT_TRUE(table.takeData(in, false)) << changed;
        EXPECT_EQ(in.getLength(), 0u) << changed;
        const auto& store = static_cast<const kiv::BaseProvider&>(*table.data()->store());
        EXPECT_GT(store.heldTextBytes(), 0u) << changed;
        if (changed) {
            // A text written into a new object's empty cell, then one over a held text.
            ASSERT_TRUE(table.setValue(table.append(), L"t", std::wstring(L"新的")));
            ASSERT_TRUE(table.setValue(2, L"t", std::wstring(L"检修")));
            EXPECT_EQ(wideTextAt(table, table.count() - 1), L"新的");
        } else {
            EXPECT_EQ(formOf(table), rewrittenForm());
        }
        for (size_t row = 0; row < storedTexts().size(); ++row) {
            const StoredText& c = storedTexts()[row];
            const int at = static_cast<int>(row);
            EXPECT_EQ(wideTextAt(table, at), changed && row == 2 ? L"检修" : c.wide)
                << changed << " " << row;
            EXPECT_EQ(narrowTextAt(table, at), c.narrowWritten) << changed << " " << row;
        }
        EXPECT_EQ(store.heldTextBytes(), 0u) << changed;
    }
}

// A form whose texts are a small part of it is not kept whole: its texts are copied and the
// caller keeps the bytes. A form the table refuses leaves them as they were too.
TEST(TableTextsTest, AFormMostlyOfOtherCellsOrRefusedStaysWithTheCaller) {
    const Bytes small = formOfTexts({{"a", "b"}});
    Bytes cut = formOfTexts({{std::string(500, 'w'), "b"}});
    cut.resize(cut.size() - 10);
    const Bytes* const forms[] = {&small, &cut};
    for (const Bytes* form : forms) {
        BTable table;
        ASSERT_TRUE(withTextColumns(table));
        ByteArray in = arrayOf(*form);
        const bool read = table.takeData(in, false);
        EXPECT_EQ(read, form == &small);
        EXPECT_EQ(in.getLength(), form->size());
        if (read) {
            EXPECT_EQ(wideTextAt(table, 0), L"a");
        }
    }
}
