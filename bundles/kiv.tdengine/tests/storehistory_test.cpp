// The adapter's history over the embedded store across starts: a damaged store file is reported,
// set aside unchanged and replaced by a new store that takes rows; rows a killed process left
// unfinished are skipped with one log line and every finished row is kept; rows past the
// retention go once an hour of frame time, when the store's size is logged.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kiv.tdengine/platform/embeddedstore.h"
#include "kiv/base/datetime.h"
#include "kivtest/tempdir.h"
#include "kivtest/testbinarychild.h"
#include "tdengine_testkit.h"

namespace {

using kiv::DateTime;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::tdengine::TDEngineImpl;
namespace tp = kiv::tdengine::platform;

// Returned by reference, so a test can put in a store, replace it or drop it. It lives outside the
// adapter because the source function below takes no arguments and has nowhere else to find it.
std::shared_ptr<tp::ITsClient>& historyStore() {
    static std::shared_ptr<tp::ITsClient> client;
    return client;
}
// Hands the adapter a shared copy, so the store outlives an adapter that is destroyed between two
// starts.
std::shared_ptr<tp::ITsClient> historyStoreSource() {
    return historyStore();
}

// A missing file gives -1, so the "greater than" checks on sizes fail for an absent file as well
// as for an empty one.
long long storeFileSize(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// Fixture that imitates repeated program starts: start() builds a new adapter over the same store
// and folder, and stop() destroys it. What a later start finds therefore comes from the files and
// the shared store, not from the old adapter.
class StoreHistoryTest : public tdtest::AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        // The folder and the dbName set below together determine the file that file() names,
        // plant.sqlite.
        historyStore() = tp::makeEmbeddedStore(folder_.path());
        settings_.setValueByName("driver", std::string("TDEngine"));
        settings_.setValueByName("host", std::string("localhost"));
        settings_.setValueByName("dbName", std::string("plant"));
        settings_.setValueByName("tableName", std::string("frames"));
        Record& v = dictionary_.push("var");
        v.setValueByName("数据库名", std::string("A1"));
        v.setValueByName("变量类型", std::wstring(L"I/O实数"));
        v.setValueByName("是否存储", true);
        // Field a is bound to variable A1, which the dictionary marks as stored. The frame writer
        // is built over this definition, so the definition has to exist first.
        definition_ = define({{"a", "double", "A1"}});
        frame_ = writerOver(definition_);
    }
    void TearDown() override {
        // The adapter goes before the store it draws on, and both before the base fixture is taken
        // down.
        adapter_.reset();
        historyStore().reset();
        AdapterTest::TearDown();
    }

    // The runner's start: the database and table kept or made, the adapter opened.
    void start() {
        adapter_ = std::make_unique<TDEngineImpl>(&historyStoreSource);
        // The database comes before its table, and both before open(). A damaged file left by an
        // earlier run is met somewhere along these steps, so the tests check the log after
        // start().
        ASSERT_EQ(adapter_->createDatabase(settings_), RESULT_OK);
        ASSERT_EQ(adapter_->createTable(settings_, dictionary_), RESULT_OK);
        adapter_->setConfig(settings_);
        adapter_->open();
        adapter_->setDataDefine(definition_);
    }
    void stop() { adapter_.reset(); }
    void insert(const DateTime& at, double value) {
        // One frame object serves all inserts, so it is cleared before the new time and value are
        // set.
        frame_->reset();
        frame_->setTimeStamp(at.value());
        frame_->setDouble("a", value, 1, 0);
        ASSERT_EQ(adapter_->insertFrame(frame_), RESULT_OK);
    }
    std::vector<double> stored() {
        Record rows;
        // Both range arguments are 0, which the tests use to get all rows in the store.
        EXPECT_EQ(adapter_->query({"a"}, 0, 0, rows), RESULT_OK);
        std::vector<double> out;
        for (unsigned int i = 0; i < rows.count(); ++i) {
            // A row without a readable value would show up as -1 in the result instead of
            // repeating the previous row's number.
            double value = -1;
            rows.const_at(i).getValueByName("a", value);
            out.push_back(value);
        }
        return out;
    }
    int loggedCount(const std::wstring& text) const {
        int count = 0;
        // Counts log entries that contain the text, so an entry with two matches still adds one.
        for (const std::wstring& entry : logged()) count += entry.find(text) != std::wstring::npos;
        return count;
    }
    std::string file() const { return folder_.path() + "/plant.sqlite"; }

