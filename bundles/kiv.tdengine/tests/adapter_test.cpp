// The storage adapter through a recording client seam: the statement texts, the identifier
// rule, the five-try runner, connections held and closed, the schema kept, and rows read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kiv.tdengine/tdidentifier.h"
#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/datetime.h"
#include "kivtest/kpccall.h"
#include "tdengine_testkit.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::tdengine::TDEngineImpl;
using tdtest::RecordingClient;
using Calls = std::vector<std::string>;
namespace tp = kiv::tdengine::platform;

// Runs each test on a fresh adapter whose client records its calls as text and plays back scripted
// answers and failures. Tests set `answers`, `failures` or the refusal flags first, call the
// adapter, then compare `calls` with the exact expected sequence.
class AdapterSeamTest : public tdtest::AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        // The recording client must exist before the adapter is built, since the adapter takes its
        // client from recordingSource.
        tdtest::recording() = std::make_shared<RecordingClient>();
        client_ = tdtest::recording().get();
        adapter_ = std::make_unique<TDEngineImpl>(&tdtest::recordingSource);
    }
    void TearDown() override {
        adapter_.reset();
        tdtest::recording().reset();
        AdapterTest::TearDown();
    }
    // Gives a complete set of connection settings that a test can then override key by key. The
    // port is 71566 on purpose: its low 16 bits are 6030, the port expected in every recorded
    // connect.
    static void config(Record& out, const std::string& table = "T1",
                       const std::string& db = "plant") {
        out.setValueByName("driver", std::string("TDEngine"));
        out.setValueByName("host", std::string("localhost"));
        out.setValueByName("port", 6030 + 65536);
        out.setValueByName("user", std::string("root"));
        out.setValueByName("password", std::string("s3cret"));
        out.setValueByName("dbName", db);
        out.setValueByName("tableName", table);
        // The statements of one operation at a time: no removal of old rows beside them.
        out.setValueByName("retentionDays", 0);
    }
    // Settings go in before open, which connects with them. The recorded connect is then cleared,
    // so in the tests that use this helper calls[0] is the first statement.
    void openWith(const std::string& table = "T1") {
        Record settings;
        config(settings, table);
        adapter_->setConfig(settings);
        adapter_->open();
        client_->calls.clear();
    }
    // Appends one dictionary entry with the three fields that storedColumns reads; passing a group
    // as `parent` nests the variable.
    static void variable(Record& parent, const char* storage, const wchar_t* kind, bool stored) {
        Record& v = parent.push("var");
        v.setValueByName("数据库名", std::string(storage));
        v.setValueByName("变量类型", std::wstring(kind));
        v.setValueByName("是否存储", stored);
    }

    // Borrowed from the shared pointer behind tdtest::recording(), which TearDown resets; not to
    // be used after that.
    RecordingClient* client_ = nullptr;
    std::unique_ptr<TDEngineImpl> adapter_;
};

// Covers each way a variable can miss its column: D4 is not marked as stored, E5 is of a text
// kind, and F6 has neither kind nor mark. B2 and C3 sit one level down and show that groups are
// walked.
TEST_F(AdapterSeamTest, CreateTableMakesOneColumnPerStoredVariableAndDropsNothing) {
    Record settings;
    config(settings);
    Record dictionary("dictionary");
    variable(dictionary, "A1", L"I/O实数", true);
    Record& group = dictionary.push("group");
    variable(group, "B2", L"内存整数", true);
    variable(group, "C3", L"内存离散", true);
    variable(dictionary, "D4", L"I/O实数", false);
    variable(dictionary, "E5", L"文本", true);
    dictionary.push("var").setValueByName("数据库名", std::string("F6"));
    client_->answers.push_back({});  // the create
    // Plays a table that already exists with just ts and a1. The lower-case a1 has to count as A1,
    // so only B2 and C3 are added by the alter statements.
    client_->answers.push_back({{{"ts", tp::kTypeTimestamp}, {"a1", tp::kTypeDouble}}, {}});
    EXPECT_EQ(adapter_->createTable(settings, dictionary), RESULT_OK);
    EXPECT_EQ(client_->calls,
              (Calls{"connect localhost:6030 plant s3cret",
                     "create table if not exists T1 (ts timestamp,A1 double,B2 int,C3 int)",
                     "SELECT * FROM T1 LIMIT 0", "alter table T1 add column B2 int",
                     "alter table T1 add column C3 int", "close"}));
    // One result each for the create, the column query and the two alters.
    EXPECT_EQ(client_->freed, 4) << "every result released";
}

