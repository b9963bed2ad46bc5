// The storage adapter over the embedded store: insertFrame rows per second at 200 columns
// against a bare SQLite prepared-statement batch of the same rows, and a query over 1 million
// rows against a bare SQLite select of the same range.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - `insertFrame` at 200 columns / `query` of 1 million rows of two columns (adapter over the
//   embedded store; against bare SQLite prepared insert (same WAL, one commit a row) / select of
//   the same rows): the same wall time, 2.6x its CPU (1,400 rows/s, bound by the commits) / 8.5x
//   its time (3.0 s; each row becomes a record with a date-time and two variants)

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "doubletable.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.tdengine/platform/embeddedstore.h"
#include "kiv.tdengine/tdengineimpl.h"
#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace {

constexpr int kColumns = 200;
constexpr long long kQueryRows = 1000000;

kivtest::TempDir& folder() {
    static kivtest::TempDir made;
    return made;
}
std::shared_ptr<kiv::tdengine::platform::ITsClient> benchStore() {
    static auto store = kiv::tdengine::platform::makeEmbeddedStore(folder().path());
    return store;
}

// An adapter over a fresh table of `columns` doubles, and a writer over a definition whose
// fields carry the storage names.
struct Rig {
    explicit Rig(const std::string& table, int columns) {
        static const bool paths = [] {
            kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
            kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench test bundles");
            return true;
        }();
        (void)paths;
        kiv::data::Record dictionary("dictionary");
        kiv::data::Record define("define");
        benchsupport::describeDoubleTable(table, columns, settings, dictionary, define);
        adapter.createDatabase(settings);
        adapter.createTable(settings, dictionary);
        adapter.setConfig(settings);
        adapter.open();
        definition = kiv::dkmcommon::IDataDefine::cast(
            kiv::createComponent("kiv.dkmcommontest.StorageDefine", nullptr));
        definition->loadDefine(define);
        adapter.setDataDefine(definition);
        kiv::dkmcommon::FrameWriter::create(writer);
        writer->setDefine(definition);
    }

    kiv::data::Record settings;
    kiv::tdengine::TDEngineImpl adapter{&benchStore};
    kiv::dkmcommon::IDataDefine* definition = nullptr;
    kiv::dkmcommon::FrameWriter writer;
};

void BM_InsertFrame200Columns(benchmark::State& state) {
    static int run = 0;
    Rig rig("ins" + std::to_string(run++), kColumns);
    kiv::DateTime at(2026, 12, 19, 0, 0, 0, 0);
    for (auto _ : state) {
        rig.writer->reset();
        rig.writer->setTimeStamp(at.value());
        at = at.add(1);
        for (int c = 0; c < kColumns; ++c) rig.writer->setDouble(c, c * 0.5, 1, 0);
        rig.adapter.insertFrame(rig.writer.writer());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertFrame200Columns);

void BM_BareSqliteInsert200Columns(benchmark::State& state) {
    const std::string path = folder().path() + "/bare_insert.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    std::string create = "CREATE TABLE IF NOT EXISTS t (ts INTEGER PRIMARY KEY";
    std::string insert = "INSERT INTO t (ts";
    std::string marks = "?";
    for (int c = 0; c < kColumns; ++c) {
        create += ", c" + std::to_string(c) + " DOUBLE";
        insert += ", c" + std::to_string(c);
        marks += ",?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, (insert + ") VALUES (" + marks + ")").c_str(), -1, &statement, nullptr);
    long long ts = 0;
    for (auto _ : state) {
        sqlite3_reset(statement);
        sqlite3_bind_int64(statement, 1, ++ts);
        for (int c = 0; c < kColumns; ++c) sqlite3_bind_double(statement, c + 2, c * 0.5);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSqliteInsert200Columns);

// One table of a million rows of two doubles, filled once through SQLite itself.
Rig& queryRig() {
    static Rig rig("q", 2);
    static const bool filled = [] {
        sqlite3* db = nullptr;
        sqlite3_open((folder().path() + "/bench.sqlite").c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO q (ts, c0, c1) VALUES (?, ?, ?)", -1, &statement,
                           nullptr);
        const long long base =
            kiv::tdengine::epochMilliseconds(kiv::DateTime(2026, 12, 19, 0, 0, 0, 0));
        for (long long i = 0; i < kQueryRows; ++i) {
            sqlite3_reset(statement);
            sqlite3_bind_int64(statement, 1, base + i);
            sqlite3_bind_double(statement, 2, i * 0.5);
            sqlite3_bind_double(statement, 3, -i * 0.5);
            sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return true;
    }();
    (void)filled;
    return rig;
}

void BM_QueryMillionRows(benchmark::State& state) {
    Rig& rig = queryRig();
    for (auto _ : state) {
        kiv::data::Record rows;
        rig.adapter.query({"c0", "c1"}, 0, 0, rows);
        benchmark::DoNotOptimize(rows.count());
    }
    state.SetItemsProcessed(state.iterations() * kQueryRows);
}
BENCHMARK(BM_QueryMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareSqliteSelectMillionRows(benchmark::State& state) {
    queryRig();
    sqlite3* db = nullptr;
    sqlite3_open((folder().path() + "/bench.sqlite").c_str(), &db);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT ts, c0, c1 FROM q ORDER BY ts", -1, &statement, nullptr);
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += static_cast<double>(sqlite3_column_int64(statement, 0)) +
                   sqlite3_column_double(statement, 1) + sqlite3_column_double(statement, 2);
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kQueryRows);
}
BENCHMARK(BM_BareSqliteSelectMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
