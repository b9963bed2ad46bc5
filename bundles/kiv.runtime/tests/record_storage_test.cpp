// A record's properties kept in one pooled block and its children's shared keyword index:
// values of every kind through each form, node reuse, reserved room and the child index.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::Variant;

namespace {

using Entry = std::pair<std::string, Variant>;

Variant textValue(const std::string& text) {
    return Variant(text);
}

Variant wideValue(const std::wstring& text) {
    return Variant(text);
}

// One property of every kind the record forms carry, with texts on both sides of the length a
// string keeps without a heap buffer (15 bytes, 3 wide characters), empty, 1 MiB long and with
// NULs inside. Names are listed out of order, more than a store's first room holds.
std::vector<Entry> everyKind(bool withNuls) {
    std::vector<Entry> entries = {
        {"z_char", Variant('x')},
        {"y_byte", Variant(static_cast<unsigned char>(200))},
        {"x_u16", Variant(static_cast<unsigned short>(65000))},
        {"w_i16", Variant(static_cast<short>(-32000))},
        {"v_u32", Variant(4000000000u)},
        {"u_i32", Variant(-2000000000)},
        {"t_u64", Variant(18000000000000000000ull)},
        {"s_i64", Variant(-9000000000000000000ll)},
        {"r_bool", Variant(true)},
        {"q_double", Variant(-1234.5678)},
        {"p_float", Variant(0.25f)},
        {"o_date", Variant(kiv::Date(2024, 2, 29))},
        {"n_time", Variant(kiv::Time(23, 59, 58, 250))},
        {"m_datetime", Variant(kiv::DateTime(2024, 5, 6, 7, 8, 9, 0))},
        {"l_text_empty", textValue("")},
        {"k_text_15", textValue(std::string(15, 'a'))},
        {"j_text_16", textValue(std::string(16, 'b'))},
        {"i_text_1mib", textValue(std::string(1 << 20, 'c'))},
        {"h_wide_empty", wideValue(L"")},
        {"g_wide_3", wideValue(L"温度计")},
        {"f_wide_4", wideValue(L"温度测点")},
        {"e_text_utf8", textValue("Druck \xE5\x8E\x8B\xE5\x8A\x9B")},
    };
    ByteArray bytes;
    const unsigned char raw[] = {0, 1, 2, 255, 0, 7};
    bytes.create(raw, sizeof raw);
    entries.emplace_back("d_bytes", Variant(bytes));
    Record inner("inner");
    inner.setValueByName("a", 1).setValueByName("b", std::string(40, 'q'));
    inner.push("leaf").setValueByName("c", 2.5);
    entries.emplace_back("c_record", Variant(inner));
    if (withNuls) {
        entries.emplace_back("b_text_nul", textValue(std::string("a\0b\0", 4)));
        entries.emplace_back("a_wide_nul", wideValue(std::wstring(L"x\0y", 3)));
    }
    return entries;
}

Record& filled(Record& r, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) r.setValueByName(e.first, e.second);
    return r;
}

// The binary form stores a text up to its first NUL.
Variant cutAtNul(const Variant& v) {
    if (v.type() == kiv::type::TYPE_STR)
        return Variant(v.toString().substr(0, v.toString().find('\0')));
    if (v.type() == kiv::type::TYPE_WSTR) {
        return Variant(v.toWString().substr(0, v.toWString().find(L'\0')));
    }
    return v;
}