// Separates two cases that both yield no columns. With nothing stored the connection is opened and
// closed and RESULT_NONE comes back; with a stored text variable the table is still made, holding
// only its time stamp.
TEST_F(AdapterSeamTest, CreateTableWithoutStoredVariablesSendsNothing) {
    Record settings;
    config(settings);
    Record dictionary("dictionary");
    variable(dictionary, "A1", L"I/O实数", false);
    EXPECT_EQ(adapter_->createTable(settings, dictionary), RESULT_NONE);
    EXPECT_EQ(client_->calls, (Calls{"connect localhost:6030 plant s3cret", "close"}));

    Record onlyText("dictionary");
    variable(onlyText, "E5", L"文本", true);
    client_->calls.clear();
    EXPECT_EQ(adapter_->createTable(settings, onlyText), RESULT_OK);
    EXPECT_EQ(client_->calls[1], "create table if not exists T1 (ts timestamp)");
}

// Uses each name as table, database and variable name at once, so a single case exercises all
// three places where a name could enter a statement.
TEST_F(AdapterSeamTest, NamesOutsideTheIdentifierRuleNeverReachAStatement) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {{"T1", true},   {"_a", true}, {"1a", false},
                          {"a-b", false}, {"", false},  {"x;drop", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::tdengine::isPlainIdentifier(c.name), c.plain) << c.name;
        Record settings;
        config(settings, c.name, c.name);
        client_->calls.clear();
        Record dictionary("dictionary");
        variable(dictionary, "A1", L"I/O实数", true);
        variable(dictionary, c.name, L"I/O实数", true);
        adapter_->createDatabase(settings);
        adapter_->createTable(settings, dictionary);
        for (const std::string& call : client_->calls) {
            // The empty name is left out of this search, because a lone space would be found in
            // ordinary calls.
            if (!c.plain && *c.name != '\0') {
                EXPECT_EQ(call.find(std::string(" ") + c.name), std::string::npos) << call;
            }
            EXPECT_EQ(call.find("drop"), std::string::npos) << call;
        }
        // The stricter check: a name outside the rule must stop both operations before they even
        // connect, while a plain one must lead to calls.
        EXPECT_EQ(client_->calls.empty(), !c.plain) << c.name;
    }
}

TEST_F(AdapterSeamTest, AStatementIsTriedFiveTimesThenLogged) {
    Record settings;
    config(settings);
    // Four scripted failures leave the fifth and last try to succeed, so the operation reports
    // success. The seven calls are one connect, five tries and one close.
    client_->failures = 4;
    EXPECT_EQ(adapter_->createDatabase(settings), RESULT_OK);
    EXPECT_EQ(client_->calls.size(), 1u + 5u + 1u);
    client_->calls.clear();
    // One failure more uses up every try. The connect shows "(none)" because the database being
    // created cannot be named in the connection yet.
    client_->failures = 5;
    EXPECT_EQ(adapter_->createDatabase(settings), RESULT_NONE);
    EXPECT_EQ(client_->calls,
              (Calls{"connect localhost:6030 (none) s3cret", "create database if not exists plant",
                     "create database if not exists plant", "create database if not exists plant",
                     "create database if not exists plant", "create database if not exists plant",
                     "close"}));
    EXPECT_TRUE(
        wasLogged(L"Failed to run create database if not exists plant, reason: scripted failure"));
    // Five results from each of the two runs: a failed try has its result released too.
    EXPECT_EQ(client_->freed, 10);
}

