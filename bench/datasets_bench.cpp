// A data set's load of one table (100,000 objects of 10 fields) against the store's bare
// readData of the same bytes (goal: at most 1.1x), and a save of 10,000 modified objects through
// the local provider and the database servlet against one bare SQLite transaction writing the
// same table's bytes (goal: at most 1.3x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - one table of 100,000 objects x 10 fields loaded through a data set ("kiv.mvc3.DataSet"
//   `loadData`; against the store's bare `BTable::readData` of the same bytes (with its table
//   made)): 354 ms against 668 ms (0.5x; goal 1.1x: met; one run each at load 13 of 15 cores)
// - a save of 10,000 modified objects (local provider and "kiv.database.DatabaseServlet"; against
//   one bare SQLite transaction writing the same table's bytes): earlier 148 ms against 4.1 ms
//   (36x). 2026-12-29 (release build with tests, pinned to an idle core, medians of three,
//   before and after run alternately twice): before 87.1 / 73.2 ms against 3.40 / 3.85 ms
//   (26x / 19x; CPU 67 / 66 ms against 1.5 ms); after the servlet keeps its copy of the stored
//   table (no read-back) and the log is written and replayed by the rows it remembers, 57.5 /
//   53.7 ms against 3.26 / 3.45 ms (18x / 16x; CPU 47 / 45 ms against 1.4 / 1.5 ms; earlier
//   alternations on loaded cores gave 14-19x against 19-26x). Goal 1.3x: missed. Profile of
//   the save now (perf, share of the save): the data set's change log written 35-44% (its table
//   of changed values built object by object: id copies, id-index inserts, cells copied by
//   field name; then written), the servlet reading it back 13-17% (10,000 ids parsed and
//   indexed twice: entries and changed-values table), replayed on the copy 10-13% (one id
//   look-up per object), the whole table written 10% and SQLite's step and commit 15%. The
//   log's binary form is the wire format, and the stored row holds the whole table's binary
//   form, which other programs read: what is left is the table store's per-object cost
//   (36-character id texts on the heap, cells reached by field name).
//   2026-12-30 (pinned, medians of three, before and after run alternately twice, machine at
//   load 8-12): the local provider hands the servlet the tables' logs themselves and the
//   servlet replays them on its copy straight from the edited table (no change log written and
//   read back in the process). 14.4 / 18.1 ms against 3.38 / 3.08 ms (4.3x / 5.9x; CPU 14.0 /
//   17.6 ms) where the build before took 49.6 / 45.7 ms against 3.62 / 3.45 ms (14x / 13x).
//   Goal 1.3x: missed. Profile of the saves (perf, the untimed first save of the new objects
//   included, 8%): the replay 51% (per modified object the walk of its entry and two checks
//   of the remembered rows, mostly cache misses on the heap id texts, 22%; the cell copied and
//   its edit mark settled by field name 9%; the entries sorted by id 6%), the copy's whole
//   binary form written 36%, the changed blocks written into the blob 4%. The
//   reference binds bytes written before its loop: a save that writes the table's form cannot
//   come within 1.3x of it while the stored row is that whole form.
//   2026-12-30, later (pinned, medians of three, machine at load 7-9): the servlet keeps the
//   row's bytes with where each object's id and cells lie; a handed-over log of modifications
//   whose cells keep their length is written into them in place (ids and cells loaded a few
//   entries ahead) and only the changed 4 KiB blocks go to the row; the connection's page
//   cache holds the row between saves (before, each save read ~400 pages back from the WAL).
//   17.1 ms against 3.12 ms before; after 2.5-3.2 ms against 2.8-3.9 ms (0.73-1.02x in ten
//   runs, one of 1.2x; CPU 2.1-2.8 ms against 1.3-1.6 ms; one run of 5.4 ms against 4.0 ms at
//   a checkpoint). Goal 1.3x: met. Profile of the save now: writing the edits into the form 63%
//   (comparing and keeping the rewritten cells 35%, the source's cells read 11%, the form's rows
//   found 10%), the data set's log cleared after the save 13%, SQLite's blob write, step and commit
//   20%.
//   2027-01-01 (release build, core 3 pinned, load 4-6 from other runs, medians of three, base
//   and new alternated): the table had 2.4 ms against 1.54 ms (1.55x) on a loaded machine; rerun
//   here the base build took 0.66-0.76 ms against 0.73-0.95 ms (0.77x-0.92x; CPU 0.62-0.70 ms
//   against 0.51-0.55 ms). The measurement checked fair: both sides use WAL with synchronous
//   NORMAL and the same autocheckpoint; the reference writes the whole row each commit (about
//   200 WAL frames, a checkpoint and its syncs every few commits), ours about 20 (the rewritten
//   blocks), so disk load costs the reference more; over 800 iterations a repetition (the first
//   save after each set is made falls back to the whole form, as the unset cells grow, and is
//   timed: under 2%); the whole program, the loads before included, gives the same. Cut: a log
//   replayed into the form reads each entry's id in place (no copy into a string per object; a
//   look-up by id copies it only when the remembered rows miss), callgrind 9.5M instructions a
//   replay against 10.3M; the log's entries are no longer reset when it is cleared after the
//   save or when their blocks go to the shelf (an entry is assigned whole as it is handed out
//   again), the clear 133k instructions a save against 770k. 0.55-0.74 ms against 0.80-1.00 ms,
//   0.64x-0.74x over six runs (CPU 0.51-0.63 ms); the build before 0.67-0.76 ms, 0.71x-0.81x.
//   With the model server bench on the other core: 0.55-0.61 ms, 0.64x / 0.70x / 0.69x; before
//   0.67-0.75 ms, 0.71x-0.81x. The whole program on two cores: 0.66x, before 0.77x. Tried and
//   dropped: loading where each object lies in the form twice as far ahead as its bytes (no
//   gain in alternated runs). Goal 1.3x: met. The table's 1.55x could not be brought back on
//   these cores: under its load ours grew 3.8x and the reference 2x, as a walk of 10,000
//   objects over the heap does against a sequential write. Left (perf, share of the save): the
//   replay into the form 73% (the cells compared and staged 22%, the form's rows found and their
//   ids checked 13%, the source's ids compared 9%, the loads ahead 9%), SQLite's step and commit
//   16%, the log's clear under 1%.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"

