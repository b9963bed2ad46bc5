// The adapter's contract over a store: the schema from a nested dictionary, frames written and
// read back with the values a double, an int and NULL make, bounds, a new variable's column
// added to a kept table, and the machine's time zone and locale around it. It runs over the
// embedded store in a fresh folder and, where the configuration section "kiv.tdengine" names a
// "clientLibrary" (with "host", "port", "user", "password" of a server to use), over that
// library too; without one that run is skipped.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "kiv.tdengine/platform/embeddedstore.h"
#include "kiv.tdengine/platform/libraryclient.h"
#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/datetime.h"
#include "kiv/runtime/config.h"
#include "kivtest/commalocale.h"
#include "kivtest/tempdir.h"
#include "tdengine_testkit.h"

namespace {

using kiv::DateTime;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::tdengine::TDEngineImpl;
namespace tp = kiv::tdengine::platform;

// The adapter is built with the address of a plain function, which cannot reach the fixture, so
// the client sits in this static. SetUp fills it for each run and TearDown empties it.
std::shared_ptr<tp::ITsClient>& store() {
    static std::shared_ptr<tp::ITsClient> client;
    return client;
}
std::shared_ptr<tp::ITsClient> storeSource() {
    return store();
}

// Sets TZ for the scope and restores what was there.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // getenv points into the environment, which setenv may change, so the text is copied into
        // saved_ before the new zone is set; tzset then makes the C library's conversions use that
        // zone.
        const char* before = std::getenv("TZ");
        had_ = before != nullptr;
        if (had_) saved_ = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    // An unset TZ is not the same as an empty one, hence had_: a zone that was absent is removed
    // again instead of being written back as an empty text.
    ~TimeZone() {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

enum class Store { kEmbedded, kConfiguredLibrary };

class EmbeddedStoreTest : public tdtest::AdapterTest, public ::testing::WithParamInterface<Store> {
protected:
    // The defaults come first; in the library run the configuration then replaces only the
    // connection keys it holds. A skip here leaves adapter_ and store() null: the test body does
    // not run but TearDown still does, and resetting a null pointer does nothing.
    void SetUp() override {
        AdapterTest::SetUp();
        settings_.setValueByName("driver", std::string("TDEngine"));
        settings_.setValueByName("host", std::string("127.0.0.1"));
        settings_.setValueByName("port", 6030);
        settings_.setValueByName("user", std::string("root"));
        settings_.setValueByName("password", std::string("pa55word"));
        if (GetParam() == Store::kConfiguredLibrary) {
            Record section;
            std::string path;
            if (!kiv::readConfig("kiv.tdengine", section) ||
                !section.getValueByName("clientLibrary", path) || path.empty()) {
                GTEST_SKIP() << "no client library configured";
            }
            for (const char* key : {"host", "port", "user", "password"}) {
                // A missing key comes back as a reference to the one shared nil value, so
                // comparing addresses tells an absent key from a stored one; a section with only
                // "host" keeps port 6030 and the default user.
                const kiv::data::Variant& value = section.getValueByName(key);
                if (&value != &kiv::data::Variant::nil()) settings_.setValueByName(key, value);
            }
            std::string why;
            store() = tp::loadLibraryClient(path, why);
            ASSERT_NE(store(), nullptr) << why;
        } else {
            store() = tp::makeEmbeddedStore(folder_.path());
        }
        adapter_ = std::make_unique<TDEngineImpl>(&storeSource);
        // Both names carry capitals, while the tests look for the file plant.sqlite and name the
        // table t1 in statements: they depend on the names being lower-cased on the way to the
        // store.
        settings_.setValueByName("dbName", std::string("Plant"));
        settings_.setValueByName("tableName", std::string("T1"));
    }
    // The adapter goes first, while its source function can still hand it the client.
    void TearDown() override {
        adapter_.reset();
        store().reset();
        AdapterTest::TearDown();
    }
    // Adds one variable to any record, top level or nested: its column name, the kind that decides
    // the column's type, and the flag that it is stored.
    static void variable(Record& parent, const char* storage, const wchar_t* kind) {
        Record& v = parent.push("var");
        v.setValueByName("数据库名", std::string(storage));
        v.setValueByName("变量类型", std::wstring(kind));
        v.setValueByName("是否存储", true);
    }
    // The database and table of A1 (real), a nested B2 (integer) and c3 (real, lower case).
    void prepare() {
        Record dictionary("dictionary");
        variable(dictionary, "A1", L"I/O实数");
        // B2 lies two records deep, so its column exists only if the schema is gathered from
        // nested groups too; the inserts that write "b" depend on it.
        variable(dictionary.push("group").push("inner"), "B2", L"内存整数");
        variable(dictionary, "c3", L"内存实数");
        ASSERT_EQ(adapter_->createDatabase(settings_), RESULT_OK);
        ASSERT_EQ(adapter_->createTable(settings_, dictionary), RESULT_OK);
        // createDatabase and createTable are passed the settings, insertFrame and query are not,
        // so setConfig, open and the definition have to come before them.
        adapter_->setConfig(settings_);
        adapter_->open();
        // Each triple is the frame's field name, its type and its column. "b" is unsigned in the
        // frame but goes to a signed int column, so its upper half has no place there.
        definition_ = define({{"a", "double", "A1"}, {"b", "uint32", "B2"}, {"c", "double", "c3"}});
        adapter_->setDataDefine(definition_);
        writer_ = writerOver(definition_);
    }
    // One writer serves all rows, so it is reset before the new values go in. The result is handed
    // back unchecked because a test may expect a refusal.
    kiv::RESULT insert(const DateTime& at, double a, unsigned int b, double c) {
        writer_->reset();
        writer_->setTimeStamp(at.value());
        writer_->setDouble("a", a, 1, 0);
        writer_->setUInt32("b", b, 1, 0);
        writer_->setDouble("c", c, 1, 0);
        return adapter_->insertFrame(writer_);
    }

    // Declared before the adapter and therefore destroyed after it.
    kivtest::TempDir folder_;
    std::unique_ptr<TDEngineImpl> adapter_;
    Record settings_;
    kiv::dkmcommon::IDataDefine* definition_ = nullptr;
    kiv::dkmcommon::IFrameWriter* writer_ = nullptr;
};

TEST_P(EmbeddedStoreTest, FramesComeBackWithTheirValuesInAnyLocale) {
    // Set before prepare(), so that statements are built and values read under a decimal comma. A
    // number printed by that locale would turn 0.1 into "0,1", which an insert takes for two
    // values.
    kivtest::CommaLocale comma;
    prepare();
    const DateTime t0(2026, 12, 19, 10, 0, 0, 125);
    ASSERT_EQ(insert(t0, 0.1, 7, 1e-7), RESULT_OK);
    // NaN is no SQL number and 4294967295 is above 2147483647, yet the insert succeeds: those two
    // cells become NULL and c keeps its -2.5.
    ASSERT_EQ(insert(t0.add(1000), std::numeric_limits<double>::quiet_NaN(), 4294967295u, -2.5),
              RESULT_OK);
    // One third has no finite decimal form; the exact comparison below holds only if the double is
    // written with enough digits (17 significant ones suffice) to give the same bits back.
    // 2147483647 is the largest value the int column takes.
    ASSERT_EQ(insert(t0.add(2000), 1.0 / 3.0, 2147483647u, 1e300), RESULT_OK);
    EXPECT_EQ(insert(t0.add(2000), 5, 5, 5), RESULT_NONE) << "a repeated time is refused";
    EXPECT_TRUE(wasLogged(L"failed to insert row, reason:a row of that time is stored"));

    Record rows;
    ASSERT_EQ(adapter_->query({"a", "b", "c"}, 0, 0, rows), RESULT_OK);
    ASSERT_EQ(rows.count(), 3u);
    DateTime ts;
    double a = 0, c = 0;
    int b = 0;
    ASSERT_TRUE(rows.const_at(0).getValueByName("ts", ts));
    EXPECT_EQ(ts, t0);
    EXPECT_TRUE(rows.const_at(0).getValueByName("a", a));
    EXPECT_EQ(a, 0.1);
    EXPECT_TRUE(rows.const_at(0).getValueByName("c", c)) << "a lower-case storage name maps back";
    EXPECT_EQ(c, 1e-7);
    EXPECT_TRUE(rows.const_at(0).getValueByName("b", b));
    EXPECT_EQ(b, 7);
    EXPECT_FALSE(rows.const_at(1).getValueByName("a", a)) << "NaN is stored as NULL";
    EXPECT_FALSE(rows.const_at(1).getValueByName("b", b)) << "beyond the int column: NULL";
    EXPECT_TRUE(rows.const_at(2).getValueByName("a", a));
    EXPECT_EQ(a, 1.0 / 3.0);
    EXPECT_TRUE(rows.const_at(2).getValueByName("c", c));
    EXPECT_EQ(c, 1e300);
    EXPECT_TRUE(rows.const_at(2).getValueByName("b", b));
    EXPECT_EQ(b, 2147483647);

    Record bounded;
    // The rows stand at 0, 1000 and 2000 ms after t0. From 500 on there are two, from 500 to 1500
    // only the middle one, and up to 1000 two again, so the upper bound is inclusive. A bound of 0
    // leaves that side open.
    ASSERT_EQ(adapter_->query({"a"}, t0.add(500).value(), 0, bounded), RESULT_OK);
    EXPECT_EQ(bounded.count(), 2u);
    Record both;
    ASSERT_EQ(adapter_->query({"a"}, t0.add(500).value(), t0.add(1500).value(), both), RESULT_OK);
    EXPECT_EQ(both.count(), 1u);
    Record upTo;
    ASSERT_EQ(adapter_->query({"a"}, 0, t0.add(1000).value(), upTo), RESULT_OK);
    EXPECT_EQ(upTo.count(), 2u);

    for (const std::wstring& entry : logged()) {
        EXPECT_EQ(entry.find(L"pa55word"), std::wstring::npos);
    }
    if (GetParam() == Store::kEmbedded) {
        struct stat info {};
        ASSERT_EQ(::stat((folder_.path() + "/plant.sqlite").c_str(), &info), 0);
        // The mask drops the file type bits; what is left must be read and write for the owner
        // alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST_P(EmbeddedStoreTest, ANewVariableAddsAColumnAndKeepsTheRows) {
    prepare();
    const DateTime t0(2026, 12, 19, 10, 0, 0, 0);
    ASSERT_EQ(insert(t0, 1, 2, 3), RESULT_OK);
    Record dictionary("dictionary");
    variable(dictionary, "A1", L"I/O实数");
    // B2 was nested in prepare() and is at the top level here, but it names the same column; only
    // D4 is new to the table.
    variable(dictionary, "B2", L"内存整数");
    variable(dictionary, "c3", L"内存实数");
    variable(dictionary, "D4", L"I/O离散");
    ASSERT_EQ(adapter_->createDatabase(settings_), RESULT_OK) << "an existing database stays";
    ASSERT_EQ(adapter_->createTable(settings_, dictionary), RESULT_OK);
    Record rows;
    ASSERT_EQ(adapter_->query({"a"}, 0, 0, rows), RESULT_OK);
    ASSERT_EQ(rows.count(), 1u);
    double a = 0;
    EXPECT_TRUE(rows.const_at(0).getValueByName("a", a));
    EXPECT_EQ(a, 1);
}

TEST_P(EmbeddedStoreTest, ConnectionsAreLoopbackOnlyAndADatabaseMustExist) {
    if (GetParam() != Store::kEmbedded) GTEST_SKIP() << "the embedded store's own rules";
    // Preset to the opposite of the expected answer, so the check shows that the call wrote it.
    bool exists = true;
    EXPECT_EQ(adapter_->checkDatabase(settings_, exists), RESULT_NONE);
    EXPECT_FALSE(exists);
    Record remote;
    remote.copyFrom(settings_, true);
    remote.setValueByName("host", std::string("192.0.2.1"));
    // Both failures return RESULT_NONE; only the flag tells them apart. A missing database sets it
    // to false, an unreachable host leaves it as it was.
    exists = true;
    EXPECT_EQ(adapter_->testConnection(remote), RESULT_NONE);
    EXPECT_EQ(adapter_->checkDatabase(remote, exists), RESULT_NONE);
    EXPECT_TRUE(exists) << "no server reached: nothing known";
    ASSERT_EQ(adapter_->createDatabase(settings_), RESULT_OK);
    EXPECT_EQ(adapter_->checkDatabase(settings_, exists), RESULT_OK);
    EXPECT_TRUE(exists);
    EXPECT_EQ(adapter_->testConnection(settings_), RESULT_OK);
}

TEST_P(EmbeddedStoreTest, LocalTimesKeepTheirWallTimeAcrossTheRepeatedHour) {
    TimeZone berlin("Europe/Berlin");
    prepare();
    // 2026-10-25: clocks go from 03:00 summer time back to 02:00.
    const DateTime times[] = {
        DateTime(2026, 10, 25, 1, 30, 0, 0), DateTime(2026, 10, 25, 2, 15, 0, 0),
        DateTime(2026, 10, 25, 3, 30, 0, 0), DateTime(2026, 3, 29, 1, 59, 0, 0)};
    double value = 0;
    // The values 1 to 4 follow the order of insertion. The March time goes in last but has to come
    // back first, since rows are returned by time.
    for (const DateTime& at : times) ASSERT_EQ(insert(at, value += 1, 1, 1), RESULT_OK);
    EXPECT_EQ(
        kiv::tdengine::epochMilliseconds(times[2]) - kiv::tdengine::epochMilliseconds(times[0]),
        3 * 3600000LL)
        << "two hours of wall time, three of real time";
    Record rows;
    ASSERT_EQ(adapter_->query({"a"}, 0, 0, rows), RESULT_OK);
    ASSERT_EQ(rows.count(), 4u);
    const DateTime ordered[] = {times[3], times[0], times[1], times[2]};
    for (unsigned int i = 0; i < 4; ++i) {
        DateTime ts;
        rows.const_at(i).getValueByName("ts", ts);
        EXPECT_EQ(ts, ordered[i]) << i;
        // 02:15 happens twice that night. Whichever of the two instants is chosen, converting it
        // back has to give 02:15 again.
        EXPECT_EQ(kiv::tdengine::localDateTime(kiv::tdengine::epochMilliseconds(ordered[i])),
                  ordered[i]);
    }
}

// A project that stores no variable has a database without table: its history is empty, not
// a fault. A database file that is no store still fails.
TEST_P(EmbeddedStoreTest, ATableNotMadeYetSelectsNoRowsWhileADamagedFileStillFails) {
    if (GetParam() != Store::kEmbedded) GTEST_SKIP() << "the embedded store's own answer";
    ASSERT_EQ(adapter_->createDatabase(settings_), RESULT_OK);
    adapter_->setConfig(settings_);
    adapter_->open();
    definition_ = define({{"a", "double", "A1"}});
    adapter_->setDataDefine(definition_);
    Record rows;
    EXPECT_EQ(adapter_->query({"a"}, 0, 0, rows), RESULT_OK);
    EXPECT_EQ(rows.count(), 0u);
    EXPECT_FALSE(wasLogged(L"failed to select"));

    tp::ITsClient& client = *store();
    tp::Connection connection = client.connect("127.0.0.1", "", "", "plant", 0);
    ASSERT_NE(connection, nullptr);
    namespace ts = kiv::tdengine;
    const struct {
        const char* name;
        std::string statement;
        std::vector<std::string> columns;
    } cases[] = {
        {"span", ts::spanStatement("t1", false, 0, false, 0), {"first", "last"}},
        {"columns", ts::columnsStatement("t1"), {}},
        {"rows", ts::selectStatement("t1", {"a1"}, true, 0, true, 10), {"ts", "a1"}},
    };
    // Below the adapter, the client also answers without an error for the absent table. The span
    // and row selects still name their columns, the column listing names none, and the first fetch
    // already finds the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tp::Result result = client.query(connection, c.statement.c_str());
        EXPECT_EQ(client.errorNumber(result), 0) << client.errorText(result);
        std::vector<std::string> columns;
        const tp::ClientField* fields = client.fetchFields(result);
        for (int i = 0; fields != nullptr && i < client.fieldCount(result); ++i) {
            columns.emplace_back(fields[i].name);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(client.fetchRow(result), nullptr);
        client.freeResult(result);
    }

    // A database file overwritten under a held connection: the next connection's select fails.
    {
        // Opening for both reading and writing keeps the file's length, so only its first 18 bytes
        // change, enough to cover the 16-byte signature of an SQLite file. The block's end closes
        // the stream and flushes the bytes before the next connect.
        std::fstream file(folder_.path() + "/plant.sqlite",
                          std::ios::in | std::ios::out | std::ios::binary);
        file.write("not a store at all", 18);
    }
    // Connecting still succeeds on the damaged file; the error appears only with the first query.
    tp::Connection later = client.connect("127.0.0.1", "", "", "plant", 0);
    ASSERT_NE(later, nullptr);
    tp::Result broken = client.query(later, ts::spanStatement("t1", false, 0, false, 0).c_str());
    EXPECT_NE(client.errorNumber(broken), 0) << "a file that is no store is no empty store";
    client.freeResult(broken);
    client.close(later);
    client.close(connection);
}

// The last argument names the runs, giving test names that end in "/Embedded" or
// "/ConfiguredLibrary"; gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Stores, EmbeddedStoreTest,
                         ::testing::Values(Store::kEmbedded, Store::kConfiguredLibrary),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             return info.param == Store::kEmbedded ? "Embedded"
                                                                   : "ConfiguredLibrary";
                         });

}  // namespace
