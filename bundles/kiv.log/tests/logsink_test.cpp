// The log sink of kiv.log on a real SQLite file of kiv.database.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiv/base/datetime.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"
#include "kivtest/sqlitefile.h"
#include "kivtest/supportbundles.h"

namespace {

using kiv::IComponent;
using kivtest::call;
using kivtest::journalOf;

constexpr const char* kSettings = "kiv.database";
constexpr const wchar_t* kChannel = L"LogImpl::AddLog:";

// The tests of one process share one file name, so rows left behind by one of them would shift the
// ids 1 and 2 that another expects; that is why TearDown removes the files.
class LogSinkTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        // Read before the next line overwrites it, so that TearDown can put back the level the
        // process had.
        savedLevel_ = kiv::logLevel();
        kiv::logSetLevel(10);
        kivtest::useDatabaseFile("logsink-" + std::to_string(::getpid()) + ".db");
        sink = kiv::createComponent("kiv.log.Log", nullptr);
        ASSERT_NE(sink, nullptr);
    }
    void TearDown() override {
        SupportBundleTest::TearDown();
        kiv::deleteConfig(kSettings);
        kiv::logSetLevel(savedLevel_);
        kivtest::removeDatabaseFiles(path_);
    }

    // A probe that hears the log from now on.
    IComponent* listener(const char* id) {
        IComponent* made = make(id);
        EXPECT_EQ(call(made, "listen"), kiv::RESULT_OK);
        return made;
    }
    kiv::RESULT add(kiv::DateTime time, std::wstring first, std::wstring second,
                    std::wstring third) {
        return call(sink, "AddLog", time, first, second, third);
    }
    // Asks the connection component for its file and keeps the answer in path_ for TearDown. The
    // path is narrowed one wide character at a time, which holds for ASCII paths; with no
    // connection it is empty.
    std::string databasePath() {
        IComponent* connection = kiv::createComponent("kiv.database.Connection", nullptr);
        std::wstring file;
        if (connection != nullptr) call(connection, "getDatabaseFile", file);
        path_ = std::string(file.begin(), file.end());
        return path_;
    }
    std::vector<std::string> rows() {
        return kivtest::queryRows(databasePath(), "SELECT * FROM \"日志\" ORDER BY id");
    }
    // Keeps the journal entries that begin with the sink's channel and a bar. Searching backwards
    // from position 0 can match only at the start, so an entry that merely contains the channel
    // further on is left out.
    std::vector<std::wstring> sinkRecords(IComponent* watcher) {
        std::vector<std::wstring> out;
        for (const std::wstring& entry : journalOf(watcher)) {
            if (entry.rfind(std::wstring(kChannel) + L"|", 0) == 0) out.push_back(entry);
        }
        return out;
    }

    IComponent* sink = nullptr;

private:
    float savedLevel_ = 10;
    std::string path_;
};

TEST_F(LogSinkTest, RowsHoldThePackedTimeAndTheTextsWithNullForEmpty) {
    IComponent* connection = kiv::createComponent("kiv.database.Connection", nullptr);
    // Packed as digits, year first and milliseconds in three places: 2024-01-02 03:04:05.006
    // becomes 20240102030405006.
    const kiv::DateTime time(2024, 1, 2, 3, 4, 5, 6);
    // The last text carries both kinds of quote and a statement of its own. The expected row shows
    // it unchanged, so it went in as a value and did not run.
    EXPECT_EQ(add(time, L"源", L"", L"it's \"quoted\"; DELETE FROM 日志"), kiv::RESULT_OK);
    EXPECT_EQ(add(time, L"", L"second", L""), kiv::RESULT_OK);
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "1|20240102030405006|源|NULL|it's \"quoted\"; DELETE FROM 日志",
                          "2|20240102030405006|NULL|second|NULL"}));
    // The row text would look the same for a number and a string of digits, so the stored type is
    // asked for separately.
    EXPECT_EQ(kivtest::queryRows(databasePath(), "SELECT typeof(time) FROM \"日志\" LIMIT 1"),
              std::vector<std::string>{"integer"});
    // Every row went through the one connection, which is still there.
    EXPECT_EQ(kiv::createComponent("kiv.database.Connection", nullptr), connection);
}

TEST_F(LogSinkTest, WithoutAUsableConnectionNothingIsWrittenOrLogged) {
    kiv::BundleManager::instance().unloadAll();
    kivtest::useDatabaseFile("../outside.db");
    // The sink made in SetUp belongs to the bundles just unloaded, so the member has to point to a
    // new one.
    sink = kiv::createComponent("kiv.log.Log", nullptr);
    IComponent* watcher = listener("kiv.supportprobe.LogWatcher");
    EXPECT_EQ(add(kiv::DateTime::current(), L"a", L"b", L"c"), kiv::RESULT_NONE);
    EXPECT_TRUE(sinkRecords(watcher).empty());
}

TEST_F(LogSinkTest, AReadOnlyDatabaseAnswersZeroAndItsTwoRecordsComeBackNever) {
    // Leaves a database file with its table and one row, to be patched below and counted at the
    // end.
    ASSERT_EQ(add(kiv::DateTime::current(), L"first", L"", L""), kiv::RESULT_OK);
    const std::string path = databasePath();
    kiv::BundleManager::instance().unloadAll();  // closes the database
    // A write version above 2 in the file header makes the database read-only for anyone.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    // In the SQLite file header, byte 18 is the write version and byte 19 the read version.
    // Writing 3 and 1 bars writing but keeps reading possible, which the final row count relies
    // on.
    std::fseek(file, 18, SEEK_SET);
    const unsigned char versions[] = {3, 1};
    std::fwrite(versions, 1, sizeof versions, file);
    std::fclose(file);

    sink = kiv::createComponent("kiv.log.Log", nullptr);
    IComponent* watcher = listener("kiv.supportprobe.LogWatcher");
    IComponent* forwarder = listener("kiv.supportprobe.LogForwarder");
    EXPECT_EQ(add(kiv::DateTime::current(), L"second", L"", L""), kiv::RESULT_NONE);
    const std::vector<std::wstring> records = sinkRecords(watcher);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0],
              std::wstring(kChannel) + L"|INSERT INTO \"日志\" VALUES (NULL, ?, ?, ?, ?)");
    EXPECT_NE(records[1].find(L"readonly"), std::wstring::npos);
    // The forwarder handed both records back to the sink, which refused them.
    EXPECT_EQ(journalOf(forwarder), (std::vector<std::wstring>{std::wstring(kChannel) + L"|0",
                                                               std::wstring(kChannel) + L"|0"}));
    EXPECT_EQ(rows().size(), 1u);
}

}  // namespace