// Every entry present with its kind and value, the names in order and nothing else.
void expectHolds(const Record& r, const std::vector<Entry>& entries, const std::string& form,
                 bool textsCutAtNul = false) {
    SCOPED_TRACE(form);
    ASSERT_EQ(r.propertyCount(), entries.size());
    for (const Entry& e : entries) {
        const Variant& v = r.getValueByName(e.first);
        ASSERT_EQ(v.type(), e.second.type()) << e.first;
        EXPECT_EQ(v.compare(textsCutAtNul ? cutAtNul(e.second) : e.second), 0) << e.first;
    }
    std::vector<std::string> names;
    r.propertyNameArray(names);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(RecordStorage, EveryKindSurvivesEachForm) {
    const std::vector<Entry> entries = everyKind(true);
    Record src("src");
    filled(src, entries);
    expectHolds(src, entries, "set");

    ByteArray bytes;
    ASSERT_TRUE(src.write(bytes));
    Record fromBytes;
    bytes.setPosition(0);
    ASSERT_TRUE(fromBytes.read(bytes));
    expectHolds(fromBytes, entries, "binary", true);

    // Written again, the bytes do not move.
    ByteArray again;
    ASSERT_TRUE(fromBytes.write(again));
    ASSERT_EQ(again.getLength(), bytes.getLength());
    EXPECT_TRUE(
        std::equal(bytes.getBuffer(), bytes.getBuffer() + bytes.getLength(), again.getBuffer()));

    Record& copy = src.clone();
    expectHolds(copy, entries, "clone");
    Record::release(&copy);

    Record target("target");
    target.setValueByName("old", 1);
    ASSERT_TRUE(target.copyFrom(src));
    expectHolds(target, entries, "copyFrom");

    Record other("other");
    ASSERT_TRUE(other.swap(target));
    expectHolds(other, entries, "swap");
    EXPECT_EQ(target.propertyCount(), 0u);
}

// A child whose store shares its block holds what a pushed one holds, beyond its room too, and
// keeps it when it leaves its parent or trades places, and its block when it is removed.
TEST(RecordStorage, ChildPushedWithRoomHoldsWhatAPushedOneHolds) {
    const std::vector<Entry> entries = everyKind(true);
    for (const unsigned room : {0u, 1u, 2u, 64u}) {
        SCOPED_TRACE(room);
        Record parent("parent");
        Record& child = filled(parent.pushWithRoom("child", room), entries);
        EXPECT_EQ(child.keyword(), "child");
        EXPECT_TRUE(&child.parent() == &parent);
        expectHolds(child, entries, "with room");

        Record& copy = child.clone();
        expectHolds(copy, entries, "clone");
        Record::release(&copy);

        Record other("other");
        ASSERT_TRUE(other.swap(child));
        expectHolds(other, entries, "swap");
        ASSERT_TRUE(other.swap(child));

        Record& taken = parent.takeout(0u);
        ASSERT_TRUE(taken.isValid());
        EXPECT_EQ(parent.count(), 0u);
        taken.removeProperty("z_char");
        taken.setValueByName("z_char", 'y');
        EXPECT_EQ(taken.propertyCount(), entries.size());
        Record::release(&taken);

        filled(parent.pushWithRoom("again", room), entries);
        EXPECT_TRUE(parent.remove(0u));
    }
    EXPECT_FALSE(Record::nil().pushWithRoom("x", 2).isValid());
}

TEST(RecordStorage, EveryKindSurvivesTheTextForm) {
    // The text form is line-oriented and carries no NULs inside texts.
    const std::vector<Entry> entries = everyKind(false);
    Record src("src");
    filled(src, entries);
    std::string text;
    ASSERT_TRUE(src.writeToString(text));
    Record back;
    ASSERT_TRUE(back.loadFromString(text));
    expectHolds(back, entries, "text");
    std::string again;
    ASSERT_TRUE(back.writeToString(again));
    EXPECT_EQ(again, text);
}

TEST(RecordStorage, ValuesKeepTheirPlaceWhileOthersComeAndGo) {
    Record r("r");
    Variant& first = r("m", true);
    first.set(std::string("kept"));
    const std::string* text = r.getValueByName("m").toStringPtr();
    // Many more than the first room, in both orders, with removals that free nodes for reuse.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) r.setValueByName("a" + std::to_string(i), i + round);
        for (int i = 49; i >= 0; --i) r.setValueByName("z" + std::to_string(i), -i);
        for (int i = 0; i < 50; i += 2) {
            ASSERT_TRUE(r.removeProperty("a" + std::to_string(i)));
            ASSERT_TRUE(r.removeProperty("z" + std::to_string(i)));
        }
    }
    EXPECT_EQ(&r.getValueByName("m"), &first);
    EXPECT_EQ(r.getValueByName("m").toStringPtr(), text);
    EXPECT_EQ(*text, "kept");
    EXPECT_EQ(r.propertyCount(), 51u);
    for (int i = 1; i < 50; i += 2) {
        EXPECT_EQ(r.getValueByName("a" + std::to_string(i)).toInt32(), i + 19);
        EXPECT_EQ(r.getValueByName("z" + std::to_string(i)).toInt32(), -i);
        EXPECT_FALSE(r.getValueByName("a" + std::to_string(i - 1)).isValueValid());
    }
}

