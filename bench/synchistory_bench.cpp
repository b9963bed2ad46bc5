// The synchronisation client over the embedded store: a day of history at 1 s with ten double
// fields (864,000 values) from the store into a synchronised chart view's loaded series (the
// "storage", "slice" and "slicedata" round trips and the view's merge), against a bare SQLite
// select of the same rows; beside them the client's answers alone and the store client's select
// alone; and the same day opened under a chart that draws 3,000 points.
//
// 2027-01-01, a re-read (release build, core 3 pinned, medians of three, the kiv.tdengine
// bundle of the base and of this build swapped in turn, three rounds, load 8-9): a chunk's
// whole record takes one room check for its offset, byte count and values and writes its byte
// count once, after the values (it was written 0 first, then again); callgrind of
// `ChunkWriter::record` over a day 26.70 M -> 25.57 M instructions (-4.2%). The day into the
// view 37.5-52.8 ms against 31.4-35.9 ms for the bare select (1.18-1.47x; the base build
// 43.0-58.8 ms against 30.7-43.3 ms, 1.26-1.60x); goal 1.5x: met in these rounds. The client's
// answers 41.0-56.9 ms (base 52.3-68.4 ms); the load swung them all. Left: as below.
//
// 2027-01-01 (release build, pinned to cores 13-14 as the table run pins it, medians of three,
// the kiv.dkmcommon and kiv.tdengine bundles of the build before and of this one swapped in
// turn): quiet (load 3-3.5) the day into the view's series 30.6-32.0 ms against 25.3-27.1 ms
// for the bare select, 1.18-1.25x (the build before 36.0-38.2 ms, 1.42-1.48x); with a busy loop
// on each of the two cores 60.8-68.1 ms against 51.8-58.0 ms, 1.17-1.23x (before 1.32-1.43x);
// with a program faulting fresh pages in on the other two cores 34.1-35.2 ms against
// 27.4-28.4 ms, 1.24x (before 1.37-1.48x); goal 1.5x: met with a margin in every run. Why ours
// swung more than the select: a day's 10 MB of field buffers were faulted in page by page each
// time (about 2,500 faults a day, 7 ms of the 38 on a quiet machine, more when other programs fault
// pages too: the kernel's page lists are shared), because freeing them shrank the heap again;
// the bare select writes nothing. What changed: a released value buffer's large array is kept
// (32 MB at most in all) for the next buffer that reserves as many values, so a view loaded
// again writes into pages already there (the first view of a process still faults its own
// in); and a chunk's record is written whole through one cursor after one room check (the
// client's answers 477.6 M -> 452.6 M instructions a day, callgrind). Left (perf): SQLite's
// stepping and column reads 59% (the bare select's own work, without its mutex); the store's
// row reads 8%, the rows into chunks 9%; the view's walk of the chunks into runs 7% and the
// runs into the buffers 2.5%; the kernel's file reads 4%. Tried and dropped: runs that share
// the records' times while a field has a value in each record (58.2 M -> 63.1 M instructions a
// day in the walk: the check per value costs more than the times' copies it saves).
//
// 2026-12-31 (release build, pinned to core 14, medians of three, the kiv.dkmcommon bundle of
// the build before and of this one swapped in turn, three rounds each time, load 12-17): the
// day into the view's series 60.7-64.6 ms against 46.6-48.9 ms for the bare select
// (1.29-1.36x; the build before 1.34-1.37x) with the first change below, 66.5-76.8 ms against
// 49.6-53.9 ms (1.29-1.42x; the build before 69.7-79.5 against 49.5-53.7 ms, 1.34-1.61x) with
// both, as the load rose; goal 1.5x: met in these runs. Instructions of one day (callgrind)
// 368.3 M -> 350.2 M. What changed: a stored chunk is read into its fields' runs 1,024
// records at a time, in runs kept from chunk to chunk, instead of runs sized for the whole
// chunk (some 33,000 records, 5 MB for ten fields) made and freed for each chunk, whose fresh
// pages the kernel faulted in again each time; and the value buffers grow for a run without
// zeroing what the run then writes (10 M instructions of memset a day). Left (perf): SQLite's
// stepping and column reads about 40% (what the bare select does too); the server's reading
// of rows into chunks 12% (ChunkWriter::value, readChunk, fetchRow); the view's walk of the
// chunks 9%; the fields' fresh 10 MB of buffers a day, faulted in, some 5% (the same run
// with the heap never given back to the kernel: 56 ms against 46-51 ms).
//
// The day under a 3,000-point chart window (2026-12-30, release build, medians of three
// repetitions, pinned to one core, load about 1-3 on 15 cores, runs alternating with the build
// before): 3.29-3.92 ms (once 5.43) against 8.19-9.26 ms before, since the server finds where
// the newest 3,000 rows begin by one select newest first with an offset instead of looking back
// in doubling steps that each read up to 3,001 rows (the chart now made once before the timed
// loop: 6.82-7.48 ms against 7.73-7.79 ms with it made inside); the whole day into the view
// 62.8 ms in the same runs. The view holds 3,000 to 6,000 values a field instead of 86,400
// (the slice request carries the window, the server reads from where the newest that many
// rows begin, the slice keeps to the window).
//
// Last measured (2026-12-30, release build, medians of three repetitions, pinned to one core,
// six runs alternating with the build before, machine at load 10-17 on 15 cores, the bare
// select itself 44-88 ms from run to run, so rough): the day into the view's series 57-113 ms
// against 44-84 ms for the bare select, 1.19-1.50x within a run, middle 1.35x (the build before
// in the same runs 63-123 ms, 1.15-1.59x, middle 1.39x: the same within the noise). What
// changed: a chunk's answer is queued with its bytes moved out of the client's message (no
// copy) and read into its slice in the run-later work again, on the chart's thread, so that
// the field buffers no longer grow on the client's thread while the chart reads them.
//
// Before (2026-12-30, release build, medians of three to nine repetitions, pinned to one
// core, ten runs alternating with the build before, machine at load 10-19 on 15 cores, the bare
// select itself 44-72 ms from run to run, so rough): the day into the view's series 61-79 ms
// against 44-51 ms for the bare select, 1.27-1.74x within a run, most runs 1.33-1.50x (the build
// before in the same runs 1.05-1.87x, most 1.34-1.50x: the change is below the noise); 1.5x met
// in most runs, not reliably. What changed: the view reads a chunk into its slice as the answer
// comes (under its lock, on the client's thread) and queues only the answer's small values for
// the run-later work, so that the chunk's 450 KB are no longer copied into the queue (the copy
// was 4-7.5% of the day). Profile of what is left (perf, the day into the view): SQLite's
// stepping and column reads 52% (what the bare select does too, and its file reads through a
// fresh connection's cold page cache 5%); the server's own reading of rows into chunks 13%
// (ChunkWriter::value 5%, readChunk 4%, fetchRow 3%, the chunk's select 2%); the view's runs 24%
// (the walk 9%, the appends 12%, of it the first touch of the fields' fresh 14 MB of buffers
// 5%, their zeroing before they are written 2%).
//
// Before (2026-12-29, release build, --benchmark_repetitions=3, medians, pinned to one
// core, machine at load 10-13 on 15 cores with every core busy, the bare select itself 44-77 ms
// from run to run, so rough): the day into the view's series 65-116 ms against 46-77 ms for the
// bare select (1.0-2.0x within a run, most runs 1.35-1.75x; 1.5x not reliably met); with only
// the first change below, in a quieter moment, 71.9 ms against 45.6 ms (1.58x; the build before
// it 89 ms on the same core). The client's answers alone 50-90 ms, the store client's select
// 44-67 ms. What changed: the server reads a slice one chunk at a time, each chunk by a select
// from its first stamp with LIMIT of its rows and one more (the extra row's stamp begins the
// next chunk), so that one chunk's block is written and freed at a time instead of the day's
// 95 MB before the first is sent; the view makes room for the slice at its first chunk's
// density (at most 64 chunks of it) instead of growing each field's buffers by doubling, and
// appends runs in place. Profile of what is left (perf, the day into the view): SQLite's
// stepping and column reads 56% (what the bare select does too); the server's own reading of
// rows into chunks about 9% (ChunkWriter::value, readChunk, fetchRow); the view's runs 19%
// (the walk 8%, the appends 10%, most of it the first touch of the fields' 14 MB of buffers);
// the copy of each chunk into the view's pending messages 7.5% (the message arrives as a
// const record).
//
// Before (2026-12-29, release build, --benchmark_repetitions=3, medians, eleven runs
// pinned to one core alternating with the build before, machine at load 13-40 on 15 cores with
// most cores busy, so rough): the day into the view's series 68-114 ms against 44-65 ms for the
// bare select (1.33-1.77x, middle 1.55x; the last three runs 71-83 ms, 1.50-1.60x; 300 ms met,
// 1.5x still not reliably); before, in the same runs, 78-134 ms, 1.16-2.3x (middle 1.8x). The
// client's answers alone 52-86 ms, the store client's select 38-46 ms (0.85-0.9x of the bare).
// What changed: the view appends a chunk's values as runs while a field holds no live value to
// merge with (the chunk read once into one run per field, sized from the chunk's record count,
// each run appended to the field's own buffers at once, no call per value through the buffer
// interfaces; the history marker's last point set once a chunk), and reads a chunk's bytes
// where the message holds them instead of copying them again. Profile of what is left (the day
// into the view): SQLite's stepping and column reads about 50% (what the bare select does too);
// the server's reading of cells into chunks about 20% (ChunkWriter::value, loadSlice, fetchRow),
// 7% of it page faults, because the whole day's 95 MB of chunks is written before the first is
// sent; the view's runs 18% (the walk 6%, the appends 12%, of which page faults and copies of
// the field buffers doubling 6.6%); the pending copy of each chunk 1.7%.
// Next: read a slice's chunks one request at a time, so that one chunk's block is reused warm.
//
// Before that (2026-12-29, release build, --benchmark_repetitions=3, medians, six runs
// pinned to one core on a shared machine at load 30-40 on 15 cores, so rough): the day into the
// view's series 72-94 ms against 43-62 ms for the bare select (1.4-1.9x, 1.4-1.7x by the best
// repetitions; 300 ms met, 1.5x not reliably). The client's answers alone take 57-65 ms, the
// store client's select 38-45 ms (as fast as the bare select: 0.9-1.0x). Before, in the same
// session: 175 / 158 / 79 / 74 ms (2.4x). What changed: the embedded store's results step their
// select as rows are fetched (no copy of every row into the result) and look for NULL only
// behind a zero; the slice list comes from the first and last stamp of each day (two key
// lookups a day) instead of every stamp; each chunk is written into the block it is sent in
// and moved into its answer. Profile of what is left (the day into the view): SQLite's own
// stepping and column reads about 45% (what the bare select does too), the view's merge of the
// chunks into its buffers about 27% (ChartViewSlice::addRemoteData, SyncField::merge, buffers
// growing by push_back), reading the cells into chunks about 15% (the row loop, the chunk
// writer's typed values, fetchRow) and first-touch page faults of the fresh buffers about 10%.
//
// Before that (2026-12-29, release build, --benchmark_repetitions=3, medians of three runs,
// pinned to one core, two runner soaks beside): the day into the view's series 108-124 ms
// against 42-48 ms for the bare select (2.3-2.8x). The client's answers alone took 95-103 ms,
// the store client's select 56-63 ms; the embedded store's select copied every row into its
// result, and the slice list selected every stamp.
//
// Earlier (release build, --benchmark_repetitions=3, medians of five runs, pinned to one
// core with taskset, shared machine at load 7-40 on 15 cores, so rough): the day into the
// view's series 114-204 ms against 50-69 ms for the bare select (2.0-3.7x; goal 300 ms met,
// 1.5x not). The client's answers alone take 121-161 ms, of which the store client's select
// is 57-83 ms (the bare select plus its copy into the result); the view's merge about 35 ms.
// Profile of the rest: SQLite's own stepping and column reads (about a third), the chunk
// writer growing its bytes one value at a time, the slice list's second select of every stamp,
// and the chunk bytes copied into the answer record and again on delivery.
// Earlier (before the store read each cell once and the slice resolved its buffers once per
// chunk): 500-800 ms against 55-80 ms (about 9-10x); of it the client's answers took 235-360 ms,
// the store's select 175-245 ms (each cell read in four forms under SQLite's connection mutex,
// one vector a row), the view's merge 250-540 ms (per value its sync field resolved its field
// buffer and both typed buffers anew through interface casts).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "doubletable.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv.tdengine/sync/isyncclient.h"
#include "kiv.tdengine/sync/sliceserver.h"
#include "kiv.tdengine/tdengineimpl.h"
#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

