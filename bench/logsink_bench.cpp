// kiv.log: rows written through the log sink (connection, statement component, bound values)
// against a bare SQLite loop running the same prepared INSERT with the same journal settings.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - log rows (`AddLog` through the connection and statement components; against bare SQLite loop,
//   same prepared INSERT and journal settings): 0.85x its rows/s (30,000 rows/s)

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "kiv/base/datetime.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

// Each benchmark writes one row per iteration, stops at the first row that fails and reports its
// iterations as items, so the two rates compare directly. The sink side stores a database file
// name in the configuration, creates the log component and calls it by method name; afterwards it
// looks up the file's path, unloads the bundles and deletes the file. The bare side builds its own
// table in a temporary folder and runs this one prepared statement again and again. The leading
// NULL lets SQLite assign the integer primary key.
constexpr const char* kInsert = "INSERT INTO \"日志\" VALUES (NULL, ?, ?, ?, ?)";

void BM_LogSinkAddLog(benchmark::State& state) {
    kivtest::useSupportBundles();
    kiv::data::Record settings("kiv.database");
    // The process id keeps two runs going at the same time from sharing one database file.
    const std::string name = "logsink-bench-" + std::to_string(::getpid()) + ".db";
    settings.setValueByName("file", name);
    kiv::writeConfig("kiv.database", settings);
    kiv::IComponent* sink = kiv::createComponent("kiv.log.Log", nullptr);
    if (sink == nullptr) {
        state.SkipWithError("the log sink did not load");
        return;
    }
    kiv::DateTime time = kiv::DateTime::current();
    std::wstring source = L"bench";
    std::wstring text = L"a row of the log";
    std::wstring empty;
    for (auto _ : state) {
        if (kivtest::call(sink, "AddLog", time, source, text, empty) != kiv::RESULT_OK) {
            state.SkipWithError("a row was not written");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    std::wstring path;
    // The path has to be asked for while the bundles are still loaded; it is needed after the
    // unload below.
    kiv::IComponent* connection = kiv::createComponent("kiv.database.Connection", nullptr);
    if (connection != nullptr) kivtest::call(connection, "getDatabaseFile", path);
    kiv::BundleManager::instance().unloadAll();
    const std::string file(path.begin(), path.end());
    // A database in WAL mode can have two companion files, so x.db may leave x.db-wal and x.db-shm
    // beside it.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
}
BENCHMARK(BM_LogSinkAddLog)->Unit(benchmark::kMicrosecond);

void BM_BareSqliteInsert(benchmark::State& state) {
    kivtest::TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open_v2(dir.file("bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    // No BEGIN follows, so each INSERT commits by itself; with WAL and NORMAL such a commit does
    // not wait for a disk sync.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE \"日志\" (id INTEGER PRIMARY KEY, time INTEGER, text1 TEXT, "
                 "text2 TEXT, text3 TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v3(db, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    const long long time = kiv::DateTime::current().value();
    const std::string source = "bench";
    const std::string text = "a row of the log";
    for (auto _ : state) {
        sqlite3_bind_int64(insert, 1, time);
        // SQLITE_TRANSIENT makes SQLite copy the text at every bind, so that copy is part of the
        // measured time.
        sqlite3_bind_text(insert, 2, source.data(), static_cast<int>(source.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_null(insert, 4);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            state.SkipWithError("a row was not written");
            break;
        }
        // A stepped statement must be reset before it takes new bindings; without this the next
        // bind is refused as misuse.
        sqlite3_reset(insert);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // sqlite3_close refuses a connection that still has open statements, so the statement goes
    // first, also after an early break.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMicrosecond);

}  // namespace