// Records of a value or two made and ended one after another, as readers of a view do, each
// over the blocks and texts the one before gave back: each holds only its own values.
TEST(RecordStorage, ShortLivedRecordsHoldOnlyTheirOwnValues) {
    const std::wstring wide100(100, L'长');
    const Variant values[] = {
        Variant(7),         wideValue(L"文1"),  wideValue(L"温度测点"),   Variant(-3),
        wideValue(wide100), textValue("pump"),  wideValue(L"温度测点二"), wideValue(L""),
        Variant(2.5),       wideValue(L"压力"),
    };
    Record alive("alive");
    std::vector<std::uint64_t> stamps;
    for (int round = 0; round < 3; ++round) {
        for (const Variant& value : values) {
            {
                Record two;
                two.setValueByName("a", value);
                two.setValueByName("b", Variant(round));
                ASSERT_EQ(two.propertyCount(), 2u);
                stamps.push_back(two.propertyStamp());
            }
            Record one;
            one.setValueByName("value", value);
            ASSERT_EQ(one.propertyCount(), 1u);
            stamps.push_back(one.propertyStamp());
            ASSERT_EQ(one.getValueByName("value").type(), value.type());
            EXPECT_EQ(one.getValueByName("value").compare(value), 0);
            EXPECT_FALSE(one.getValueByName("a").isValueValid());
            // A text kept by a live record is its own, whatever is made and ended after it.
            alive.setValueByName("last", one.getValueByName("value"));
        }
        EXPECT_EQ(alive.getValueByName("last").toWString(), L"压力");
    }
    // Each record's properties have a stamp no other had, whatever block they live in.
    std::sort(stamps.begin(), stamps.end());
    EXPECT_EQ(std::adjacent_find(stamps.begin(), stamps.end()), stamps.end());
    Variant wide(L"温度测点");
    Variant copy(wide);
    wide = Variant(1);
    Variant again(L"另一个文本");
    EXPECT_EQ(copy.toWString(), L"温度测点");
    EXPECT_EQ(again.toWString(), L"另一个文本");
}

// Texts and records given back on a thread that ends go with it; a value made on one thread
// and ended on another is whole on both.
TEST(RecordStorage, ValuesEndedOnOtherThreadsStayWhole) {
    Record made;
    made.setValueByName("value", wideValue(L"主线程文本"));
    Record fromThread;
    std::thread worker([&made, &fromThread] {
        for (int i = 0; i < 40; ++i) {
            Record one;
            one.setValueByName("value", wideValue(L"工作线程" + std::to_wstring(i)));
        }
        fromThread.setValueByName("value", wideValue(L"工作线程结果"));
        made.clearProperty();
    });
    worker.join();
    EXPECT_EQ(made.propertyCount(), 0u);
    EXPECT_EQ(fromThread.getValueByName("value").toWString(), L"工作线程结果");
    fromThread.clearProperty();
    Record next;
    next.setValueByName("value", wideValue(L"之后"));
    EXPECT_EQ(next.getValueByName("value").toWString(), L"之后");
}

