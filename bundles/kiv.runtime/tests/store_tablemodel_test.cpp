// The table store against a plain model (a vector of maps): random appends, sets, clears,
// removals, resizes, logged batches undone or kept, and binary round trips, compared after each
// batch; then the same on two threads at once, each with its own table.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kivtest/tablelogforwarder.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;

namespace {

const wchar_t* const kModelMeta = L"model.test.Row";

using Value = std::variant<int, double, std::wstring>;

struct ModelRow {
    std::string id;
    std::map<std::wstring, Value> cells;
};
using Model = std::vector<ModelRow>;

void registerModelMeta() {
    static const bool registered = kivtest::registerFields(
        kModelMeta, {{L"i", L"int32"}, {L"d", L"double"}, {L"s", L"wstring"}});
    ASSERT_TRUE(registered);
}

// Texts around the inline capacity of a wide string, long ones and texts with a zero inside.
std::wstring textFor(std::mt19937& random) {
    static const std::wstring samples[] = {L"",
                                           L"a",
                                           L"abc",
                                           L"abcd",
                                           L"名称",
                                           L"十五个字符十五个字符十五个字",
                                           std::wstring(16, L'x'),
                                           std::wstring(100, L'长'),
                                           std::wstring(L"a\0b", 3),
                                           std::wstring(L"\0", 1)};
    const size_t n = sizeof samples / sizeof samples[0];
    const size_t pick = random() % (n + 1);
    return pick < n ? samples[pick] : L"名" + std::to_wstring(random() % 100000);
}

// The text as the binary form keeps it: up to its first zero.
std::wstring stored(const std::wstring& text) {
    return text.substr(0, text.find(L'\0'));
}

void expectSame(const BTable& table, const Model& model, const std::string& where) {
    ASSERT_EQ(table.count(), static_cast<int>(model.size())) << where;
    for (int r = 0; r < table.count(); ++r) {
        const ModelRow& row = model[static_cast<size_t>(r)];
        ASSERT_EQ(table.objectId(r), row.id) << where << " row " << r;
        ASSERT_EQ(table.objectIndex(row.id), r) << where << " row " << r;
        for (const wchar_t* field : {L"i", L"d", L"s"}) {
            kiv::BField cell;
            ASSERT_TRUE(table.getValue(r, field, cell)) << where;
            const auto held = row.cells.find(field);
            if (held == row.cells.end()) {
                EXPECT_FALSE(cell.isValueValid()) << where << " row " << r;
                continue;
            }
            ASSERT_TRUE(cell.isValueValid()) << where << " row " << r;
            const Value& value = held->second;
            if (const int* i = std::get_if<int>(&value)) {
                EXPECT_EQ(cell.toInt32(), *i) << where << " row " << r;
            } else if (const double* d = std::get_if<double>(&value)) {
                EXPECT_EQ(cell.toDouble(), *d) << where << " row " << r;
            } else {
                EXPECT_EQ(cell.toWString(), std::get<std::wstring>(value)) << where << " row " << r;
            }
        }
    }
}

// One random edit on the table and the model alike.
void randomEdit(BTable& table, Model& model, std::mt19937& random, int step, int& fresh) {
    const int n = table.count();
    const unsigned op = random() % 100;
    const int index = n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : -1;
    if (step % 20000 == 7777 && n > 0) {
        const std::wstring huge(1 << 20, L'长');
        ASSERT_TRUE(table.setValue(index, L"s", huge));
        model[static_cast<size_t>(index)].cells[L"s"] = huge;
        return;
    }
    // Keeps the table between a few and about a hundred rows.
    if (n < 5 || (op < 14 && n < 120)) {
        if (op % 2 == 0) {
            const int at = table.append();
            ASSERT_EQ(at, n);
            model.push_back({table.objectId(at), {}});
        } else {
            const std::string id = "k" + std::to_string(fresh++);
            ASSERT_EQ(table.appendObjectById(id), n);
            model.push_back({id, {}});
        }
        return;
    }
    if (op < 18) {
        // An id present: its index, nothing added.
        ASSERT_EQ(table.appendObjectById(model[static_cast<size_t>(index)].id), index);
    } else if (op < 26) {
        ASSERT_TRUE(table.remove(index, op % 2 == 0));
        model.erase(model.begin() + index);
    } else if (op < 28) {
        const int size = op == 26 ? n - static_cast<int>(random() % 4) : n + 2;
        ASSERT_TRUE(table.resize(size));
        model.resize(static_cast<size_t>(size));
        for (int r = n; r < size; ++r) model[static_cast<size_t>(r)].id = table.objectId(r);
    } else if (op < 50) {
        const int v = static_cast<int>(random());
        ASSERT_TRUE(table.setValue(index, L"i", v));
        model[static_cast<size_t>(index)].cells[L"i"] = v;
    } else if (op < 65) {
        const double v = static_cast<double>(random()) / 7.0;
        ASSERT_TRUE(table.setValue(index, L"d", v));
        model[static_cast<size_t>(index)].cells[L"d"] = v;
    } else if (op < 92) {
        const std::wstring v = textFor(random);
        ASSERT_TRUE(table.setValue(index, L"s", v));
        model[static_cast<size_t>(index)].cells[L"s"] = v;
    } else {
        const wchar_t* field = op < 95 ? L"i" : op < 97 ? L"d" : L"s";
        ASSERT_TRUE(table.setValue(index, field, kiv::BField()));
        model[static_cast<size_t>(index)].cells.erase(field);
    }
}

// `steps` random edits in logged batches; each batch is kept or undone, and now and then the
// table is written and read back.
void runAgainstModel(unsigned seed, int steps) {
    registerModelMeta();
    std::mt19937 random(seed);
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(kModelMeta));
    Model model;
    int fresh = 0;
    int step = 0;
    for (int batch = 0; step < steps; ++batch) {
        const std::string where =
            "seed " + std::to_string(seed) + " batch " + std::to_string(batch);
        const Model before = model;
        kiv::BTableLog log;
        log.init(table);
        kivtest::TableLogForwarder forwarder(log);
        table.setEventHandler(&forwarder);
        const int size = 1 + static_cast<int>(random() % 60);
        for (int k = 0; k < size; ++k, ++step) {
            randomEdit(table, model, random, step, fresh);
            if (testing::Test::HasFatalFailure()) return;
        }
        expectSame(table, model, where + " edited");
        if (random() % 3 == 0) {
            ASSERT_TRUE(log.cancel()) << where;
            model = before;
            expectSame(table, model, where + " undone");
        } else {
            log.clear();
        }
        table.setEventHandler(nullptr);
        if (random() % 4 == 0) {
            kiv::ByteArray form = kivtest::arrayOf(kivtest::formOf(table));
            BTable copy;
            ASSERT_TRUE(copy.read(form, false)) << where;
            for (ModelRow& row : model) {
                auto text = row.cells.find(L"s");
                if (text != row.cells.end()) {
                    text->second = stored(std::get<std::wstring>(text->second));
                }
            }
            expectSame(copy, model, where + " read back");
            // Later batches go on in the store the read made.
            form.setPosition(0);
            ASSERT_TRUE(table.read(form, false)) << where;
            // A huge text goes through one round trip only: it would slow every later one.
            for (int r = 0; r < table.count(); ++r) {
                auto text = model[static_cast<size_t>(r)].cells.find(L"s");
                if (text == model[static_cast<size_t>(r)].cells.end() ||
                    std::get<std::wstring>(text->second).size() < 1000) {
                    continue;
                }
                ASSERT_TRUE(table.setValue(r, L"s", L"短"));
                text->second = std::wstring(L"短");
            }
        }
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace

TEST(TableModelTest, RandomEditsUndoAndRoundTripsMatchThePlainModel) {
    runAgainstModel(11, 100000);
}

TEST(TableModelTest, TwoThreadsEachWithItsOwnTableMatchTheModel) {
    registerModelMeta();
    // The store shares the meta definitions, the value types and the nil handles between tables.
    std::thread first(runAgainstModel, 100u, 25000);
    std::thread second(runAgainstModel, 101u, 25000);
    first.join();
    second.join();
}