constexpr int kDayFields = 10;
constexpr long long kDayRows = 24LL * 3600;

// The data folder of the run: the client finds the store under it, as in the product.
kivtest::TempDir& dataFolder() {
    static kivtest::TempDir made;
    static const bool set = [] {
        setenv("KIV_DATA_DIR", made.path().c_str(), 1);
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench test bundles");
        return true;
    }();
    (void)set;
    return made;
}

// The table "day" of ten doubles holding one day at 1 s, made by the adapter and filled once
// through SQLite itself; the configuration and the definition the client reads it with.
struct DayStore {
    DayStore() {
        dataFolder();
        kiv::data::Record dictionary("dictionary");
        kiv::data::Record define("define");
        benchsupport::describeDoubleTable("day", kDayFields, settings, dictionary, define);
        kiv::tdengine::TDEngineImpl adapter;
        adapter.createDatabase(settings);
        adapter.createTable(settings, dictionary);
        definition = kiv::dkmcommon::IDataDefine::cast(
            kiv::createComponent("kiv.dkmcommontest.StorageDefine", nullptr));
        definition->loadDefine(define);

        path = dataFolder().path() + "/tsdb/bench.sqlite";
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::string insert = "INSERT INTO day (ts";
        std::string marks = "?";
        for (int i = 0; i < kDayFields; ++i) {
            insert += ", c" + std::to_string(i);
            marks += ",?";
        }
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, (insert + ") VALUES (" + marks + ")").c_str(), -1, &statement,
                           nullptr);
        const long long base =
            kiv::tdengine::epochMilliseconds(kiv::DateTime(2026, 12, 19, 0, 0, 0, 0));
        for (long long row = 0; row < kDayRows; ++row) {
            sqlite3_reset(statement);
            sqlite3_bind_int64(statement, 1, base + row * 1000);
            for (int i = 0; i < kDayFields; ++i) {
                sqlite3_bind_double(statement, i + 2, std::sin(0.001 * row * (i + 1)) * 100);
            }
            sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    kiv::data::Record settings;
    kiv::dkmcommon::IDataDefine* definition = nullptr;
    std::string path;
};

DayStore& dayStore() {
    static DayStore store;
    return store;
}

int loadedPoints(kiv::dkmcommon::ISyncChartView* view) {
    kiv::IComponent* buffer = nullptr;
    if (view->fieldBuffer("c9", buffer) != kiv::RESULT_OK) return 0;
    auto* values = kiv::dkmcommon::IDataBuffer::cast(buffer->getPlug("y"));
    int size = 0;
    if (values != nullptr) values->size(size);
    return size;
}

// A view and its client over the day, the chart (when given) plugged, the storage asked for.
struct DayView {
    DayView(DayStore& store, kiv::IComponent* chart)
        : view(kiv::dkmcommon::ISyncChartView::cast(
              kiv::createComponent(kiv::dkmcommon::kSyncChartViewClass, nullptr))),
          client(kiv::tdengine::ISyncClient::cast(
              kiv::createComponent(kiv::tdengine::kSyncClientClass, nullptr))) {
        client->setConfig(store.settings);
        client->setDataDefine(store.definition);
        view->setDefine(store.definition);
        view->setStorageName(L"day");
        if (chart != nullptr) view->setChart(chart);
        view->setClient(client);
        view->loadStorage();
    }
    void release() {
        view->release();
        client->release();
    }
    kiv::dkmcommon::ISyncChartView* view;
    kiv::tdengine::ISyncClient* client;
};

void BM_DayFromStoreToSyncChartView(benchmark::State& state) {
    DayStore& store = dayStore();
    kivtest::RunLaterHost host;
    for (auto _ : state) {
        DayView opened(store, nullptr);
        kiv::dkmcommon::ISyncChartView* view = opened.view;
        for (int round = 0; round < 1000 && loadedPoints(view) < kDayRows; ++round) {
            kiv_runlater_run();
        }
        if (loadedPoints(view) != kDayRows) state.SkipWithError("the day did not load whole");
        state.PauseTiming();
        opened.release();
        kiv_runlater_run();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDayRows * kDayFields);
}
BENCHMARK(BM_DayFromStoreToSyncChartView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The newest x the view holds for the last field; -1 without one.
double newestLoaded(kiv::dkmcommon::ISyncChartView* view) {
    kiv::IComponent* buffer = nullptr;
    if (view->fieldBuffer("c9", buffer) != kiv::RESULT_OK) return -1;
    auto* times = kiv::dkmcommon::IDataBuffer::cast(buffer->getPlug("x"));
    int size = 0;
    double last = -1;
    if (times != nullptr && times->size(size) == kiv::RESULT_OK && size > 0) {
        times->valueAt(size - 1, last);
    }
    return last;
}

// The same day opened under a chart that draws 3,000 points (the example's trend): the view
// asks only for the newest of them and keeps about that many.
void BM_DayFromStoreIntoAChartWindow(benchmark::State& state) {
    constexpr int kWindow = 3000;
    DayStore& store = dayStore();
    kivtest::RunLaterHost host;
    const double newest = static_cast<double>((kDayRows - 1) * 1000);
    kiv::IComponent* chart = kiv::createComponent("kiv.dkmcommontest.Chart", nullptr);
    kiv::data::Record setting(kiv::dkmcommon::kChartWindowProperty);
    setting.setValueByName(kiv::dkmcommon::kChartWindowKey, kWindow);
    kiv::Order order;
    chart->setProperty(kiv::dkmcommon::kChartWindowProperty, setting, order);
    for (auto _ : state) {
        DayView opened(store, chart);
        kiv::dkmcommon::ISyncChartView* view = opened.view;
        for (int round = 0; round < 1000 && newestLoaded(view) < newest; ++round) {
            kiv_runlater_run();
        }
        const int points = loadedPoints(view);
        if (newestLoaded(view) != newest || points < kWindow || points > 2 * kWindow) {
            state.SkipWithError("the window of the day's newest points did not load");
        }
        state.PauseTiming();
        opened.release();
        kiv_runlater_run();
        state.ResumeTiming();
    }
    chart->release();
    state.SetItemsProcessed(state.iterations() * kWindow * kDayFields);
}
BENCHMARK(BM_DayFromStoreIntoAChartWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The client's share alone: the answers to "storage", "slice" and every "slicedata".
void BM_DayAnswersOfTheClient(benchmark::State& state) {
    DayStore& store = dayStore();
    kiv::tdengine::SliceServer server(kiv::tdengine::configuredClient());
    server.setConfig(store.settings);
    std::size_t bytes = 0;
    for (auto _ : state) {
        kiv::tdengine::SliceSession session;
        std::string why;
        kiv::data::Record request("storage");
        request.setValueByName("name", std::wstring(L"day"));
        kiv::data::Record list;
        server.answer(session, store.definition, request, list, why);
        request.setKeyword("slice");
        request.setValueByName("slice", 0);
        kiv::data::Record layout;
        server.answer(session, store.definition, request, layout, why);
        request.setKeyword("slicedata");
        for (long long frame = 0;;) {
            request.setValueByName("frame", frame);
            kiv::data::Record chunk;
            if (!server.answer(session, store.definition, request, chunk, why)) break;
            kiv::ByteArray data;
            chunk.getValueByName("data", data);
            bytes += data.getLength();
            bool end = true;
            chunk.getValueByName("end", end);
            chunk.getValueByName("frame", frame);
            if (end) break;
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kDayRows * kDayFields);
}
BENCHMARK(BM_DayAnswersOfTheClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The store client's share: the same select through the embedded store, every row fetched.
void BM_DaySelectOfTheStoreClient(benchmark::State& state) {
    dayStore();
    auto client = kiv::tdengine::configuredClient();
    void* connection = client->connect("localhost", "", "", "bench", 0);
    std::vector<std::string> columns;
    for (int i = 0; i < kDayFields; ++i) columns.push_back("c" + std::to_string(i));
    const std::string select = kiv::tdengine::selectStatement(
        "day", columns, true, 0, true, std::numeric_limits<long long>::max());
    for (auto _ : state) {
        void* result = client->query(connection, select.c_str());
        if (client->errorNumber(result) != 0) {
            state.SkipWithError(client->errorText(result));
            client->freeResult(result);
            break;
        }
        long long rows = 0;
        while (client->fetchRow(result) != nullptr) ++rows;
        benchmark::DoNotOptimize(rows);
        client->freeResult(result);
    }
    client->close(connection);
    state.SetItemsProcessed(state.iterations() * kDayRows * kDayFields);
}
BENCHMARK(BM_DaySelectOfTheStoreClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareSqliteSelectDay(benchmark::State& state) {
    DayStore& store = dayStore();
    sqlite3* db = nullptr;
    sqlite3_open(store.path.c_str(), &db);
    std::string select = "SELECT ts";
    for (int i = 0; i < kDayFields; ++i) select += ", c" + std::to_string(i);
    select += " FROM day WHERE ts >= ?1 AND ts <= ?2 ORDER BY ts";
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, select.c_str(), -1, &statement, nullptr);
        sqlite3_bind_int64(statement, 1, 0);
        sqlite3_bind_int64(statement, 2, std::numeric_limits<long long>::max());
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += static_cast<double>(sqlite3_column_int64(statement, 0));
            for (int i = 0; i < kDayFields; ++i) sum += sqlite3_column_double(statement, i + 1);
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kDayRows * kDayFields);
}
BENCHMARK(BM_BareSqliteSelectDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