TEST(RecordStorage, ReservedRoomHoldsMoreThanAskedAndKeepsValues) {
    Record r("r");
    r.reserveProperties(3);
    for (int i = 0; i < 40; ++i) r.setValueByName("p" + std::to_string(100 + i), i);
    // Room asked for a record that holds properties changes nothing.
    r.reserveProperties(1000);
    EXPECT_EQ(r.propertyCount(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(r.getValueByName("p" + std::to_string(100 + i)).toInt32(), i);

    Record::nil().reserveProperties(5);
    EXPECT_EQ(Record::nil().propertyCount(), 0u);

    // Cleared, the record is as one that had properties once: empty, not fresh.
    r.clearProperty();
    EXPECT_EQ(r.propertyCount(), 0u);
    Record fresh("r");
    Record emptied("r");
    emptied.setValueByName("x", 1);
    emptied.clearProperty();
    EXPECT_TRUE(r.as(emptied));
    EXPECT_FALSE(r.as(fresh));
}

TEST(RecordStorage, ABinaryPropertyCountBeyondTheBytesFailsWithoutAHugeRoom) {
    ByteArray bytes;
    bytes.writeString(std::string("k"));
    bytes.write(0x7FFFFFF0);  // property count
    bytes.writeString(std::string("a"));
    bytes.setPosition(0);
    Record r;
    EXPECT_FALSE(r.read(bytes));
}

// A plain model of the children's keyword index: each newcomer after the children of its
// keyword, in the order the calls came.
struct IndexModel {
    std::vector<std::pair<std::string, int>> ordered;
    std::vector<int> index;  // ids

    const std::string& keywordOf(int id) const {
        for (const auto& c : ordered) {
            if (c.second == id) return c.first;
        }
        static const std::string none;
        return none;
    }
    void add(size_t pos, const std::string& keyword, int id) {
        ordered.insert(ordered.begin() + std::min(pos, ordered.size()), {keyword, id});
        size_t at = 0;
        while (at < index.size() && !(keyword < keywordOf(index[at]))) ++at;
        index.insert(index.begin() + at, id);
    }
    void remove(size_t pos) {
        const int id = ordered[pos].second;
        index.erase(std::find(index.begin(), index.end(), id));
        ordered.erase(ordered.begin() + pos);
    }
    // The newcomer keeps the old one's index place under the same keyword, otherwise it goes
    // after the entries of its own.
    void replace(size_t pos, const std::string& keyword, int id) {
        auto entry = std::find(index.begin(), index.end(), ordered[pos].second);
        if (ordered[pos].first == keyword) {
            *entry = id;
            ordered[pos] = {keyword, id};
            return;
        }
        remove(pos);
        add(pos, keyword, id);
    }
};

void expectSameChildren(const Record& r, const IndexModel& model) {
    ASSERT_EQ(r.count(), model.ordered.size());
    for (unsigned i = 0; i < r.count(); ++i) {
        ASSERT_EQ(r.at(i).keyword(), model.ordered[i].first) << i;
        ASSERT_EQ(r.at(i).getValueByName("id").toInt32(), model.ordered[i].second) << i;
        ASSERT_EQ(r.at(i).index(), static_cast<int>(i));
    }
    for (unsigned i = 0; i < model.index.size(); ++i) {
        ASSERT_EQ(r.const_sortedAt(i).getValueByName("id").toInt32(), model.index[i]) << i;
    }
    for (const char* keyword : {"a", "b", "c", "d"}) {
        std::vector<int> ids;
        for (int id : model.index) {
            if (model.keywordOf(id) == keyword) ids.push_back(id);
        }
        ASSERT_EQ(r.countForKeyword(keyword), ids.size()) << keyword;
        for (unsigned n = 0; n < ids.size(); ++n) {
            ASSERT_EQ(r.at(keyword, n).getValueByName("id").toInt32(), ids[n]) << keyword << n;
        }
        EXPECT_EQ(r.at(keyword).isValid(), !ids.empty());
    }
}

// The same change on the record and the model: an append (op below 6, or no children), an
// insert at a random place (op 6 or 7) or the removal of a random child.
void changeAtRandom(Record& r, IndexModel& model, int op, const std::string& keyword,
                    std::mt19937& random, int& nextId) {
    if (op < 6 || model.ordered.empty()) {
        const int id = nextId++;
        r.push(keyword).setValueByName("id", id);
        model.add(model.ordered.size(), keyword, id);
    } else if (op < 8) {
        const size_t pos = random() % (model.ordered.size() + 1);
        const int id = nextId++;
        r.insert(static_cast<int>(pos), keyword).setValueByName("id", id);
        model.add(pos, keyword, id);
    } else {
        const size_t pos = random() % model.ordered.size();
        ASSERT_TRUE(r.remove(static_cast<unsigned>(pos)));
        model.remove(pos);
    }
}

// A look-up that misses notes where its keyword would go; the child added next takes that
// place only when it still holds: after a look-up of another keyword, of another record, or a
// child added or removed between look-up and add, the index is the one appends one by one make.
TEST(RecordStorage, ChildKeywordIndexHoldsAfterMissedLookUps) {
    std::mt19937 random(83);
    Record r("root");
    Record other("other");
    other.push("c5");
    IndexModel model;
    int nextId = 0;
    for (int step = 0; step < 400; ++step) {
        const std::string keyword = "c" + std::to_string(random() % 60);
        const std::string elsewhere = "c" + std::to_string(random() % 60);
        const bool known =
            std::any_of(model.ordered.begin(), model.ordered.end(),
                        [&keyword](const auto& child) { return child.first == keyword; });
        ASSERT_EQ(r.at(keyword).isValid(), known) << "seed 83 step " << step;
        switch (random() % 6) {
            case 0:
                (void)r.at(elsewhere);
                break;
            case 1:
                (void)other.at(elsewhere);
                break;
            case 2: {
                const int id = nextId++;
                r.push(elsewhere).setValueByName("id", id);
                model.add(model.ordered.size(), elsewhere, id);
                break;
            }
            case 3:
                if (!model.ordered.empty()) {
                    const size_t pos = random() % model.ordered.size();
                    ASSERT_TRUE(r.remove(static_cast<unsigned>(pos)));
                    model.remove(pos);
                }
                break;
            default:
                break;
        }
        const int id = nextId++;
        const size_t pos =
            random() % 3 == 0 ? random() % (model.ordered.size() + 1) : model.ordered.size();
        r.insert(static_cast<int>(pos), keyword).setValueByName("id", id);
        model.add(pos, keyword, id);
        expectSameChildren(r, model);
        if (HasFatalFailure()) FAIL() << "seed 83 step " << step;
    }
}

TEST(RecordStorage, ChildKeywordIndexFollowsAppendsInsertsAndRemovals) {
    std::mt19937 random(59);
    const char* const keywords[] = {"a", "b", "c", "d"};
    for (int trial = 0; trial < 20; ++trial) {
        Record r("root");
        IndexModel model;
        int nextId = 0;
        // Mostly in keyword order at first, as readers build, then anything.
        for (int step = 0; step < 120; ++step) {
            const int op = static_cast<int>(random() % 10);
            const std::string keyword = keywords[step < 30 ? step / 8 : random() % 4];
            changeAtRandom(r, model, step < 30 ? 0 : op, keyword, random, nextId);
            expectSameChildren(r, model);
        }
        // Read back, the children come in document order and the index is built anew.
        ByteArray bytes;
        ASSERT_TRUE(r.write(bytes));
        bytes.setPosition(0);
        Record back;
        ASSERT_TRUE(back.read(bytes));
        ASSERT_EQ(back.count(), r.count());
        for (unsigned i = 0; i < r.count(); ++i) {
            EXPECT_EQ(back.at(i).keyword(), r.at(i).keyword());
            EXPECT_EQ(back.at(i).index(), static_cast<int>(i));
        }
        for (const char* keyword : keywords) {
            ASSERT_EQ(back.countForKeyword(keyword), r.countForKeyword(keyword));
        }
        // A clone keeps the document order and indexes equal keywords as the read-back does.
        Record& copy = r.clone();
        ASSERT_EQ(copy.count(), r.count());
        for (unsigned i = 0; i < r.count(); ++i) {
            EXPECT_EQ(copy.at(i).getValueByName("id").toInt32(),
                      r.at(i).getValueByName("id").toInt32());
            EXPECT_EQ(copy.at(i).index(), static_cast<int>(i));
            EXPECT_TRUE(copy.at(i).parent().is(copy));
        }
        for (const char* keyword : keywords) {
            ASSERT_EQ(copy.countForKeyword(keyword), back.countForKeyword(keyword));
            for (unsigned n = 0; n < back.countForKeyword(keyword); ++n) {
                EXPECT_EQ(copy.at(keyword, n).getValueByName("id").toInt32(),
                          back.at(keyword, n).getValueByName("id").toInt32())
                    << keyword << n;
            }
        }
        // The copy then takes appends, inserts and removals like any record; its model indexes
        // equal keywords in document order, as the read-back does.
        std::mt19937 copySteps(trial);
        IndexModel copied;
        for (const auto& child : model.ordered) {
            copied.add(copied.ordered.size(), child.first, child.second);
        }
        expectSameChildren(copy, copied);
        for (int step = 0; step < 30; ++step) {
            const int op = static_cast<int>(copySteps() % 10);
            const std::string keyword = keywords[copySteps() % 4];
            changeAtRandom(copy, copied, op, keyword, copySteps, nextId);
            expectSameChildren(copy, copied);
        }
        Record::release(&copy);
    }
}

TEST(RecordStorage, ChildKeywordIndexFollowsReplacesAndCopies) {
    std::mt19937 random(83);
    const char* const keywords[] = {"a", "b", "c", "d"};
    for (int trial = 0; trial < 20; ++trial) {
        Record r("root");
        IndexModel model;
        int nextId = 0;
        // In keyword order at first (the list is its own index), then anything.
        for (int step = 0; step < 120; ++step) {
            const bool ordered = step < 40;
            const std::string keyword = keywords[ordered ? step / 10 : random() % 4];
            if (!model.ordered.empty() && random() % 3 == 0) {
                // Mostly the keyword standing there or a neighbour's, so the list may stay the
                // index; sometimes any.
                const size_t pos = random() % model.ordered.size();
                std::string with = keyword;
                if (ordered || random() % 2 == 0) with = model.ordered[pos].first;
                const int id = nextId++;
                Record& next = kiv::data::createRecord(with);
                next.setValueByName("id", id);
                ASSERT_TRUE(r.replace(static_cast<unsigned>(pos), next).is(next));
                model.replace(pos, with, id);
            } else {
                changeAtRandom(r, model, ordered ? 0 : static_cast<int>(random() % 10), keyword,
                               random, nextId);
            }
            expectSameChildren(r, model);
            if (HasFatalFailure()) FAIL() << "trial " << trial << " step " << step;
        }
        // Copies index their children in one go, equal keywords in document order.
        IndexModel inDocumentOrder;
        for (const auto& child : model.ordered) {
            inDocumentOrder.add(inDocumentOrder.ordered.size(), child.first, child.second);
        }
        Record& copy = r.clone();
        expectSameChildren(copy, inDocumentOrder);
        Record into("into");
        into.push("z");
        ASSERT_TRUE(into.copyFrom(r));
        expectSameChildren(into, inDocumentOrder);
        for (unsigned i = 0; i < into.count(); ++i) EXPECT_TRUE(into.at(i).parent().is(into));
        ByteArray bytes;
        ASSERT_TRUE(r.write(bytes));
        bytes.setPosition(0);
        Record back;
        ASSERT_TRUE(back.read(bytes));
        expectSameChildren(back, inDocumentOrder);
        // Each then takes further changes like any record.
        for (Record* target : {&copy, &into, &back}) {
            IndexModel next = inDocumentOrder;
            std::mt19937 steps(trial);
            for (int step = 0; step < 20; ++step) {
                changeAtRandom(*target, next, static_cast<int>(steps() % 10), keywords[steps() % 4],
                               steps, nextId);
                expectSameChildren(*target, next);
            }
        }
        Record::release(&copy);
    }
}

TEST(RecordStorage, ABinaryReadFailingInTheChildrenKeepsThoseReadBefore) {
    Record r("root");
    for (const char* keyword : {"b", "a", "c"}) r.push(keyword).push("inner");
    ByteArray bytes;
    ASSERT_TRUE(r.write(bytes));
    // Cut inside the last child: the two before it stay, indexed.
    ByteArray cut(bytes);
    ASSERT_TRUE(cut.resize(bytes.getLength() - 3));
    cut.setPosition(0);
    Record back;
    EXPECT_FALSE(back.read(cut));
    ASSERT_EQ(back.count(), 2u);
    EXPECT_EQ(back.at(0u).keyword(), "b");
    EXPECT_EQ(back.at(1u).keyword(), "a");
    EXPECT_EQ(back.at(1u).index(), 1);
    EXPECT_TRUE(back.at("a").is(back.at(1u)));
    EXPECT_TRUE(back.at("b").is(back.at(0u)));
    EXPECT_FALSE(back.at("c").isValid());
    EXPECT_EQ(back.at(0u).count(), 1u);
    EXPECT_TRUE(back.sortedAt(0).is(back.at(1u)));
    EXPECT_TRUE(back.at(1u).parent().is(back));
}

TEST(RecordStorage, SortingChildrenKeepsTheKeywordIndex) {
    Record r("root");
    // In keyword order: the ordered list serves as the index until the sort reorders it.
    for (int i = 0; i < 6; ++i) r.push(i < 3 ? "a" : "b").setValueByName("v", 6 - i);
    struct ByValue : kiv::data::IRecordCompare {
        bool compare(const Record& a, const Record& b) override {
            return a.getValueByName("v").toInt32() < b.getValueByName("v").toInt32();
        }
    } byValue;
    ASSERT_TRUE(r.sort(&byValue));
    EXPECT_EQ(r.at(0u).keyword(), "b");
    EXPECT_EQ(r.at(0u).index(), 0);
    EXPECT_EQ(r.countForKeyword("a"), 3u);
    EXPECT_EQ(r.at("a", 0).getValueByName("v").toInt32(), 6);
    EXPECT_EQ(r.at("b", 2).getValueByName("v").toInt32(), 1);
    // The index keeps the order the children came in, not the sorted one.
    EXPECT_EQ(r.indexOf("a"), 5);
    // After the sort, an append out of keyword order still finds its place.
    r.push("a").setValueByName("v", 0);
    EXPECT_EQ(r.countForKeyword("a"), 4u);
    EXPECT_EQ(r.at("a", 3).getValueByName("v").toInt32(), 0);
    r.clearChildren();
    r.push("b");
    r.push("a");
    EXPECT_EQ(r.const_sortedAt(0).keyword(), "a");
    EXPECT_EQ(r.indexOf("b"), 0);
    // Two children kept inside the list, cleared, then more than fit there.
    r.clearChildren();
    EXPECT_EQ(r.count(), 0u);
    for (const char* keyword : {"c", "a", "b", "a"}) r.push(keyword);
    ASSERT_EQ(r.count(), 4u);
    EXPECT_EQ(r.at(3u).keyword(), "a");
    EXPECT_EQ(r.at(3u).index(), 3);
    EXPECT_EQ(r.indexOf("a", 1), 3);
    EXPECT_EQ(r.indexOf("c"), 0);
    ASSERT_TRUE(r.remove(0u));
    EXPECT_EQ(r.indexOf("a", 1), 2);
    EXPECT_EQ(r.at(0u).keyword(), "a");
}

// Siblings of one shape, as the text reader gives the later ones their property room.
const char* const kShapedSiblings =
    "root{\n"
    "  item{a=1;string b=\"first text, past the inline length\";c=1.5;}\n"
    "  item{a=2;string b=\"second text, past the inline length\";c=2.5;}\n"
    "  item{a=3;string b=\"third text, past the inline length\";c=3.5;}\n"
    "}\n";

void expectItem(const Record& item, int a, const std::string& b) {
    EXPECT_EQ(item.getValueByName("a").toInt32(), a);
    EXPECT_EQ(item.getValueByName("b").toString(), b);
}

TEST(RecordStorage, ParsedSiblingsHoldTheirValuesThroughEveryChange) {
    struct Case {
        const char* name;
        // Changes the third item; `outside` is a record of the test's own, destroyed after the
        // parsed tree.
        void (*change)(Record& item, Record& outside);
        // What the third item and `outside` hold afterwards, checked once the tree is gone too.
        void (*check)(const Record& outside);
    };
    const Case cases[] = {
        {"grows past its room and keeps its values in place",
         [](Record& item, Record& outside) {
             const Variant* a = &item.getValueByName("a");
             const std::string* b = item.getValueByName("b").toStringPtr();
             for (int i = 0; i < 60; ++i) item.setValueByName("p" + std::to_string(i), i);
             for (int i = 0; i < 60; i += 3) item.removeProperty("p" + std::to_string(i));
             EXPECT_EQ(&item.getValueByName("a"), a);
             EXPECT_EQ(item.getValueByName("b").toStringPtr(), b);
             EXPECT_EQ(item.propertyCount(), 43u);
             outside.copyFrom(item);
         },
         [](const Record& outside) {
             expectItem(outside, 3, "third text, past the inline length");
             EXPECT_EQ(outside.getValueByName("p59").toInt32(), 59);
             EXPECT_FALSE(outside.getValueByName("p57").isValueValid());
         }},
        {"cleared, reserved and filled again",
         [](Record& item, Record& outside) {
             item.clearProperty();
             EXPECT_EQ(item.propertyCount(), 0u);
             item.reserveProperties(8);
             item.setValueByName("a", 30).setValueByName("b", std::string(40, 'x'));
             outside.copyFrom(item);
         },
         [](const Record& outside) { expectItem(outside, 30, std::string(40, 'x')); }},
        {"swapped with a record outside the tree",
         [](Record& item, Record& outside) {
             outside.setValueByName("a", 7).setValueByName("b", std::string("outside"));
             ASSERT_TRUE(item.swap(outside));
             expectItem(item, 7, "outside");
         },
         [](const Record& outside) {
             expectItem(outside, 3, "third text, past the inline length");
         }},
        {"swapped without children with its sibling",
         [](Record& item, Record& outside) {
             ASSERT_TRUE(item.swapWithoutChild(item.parent().at(1u)));
             expectItem(item.parent().at(1u), 3, "third text, past the inline length");
             outside.copyFrom(item);
         },
         [](const Record& outside) {
             expectItem(outside, 2, "second text, past the inline length");
         }},
        {"copied over from another record",
         [](Record& item, Record& outside) {
             Record source("item");
             source.setValueByName("a", 9).setValueByName("b", std::string(20, 'y'));
             ASSERT_TRUE(item.copyFrom(source));
             outside.copyFrom(item);
         },
         [](const Record& outside) { expectItem(outside, 9, std::string(20, 'y')); }},
        {"cloned, taken out and released",
         [](Record& item, Record& outside) {
             Record& copy = item.clone();
             outside.pushWithoutClone(copy);
             Record& taken = item.parent().takeout(2u);
             ASSERT_TRUE(taken.isValid());
             Record::release(&taken);
         },
         [](const Record& outside) {
             ASSERT_EQ(outside.count(), 1u);
             expectItem(outside.at(0u), 3, "third text, past the inline length");
         }},
        {"read back over from the binary form",
         [](Record& item, Record& outside) {
             Record source("item");
             source.setValueByName("a", 11).setValueByName("b", std::string("read"));
             ByteArray bytes;
             ASSERT_TRUE(source.write(bytes));
             bytes.setPosition(0);
             ASSERT_TRUE(item.read(bytes));
             outside.copyFrom(item);
         },
         [](const Record& outside) { expectItem(outside, 11, "read"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record outside("item");
        {
            Record root;
            ASSERT_TRUE(root.loadFromString(kShapedSiblings));
            ASSERT_EQ(root.count(), 3u);
            expectItem(root.at(1u), 2, "second text, past the inline length");
            c.change(root.at(2u), outside);
            expectItem(root.at(0u), 1, "first text, past the inline length");
        }
        c.check(outside);
    }
}

TEST(RecordStorage, SwappedChildListsFollowTheirNewParents) {
    // Counts on both sides of the two children a list holds without a heap block.
    const unsigned counts[] = {0, 1, 2, 3, 6};
    for (unsigned left : counts) {
        for (unsigned right : counts) {
            SCOPED_TRACE(std::to_string(left) + " with " + std::to_string(right));
            Record a("a");
            Record b("b");
            for (unsigned i = 0; i < left; ++i)
                a.push(i % 2 ? "y" : "x").setValueByName("id", int(i));
            for (unsigned i = 0; i < right; ++i) b.push("z").setValueByName("id", int(100 + i));
            ASSERT_TRUE(a.swap(b));
            ASSERT_EQ(a.count(), right);
            ASSERT_EQ(b.count(), left);
            for (unsigned i = 0; i < right; ++i) {
                EXPECT_TRUE(a.at(i).parent().is(a));
                EXPECT_EQ(a.at(i).index(), int(i));
                EXPECT_EQ(a.at("z", i).getValueByName("id").toInt32(), int(100 + i));
            }
            for (unsigned i = 0; i < left; ++i) EXPECT_TRUE(b.at(i).parent().is(b));
            EXPECT_EQ(b.countForKeyword("x"), (left + 1) / 2);
            EXPECT_EQ(b.countForKeyword("y"), left / 2);
            // Both keep growing past what they held.
            a.push("a0");
            b.push("a0");
            EXPECT_EQ(a.at(0u).keyword(), right > 0 ? "z" : "a0");
            EXPECT_TRUE(b.at("a0").parent().is(b));
        }
    }
    // A record whose children were all removed is still told apart from a fresh one.
    Record emptied("r");
    emptied.push("c");
    emptied.clearChildren();
    Record fresh("r");
    EXPECT_FALSE(emptied.as(fresh));
    Record other("r");
    ASSERT_TRUE(other.swap(emptied));
    EXPECT_TRUE(emptied.as(fresh));
    EXPECT_FALSE(other.as(fresh));
}

TEST(RecordStorage, ACopysPropertiesChangeApartFromItsSource) {
    // More names than a store's first room, so the copies' nodes come from grown chunks too.
    Record src("src");
    for (int i = 0; i < 12; ++i) src.setValueByName("p" + std::to_string(10 + 2 * i), i);
    src.setValueByName("text", std::wstring(L"温度测点"));
    Record& cloned = src.clone();
    Record copied("copied");
    copied.setValueByName("old", 1);
    ASSERT_TRUE(copied.copyFrom(src));
    for (Record* copy : {&cloned, &copied}) {
        SCOPED_TRACE(copy->keyword());
        copy->setValueByName("p10", 100);
        *copy->getValueByName("text").toWStringPtr() = L"changed";
        ASSERT_TRUE(copy->removeProperty("p20"));
        // New names before, between and after the copied ones.
        copy->setValueByName("a", 1).setValueByName("p11", 2).setValueByName("zz", 3);
        std::vector<std::string> names;
        copy->propertyNameArray(names);
        EXPECT_EQ(names.size(), 15u);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(copy->getValueByName("p10").toInt32(), 100);
        EXPECT_EQ(copy->getValueByName("p11").toInt32(), 2);
        EXPECT_EQ(copy->getValueByName("p32").toInt32(), 11);
        EXPECT_FALSE(copy->getValueByName("p20").isValueValid());
    }
    EXPECT_EQ(src.propertyCount(), 13u);
    EXPECT_EQ(src.getValueByName("p10").toInt32(), 0);
    EXPECT_EQ(src.getValueByName("p20").toInt32(), 5);
    EXPECT_EQ(src.getValueByName("text").toWString(), L"温度测点");
    Record::release(&cloned);
}

}  // namespace