// Both failures return RESULT_NONE, so `exists` carries the difference: an unreachable server
// leaves it as it was, a missing database sets it to false. It starts as true so that an unwanted
// write would show.
TEST_F(AdapterSeamTest, CheckDatabaseTellsAnUnreachableServerFromAMissingDatabase) {
    Record settings;
    config(settings);
    bool exists = true;
    client_->refuseServer = true;
    EXPECT_EQ(adapter_->checkDatabase(settings, exists), RESULT_NONE);
    EXPECT_TRUE(exists) << "unknown: untouched";
    EXPECT_TRUE(wasLogged(L"failed to connect to TDEngine server, reason: null taos"));
    client_->refuseServer = false;
    client_->refuseDatabase = true;
    EXPECT_EQ(adapter_->checkDatabase(settings, exists), RESULT_NONE);
    EXPECT_FALSE(exists);
    client_->refuseDatabase = false;
    EXPECT_EQ(adapter_->checkDatabase(settings, exists), RESULT_OK);
    EXPECT_TRUE(exists);
    EXPECT_EQ(adapter_->testConnection(settings), RESULT_OK);
}

// The driver name must match exactly: other letter case or a trailing space prevents the
// connection, as does an empty host. In those cases open still returns RESULT_OK, so callers
// cannot tell from the result that a connection is held.
TEST_F(AdapterSeamTest, OpenConnectsOnlyWithTheDriverAndAHostAndClosesOnce) {
    struct Case {
        const char* driver;
        const char* host;
        bool connects;
    };
    const Case cases[] = {{"TDEngine", "localhost", true},
                          {"tdengine", "localhost", false},
                          {"TDEngine ", "localhost", false},
                          {"TDEngine", "", false}};
    for (const Case& c : cases) {
        Record settings;
        config(settings);
        settings.setValueByName("driver", std::string(c.driver));
        settings.setValueByName("host", std::string(c.host));
        // A separate adapter for each case, so no connection held from an earlier case can add a
        // close to the recorded calls.
        TDEngineImpl adapter(&tdtest::recordingSource);
        adapter.setConfig(settings);
        client_->calls.clear();
        EXPECT_EQ(adapter.open(), RESULT_OK);
        EXPECT_EQ(client_->calls.size(), c.connects ? 1u : 0u) << c.driver << "/" << c.host;
        if (c.connects) {
            EXPECT_EQ(client_->calls[0], "connect localhost:6030 plant s3cret") << "low 16 bits";
            adapter.open();  // a held connection is closed first
            adapter.close();
            // The second close finds nothing held and must add no call.
            adapter.close();
            EXPECT_EQ(client_->calls, (Calls{"connect localhost:6030 plant s3cret", "close",
                                             "connect localhost:6030 plant s3cret", "close"}));
        }
    }
    EXPECT_EQ(std::count(client_->calls.begin(), client_->calls.end(), "cleanup"), 0)
        << "close leaves the process-wide cleanup to the bundle's stop";
    for (const std::wstring& entry : logged()) {
        EXPECT_EQ(entry.find(L"s3cret"), std::wstring::npos) << "the password is never logged";
    }
}