    kivtest::TempDir folder_;
    Record settings_;
    Record dictionary_{"dictionary"};
    kiv::dkmcommon::IDataDefine* definition_ = nullptr;
    kiv::dkmcommon::IFrameWriter* frame_ = nullptr;
    std::unique_ptr<TDEngineImpl> adapter_;
    // A fixed start time: rows are placed by frame time, and the hourly and retention checks do
    // not depend on when the test runs.
    const DateTime base_{2026, 12, 1, 8, 0, 0, 0};
};

void overwriteStore(const std::string& path, long long at, const std::string& bytes) {
    // Opening for reading as well as writing keeps the existing contents. Output mode alone would
    // truncate the file, and the damage would no longer be limited to the given bytes.
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(StoreHistoryTest, ADamagedStoreIsReportedSetAsideAndReplacedByANewStore) {
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> apply;
    };
    // Pages are 4096 bytes. The first case keeps one page and 100 bytes of the next, 50 bytes is
    // less than SQLite's 100-byte header, the text replaces the start of that header, and the
    // noise fills the second page while the header stays intact.
    const Damage damages[] = {
        {"cut inside a page",
         [](const std::string& path) { std::filesystem::resize_file(path, 4096 + 100); }},
        {"cut to its first page",
         [](const std::string& path) { std::filesystem::resize_file(path, 4096); }},
        {"cut inside its header",
         [](const std::string& path) { std::filesystem::resize_file(path, 50); }},
        {"a foreign header",
         [](const std::string& path) { overwriteStore(path, 0, "not a store at all"); }},
        {"a page of noise",
         [](const std::string& path) { overwriteStore(path, 4096, std::string(4096, '\xab')); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A folder and store per case, so a file set aside by one case is not counted in the next.
        // The path is built here because file() points into the fixture's own folder.
        kivtest::TempDir folder;
        historyStore() = tp::makeEmbeddedStore(folder.path());
        const std::string path = folder.path() + "/plant.sqlite";
        start();
        for (int i = 0; i < 400; ++i) insert(base_.add(i * 1000LL), i);
        stop();  // the last connection folds the journal into the file
        // More than three pages, so the cuts really remove data and the noise at 4096 to 8191
        // lands inside the file.
        ASSERT_GT(storeFileSize(path), 3 * 4096);
        damage.apply(path);
        const long long damagedSize = storeFileSize(path);
        // The log carries over from case to case, so the check compares with the count taken just
        // before the restart.
        const int before = loggedCount(L"is damaged");

        start();
        EXPECT_EQ(loggedCount(L"is damaged"), before + 1) << "reported once";
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 is a prefix test. A journal set aside beside the store is left
            // out, so one damaged store counts once.
            if (name.rfind("plant.sqlite.damaged-", 0) == 0 &&
                name.find("-wal") == std::string::npos)
                aside.push_back(entry.path().string());
        }
        ASSERT_EQ(aside.size(), 1u) << "set aside under a new name";
        EXPECT_EQ(storeFileSize(aside[0]), damagedSize) << "set aside as it was";
        // The old rows end 399 seconds after base_, and this one is an hour after it. Reading back
        // 7.5 alone shows that the new store started empty.
        insert(base_.add(3600000), 7.5);
        EXPECT_EQ(stored(), std::vector<double>{7.5}) << "the new store takes rows";
        stop();
    }
}

TEST_F(StoreHistoryTest, AWholeStoreIsKeptAcrossStartsWithoutANote) {
    start();
    insert(base_, 1);
    insert(base_.add(1000), 2);
    stop();
    start();
    insert(base_.add(2000), 3);
    EXPECT_EQ(stored(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(loggedCount(L"damaged"), 0);
    EXPECT_EQ(loggedCount(L"unfinished"), 0);
}

// The writer's part of the test below, in a process of its own: a long write into the store
// the parent names, killed before its end.
TEST(StoreHistoryChild, WritesALongTransactionAndIsKilledInItsMiddle) {
    // In an ordinary run no parent has passed a path, so the test skips itself.
    const char* path = kivtest::testChildWords();
    if (path == nullptr) GTEST_SKIP() << "the writer's part";
    sqlite3* db = nullptr;
    // Without the create flag, a wrong path fails here instead of quietly making a new file.
    ASSERT_EQ(sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // With so small a cache SQLite has to spill changed pages to the journal before the
    // transaction ends. Otherwise they could stay in memory and vanish with the process, leaving
    // nothing to recover from.
    sqlite3_exec(db, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // No COMMIT follows these inserts. The value 99 lies outside the parent's 0 to 49, so a row
    // wrongly kept would stand out.
    for (int i = 0; i < 5000; ++i) {
        const std::string row =
            "INSERT INTO frames (ts, a1) VALUES (" + std::to_string(9000000000000LL + i) + ", 99)";
        sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr);
    }
    ::kill(::getpid(), SIGKILL);
}

TEST_F(StoreHistoryTest, RowsAKilledProcessLeftUnfinishedAreSkippedWithOneLineAndNothingIsLost) {
    start();
    for (int i = 0; i < 50; ++i) insert(base_.add(i * 1000LL), i);
    stop();

    // A writer killed in the middle of a long write: its pages reached the journal, its end
    // did not.
    kivtest::TestBinaryChild writer(
        "StoreHistoryChild.WritesALongTransactionAndIsKilledInItsMiddle", file());
    ASSERT_TRUE(writer.started());
    const std::optional<int> status = writer.waitForEnd(std::chrono::seconds(120));
    ASSERT_TRUE(status.has_value()) << "the writer did not end";
    // A child that skipped or failed would exit normally. Death by signal shows it got as far as
    // killing itself.
    ASSERT_TRUE(WIFSIGNALED(*status)) << *status;
    ASSERT_GT(storeFileSize(file() + "-wal"), 0) << "the killed writer left its journal";

    start();
    EXPECT_EQ(loggedCount(L"left unfinished were skipped"), 1);
    EXPECT_EQ(loggedCount(L"damaged"), 0);
    std::vector<double> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(i);
    EXPECT_EQ(stored(), expected) << "every finished row, none of the unfinished";
    insert(base_.add(60000), 60);
    expected.push_back(60);
    EXPECT_EQ(stored(), expected) << "the store takes rows again";
}

TEST_F(StoreHistoryTest, RowsPastTheRetentionGoAndTheSizeIsLoggedOnceAnHourOfFrameTime) {
    // Set before start(), which passes the settings to the adapter.
    settings_.setValueByName("retentionDays", 1);
    start();
    // A frame every 10 minutes over two days and an hour.
    const int frames = (49 * 60) / 10 + 1;
    for (int i = 0; i < frames; ++i) insert(base_.add(i * 600000LL), i);
    // Hours 0 to 49 inclusive make 50 lines.
    EXPECT_EQ(loggedCount(L"历史库大小 "), 50) << "at the first frame, then once an hour";
    EXPECT_EQ(loggedCount(L"字节，保留 1 天"), 50);

    // The last removal ran at the frame of hour 49: rows before hour 25 are gone.
    Record rows;
    ASSERT_EQ(adapter_->query({"a"}, 0, 0, rows), RESULT_OK);
    ASSERT_GT(rows.count(), 0u);
    DateTime first;
    rows.const_at(0).getValueByName("ts", first);
    // One day before hour 49 is hour 25, and the row exactly on that limit is kept.
    EXPECT_EQ(first, base_.add(25 * 3600000LL));
    // The 25 hours before the limit held 150 rows, so 145 of the 295 remain.
    EXPECT_EQ(rows.count(), static_cast<unsigned int>(frames - 25 * 6));
}

TEST_F(StoreHistoryTest, RetentionZeroKeepsEveryRow) {
    settings_.setValueByName("retentionDays", 0);
    start();
    // Hourly rows over 20 days, so the hourly upkeep comes due many times and still removes
    // nothing.
    for (int i = 0; i < 24 * 20; ++i) insert(base_.add(i * 3600000LL), i);
    EXPECT_EQ(stored().size(), 24u * 20u);
    EXPECT_GT(loggedCount(L"字节，不限期保留"), 0);
}

}  // namespace