namespace {

constexpr int kObjects = 100000;
const std::wstring kMeta = L"bench.Row";

void registerRow() {
    static const bool registered = [] {
        kiv::data::Record record("meta");
        for (int i = 0; i < 10; ++i) {
            kiv::data::Record& field = record.push("field");
            field.setValueByName("name", L"f" + std::to_wstring(i));
            field.setValueByName("metameta", std::wstring(i % 2 == 0 ? L"int32" : L"wstring"));
        }
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(kMeta, record, loaded);
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)registered;
}

const kiv::ByteArray& tableBytes() {
    static const kiv::ByteArray bytes = [] {
        registerRow();
        kiv::BTable table;
        table.create(kiv::BTableType(0));
        table.setMetaDefine(kMeta);
        table.resize(kObjects);
        for (int row = 0; row < kObjects; ++row) {
            for (int i = 0; i < 10; ++i) {
                const std::wstring field = L"f" + std::to_wstring(i);
                if (i % 2 == 0) {
                    table.setValue(row, field, row + i);
                } else {
                    table.setValue(row, field, std::wstring(L"值") + std::to_wstring(row));
                }
            }
        }
        kiv::ByteArray out(0, 512);
        table.write(out);
        return out;
    }();
    return bytes;
}

void BM_BareReadData(benchmark::State& state) {
    const kiv::ByteArray& bytes = tableBytes();
    for (auto _ : state) {
        kiv::BTable table;
        table.create(kiv::BTableType(0));
        table.setMetaDefine(kMeta);
        bytes.setPosition(0);
        benchmark::DoNotOptimize(table.readData(bytes, true));
    }
}
BENCHMARK(BM_BareReadData)->Unit(benchmark::kMillisecond);

void BM_DataSetLoadData(benchmark::State& state) {
    const kiv::ByteArray& bytes = tableBytes();
    kiv::data::Record definition("dataset");
    kiv::data::Record& table = definition.push("datatable");
    table.setValueByName("name", std::wstring(L"rows"));
    table.setValueByName("meta", kMeta);
    kiv::data::Record result;
    kiv::data::Record& child = result.push("table");
    child.setValueByName("tablename", std::wstring(L"rows"));
    child.setValueByName("data", bytes);
    for (auto _ : state) {
        state.PauseTiming();
        kiv::IComponent* component = kiv::createComponent("kiv.mvc3.DataSet", nullptr);
        auto* dataSet = kiv::mvc3::IDataSet::cast(component);
        dataSet->setConfigure(definition);
        dataSet->loadConfigure();
        state.ResumeTiming();
        std::wstring message;
        benchmark::DoNotOptimize(dataSet->loadData(result, false, message));
        state.PauseTiming();
        component->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataSetLoadData)->Unit(benchmark::kMillisecond);

constexpr int kSaved = 10000;

// A data set of one table of kSaved objects on the local provider and the servlet.
struct StoredSet {
    StoredSet() {
        registerRow();
        kiv::data::Record settings("kiv.database");
        settings.setValueByName("file", "bench-datasets-" + std::to_string(::getpid()) + ".db");
        kiv::writeConfig("kiv.database", settings);
        kiv::data::Record definition("dataset");
        kiv::data::Record& define = definition.push("datatable");
        define.setValueByName("name", std::wstring(L"rows"));
        define.setValueByName("meta", kMeta);
        component = kiv::createComponent("kiv.mvc3.DataSet", nullptr);
        dataSet = kiv::mvc3::IDataSet::cast(component);
        dataSet->setConfigure(definition);
        dataSet->loadConfigure();
        provider = kiv::createComponent("kiv.mvc3.LocalDataProvider", nullptr);
        servlet = kiv::createComponent("kiv.database.DatabaseServlet", nullptr);
        provider->installPlugToSlot("DatabaseServlet", servlet);
        component->installPlugToSlot("DataProvider", provider);
        kiv::IComponent* found = nullptr;
        dataSet->getDataTable(L"rows", found);
        table = kiv::mvc3::IDataTable::cast(found);
        std::vector<std::string> ids;
        table->resize(kSaved, ids);
        dataSet->save();
    }
    ~StoredSet() {
        component->release();
        provider->release();
        servlet->release();
        kiv::deleteConfig("kiv.database");
    }
    void modifyAll(int round) {
        std::vector<std::string> ids;
        table->getIdArray(ids);
        for (const std::string& id : ids) table->setInt32(id, L"f0", round);
    }

    kiv::IComponent* component = nullptr;
    kiv::mvc3::IDataSet* dataSet = nullptr;
    kiv::IComponent* provider = nullptr;
    kiv::IComponent* servlet = nullptr;
    kiv::mvc3::IDataTable* table = nullptr;
};

void BM_LocalProviderSave(benchmark::State& state) {
    StoredSet stored;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stored.modifyAll(++round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stored.dataSet->save());
    }
}
BENCHMARK(BM_LocalProviderSave)->Unit(benchmark::kMillisecond);

void BM_BareSqliteTransaction(benchmark::State& state) {
    registerRow();
    kiv::BTable table;
    table.create(kiv::BTableType(0));
    table.setMetaDefine(kMeta);
    table.resize(kSaved);
    kiv::ByteArray bytes(0, 512);
    table.write(bytes);
    const std::string file = "bench-bare-" + std::to_string(::getpid()) + ".db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS t (name TEXT PRIMARY KEY, data BLOB)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t (name, data) VALUES ('rows', ?)", -1, &insert,
                       nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_blob(insert, 1, bytes.getBuffer(), static_cast<int>(bytes.getLength()),
                          SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
}
BENCHMARK(BM_BareSqliteTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