// Checks the row text value by value. S5 is missing from the expected columns because strings are
// not stored, and the last variable because its storage name breaks the identifier rule.
// setDataDefine is not called, so the insert has to work without it.
TEST_F(AdapterSeamTest, InsertFrameWritesOneRowInTheCLocale) {
    auto* definition = define({{"a", "double", "A1"},
                               {"b", "int32", "B2"},
                               {"u", "uint32", "U3"},
                               {"f", "bool", "F4"},
                               {"s", "string", "S5"},
                               {"x", "double", "x;drop"}});
    auto* frame = writerOver(definition);
    openWith();
    const kiv::DateTime stamp(2026, 12, 19, 10, 0, 0, 250);
    struct Case {
        double a;
        unsigned int u;
        std::string values;
    };
    // The unsigned values sit around the limit of the signed int column: 2147483647 is the largest
    // that fits, while 4294967295 is stored as NULL and logged. NaN and infinity become NULL as
    // well, without costing the row its other values.
    const Case cases[] = {
        {0.1, 7, "0.1,-3,7,1"},
        {1e-7, 2147483647u, "1e-07,-3,2147483647,1"},
        {std::numeric_limits<double>::quiet_NaN(), 4294967295u, "NULL,-3,NULL,1"},
        {-std::numeric_limits<double>::infinity(), 0, "NULL,-3,0,1"},
        {1.0 / 3.0, 1, "0.3333333333333333,-3,1,1"},
    };
    for (const Case& c : cases) {
        frame->reset();
        frame->setTimeStamp(stamp.value());
        frame->setDouble("a", c.a, 1, 0);
        frame->setInt32("b", -3, 1, 0);
        frame->setUInt32("u", c.u, 1, 0);
        frame->setBool("f", true, 1, 0);
        frame->setString("s", "text", 1, 0);
        frame->setDouble("x", 1, 1, 0);
        client_->calls.clear();
        EXPECT_EQ(adapter_->insertFrame(frame), RESULT_OK);
        ASSERT_EQ(client_->calls.size(), 1u);
        EXPECT_EQ(client_->calls[0], "insert into T1  (ts,A1,B2,U3,F4) values(" +
                                         std::to_string(kiv::tdengine::epochMilliseconds(stamp)) +
                                         "," + c.values + ") ");
    }
    EXPECT_TRUE(wasLogged(L"value 4294967295 of u is beyond the int column: stored as NULL"));

    // A reset frame with only a time stamp has no values to store; the insert counts as successful
    // and sends nothing.
    frame->reset();
    frame->setTimeStamp(stamp.value());
    client_->calls.clear();
    EXPECT_EQ(adapter_->insertFrame(frame), RESULT_OK);
    EXPECT_TRUE(client_->calls.empty()) << "no current value: nothing sent";

    frame->setDouble("a", 1, 1, 0);
    // A single scripted failure is enough to tell the paths apart: with a retry, as the schema
    // statements have, the second try would succeed and two calls would be recorded.
    client_->failures = 1;
    EXPECT_EQ(adapter_->insertFrame(frame), RESULT_NONE) << "a failed insert is reported";
    EXPECT_TRUE(wasLogged(L"failed to insert row, reason:scripted failure"));
    EXPECT_EQ(client_->calls.size(), 1u) << "an insert is sent once";
}

// Follows a query both ways: variable names become column names in the statement, and result
// columns become variable names in the rows. The unknown "zz" is dropped without failing the
// query, and the answer's "a1" must still find variable a.
TEST_F(AdapterSeamTest, QuerySelectsKnownNamesAndMapsColumnsBackWithoutRegardToCase) {
    auto* definition = define({{"a", "double", "A1"}, {"b", "int32", "B2"}});
    openWith();
    adapter_->setDataDefine(definition);
    const long long first =
        kiv::tdengine::epochMilliseconds(kiv::DateTime(2026, 12, 19, 10, 0, 0, 0));
    // NAN stands for a NULL cell in a scripted answer. The stamps pass through double unharmed, as
    // epoch milliseconds are far below 2^53.
    client_->answers.push_back(
        {{{"ts", tp::kTypeTimestamp}, {"a1", tp::kTypeDouble}, {"B2", tp::kTypeInt}},
         {{static_cast<double>(first), 1.5, 7}, {static_cast<double>(first + 1000), NAN, 8}}});
    Record rows("rows");
    // An entry already in the output must survive, so the two rows read land at positions 1 and 2
    // and the count is 3.
    rows.push("before");
    const long long from = kiv::DateTime(2026, 12, 19, 9, 0, 0, 0).value();
    const long long to = kiv::DateTime(2026, 12, 19, 11, 0, 0, 0).value();
    EXPECT_EQ(adapter_->query({"a", "zz", "b"}, from, to, rows), RESULT_OK);
    // The bounds are given as DateTime values but must appear as epoch milliseconds; 9:00 and
    // 11:00 lie 3600000 on either side of `first`.
    EXPECT_EQ(client_->calls[0],
              "SELECT ts,A1,B2 FROM T1  WHERE  ts >= " + std::to_string(first - 3600000) +
                  " and ts <= " + std::to_string(first + 3600000));
    ASSERT_EQ(rows.count(), 3u);
    kiv::DateTime ts;
    ASSERT_TRUE(rows.const_at(1).getValueByName("ts", ts));
    EXPECT_EQ(ts, kiv::DateTime(2026, 12, 19, 10, 0, 0, 0));
    double a = 0;
    EXPECT_TRUE(rows.const_at(1).getValueByName("a", a));
    EXPECT_EQ(a, 1.5);
    int b = 0;
    EXPECT_TRUE(rows.const_at(2).getValueByName("b", b));
    EXPECT_EQ(b, 8);
    EXPECT_FALSE(rows.const_at(2).getValueByName("a", a)) << "a NULL cell is an empty value";

    struct Bounds {
        long long from;
        long long to;
        std::string tail;
    };
    // At this interface a 0 means no bound on that side, unlike in selectStatement, which takes
    // separate flags. Asking only for an unknown name still selects ts.
    const Bounds bounds[] = {
        {0, 0, "FROM T1 "},
        {from, 0, "FROM T1  WHERE  ts >= " + std::to_string(first - 3600000) + " "},
        {0, to, "FROM T1  WHERE  ts <= " + std::to_string(first + 3600000) + " "},
    };
    for (const Bounds& bound : bounds) {
        client_->calls.clear();
        Record more;
        adapter_->query({"zz"}, bound.from, bound.to, more);
        EXPECT_EQ(client_->calls[0], "SELECT ts " + bound.tail);
    }
    Record none;
    // An empty list of names is refused, in contrast to a list of unknown ones.
    EXPECT_EQ(adapter_->query({}, 0, 0, none), RESULT_NONE);
    client_->failures = 1;
    EXPECT_EQ(adapter_->query({"a"}, 0, 0, none), RESULT_NONE);
    EXPECT_TRUE(wasLogged(L"failed to select, reason:scripted failure"));
}

// Calls cellVariant directly, since the variant's type matters as much as its value. The same byte
// 200 is read as unsigned and as signed, where it becomes 200 - 256 = -56. A type without a case,
// an unknown code and a null cell all give the empty variant.
TEST_F(AdapterSeamTest, CellsBecomeVariantsByTheirTypeCode) {
    const long long big = -5;
    const unsigned char byte = 200;
    EXPECT_EQ(kiv::tdengine::cellVariant(tp::kTypeBigInt, &big).type(), kiv::type::TYPE_INT64);
    EXPECT_EQ(kiv::tdengine::cellVariant(tp::kTypeUTinyInt, &byte).type(), kiv::type::TYPE_BYTE);
    int tiny = 0;
    EXPECT_TRUE(kiv::tdengine::cellVariant(tp::kTypeTinyInt, &byte).get(tiny));
    EXPECT_EQ(tiny, -56) << "sign-extended";
    const auto empty = kiv::data::Variant().type();
    EXPECT_EQ(kiv::tdengine::cellVariant(tp::kTypeBinary, &big).type(), empty);
    EXPECT_EQ(kiv::tdengine::cellVariant(tp::kTypeDouble, nullptr).type(), empty);
    EXPECT_EQ(kiv::tdengine::cellVariant(99, &big).type(), empty);
}

}  // namespace
