// The embedded store's results through its client seam: the first and last stamp of a range,
// the first rows of a range up to a limit, cells read in their declared widths (a stored zero
// is no NULL), results stepped as they are fetched (two open at once, one outliving its
// connection), the memory a held connection keeps as its table grows, and the statement forms
// it refuses.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kiv.tdengine/platform/embeddedstore.h"
#include "kiv.tdengine/platform/storestatement.h"
#include "kiv.tdengine/sync/storereader.h"
#include "kiv.tdengine/tdstatements.h"
#include "kivtest/tempdir.h"

namespace {

namespace tp = kiv::tdengine::platform;
using kiv::tdengine::StoreReader;

// The time bounds of a select, each end given or not.
struct Bounds {
    // An end that is not given carries 0 in the tables, and the flag is what tells it from a real
    // bound of 0. Given ends are inclusive: from 1000 to 8999 finds the row at 1000.
    bool hasFrom;
    long long from;
    bool hasTo;
    long long to;
};

// Gives each test its own store in a fresh folder, with a database, an empty table `t` and one
// open connection. Tests add their rows through insert() and read them back through the client or
// a StoreReader.
class StoreResultTest : public ::testing::Test {
protected:
    // The first connection names no database, as "plant" does not exist until it has run its
    // statement; the second one is opened on it. A failed assertion here makes the test framework
    // skip the test body but still run TearDown().
    void SetUp() override {
        client_ = tp::makeEmbeddedStore(folder_.path());
        tp::Connection server = client_->connect("localhost", "", "", nullptr, 0);
        ASSERT_NE(server, nullptr);
        run(server, "create database if not exists plant");
        client_->close(server);
        connection_ = client_->connect("localhost", "", "", "plant", 0);
        ASSERT_NE(connection_, nullptr);
        run(connection_, "create table if not exists t (ts timestamp,a double,b int)");
    }
    void TearDown() override {
        // The connection is null when SetUp() stopped early, or when a test closed it itself and
        // cleared the member; closing it here again would be a second close.
        if (connection_ != nullptr) client_->close(connection_);
    }
    void run(tp::Connection connection, const std::string& statement) {
        tp::Result result = client_->query(connection, statement.c_str());
        // A non-fatal check, so the result is freed also when the statement failed. The error text
        // belongs to the result and is read before that.
        EXPECT_EQ(client_->errorNumber(result), 0)
            << statement << ": " << client_->errorText(result);
        client_->freeResult(result);
    }
    // The cells are passed as statement text rather than numbers, so a test can write NULL or -0.0
    // exactly as the store is to parse it.
    void insert(long long ts, const char* a, const char* b) {
        run(connection_,
            "insert into t (ts,a,b) values(" + std::to_string(ts) + "," + a + "," + b + ")");
    }
    // The rows the range tests read.
    void insertFourStamps() {
        // One stamp is negative, that is before 1970, and the gaps leave room for bounds that fall
        // between two rows or match one exactly.
        for (long long ts : {-4000LL, 1000LL, 5000LL, 9000LL}) insert(ts, "1", "2");
    }
    // The stamps a select fetches, up to `most`.
    std::vector<long long> stamps(tp::Result result, std::size_t most = 100) {
        // The size is checked before the fetch, so reaching `most` consumes no further row: a
        // second call on the same result goes on with the very next one. Callers rely on this to
        // leave results half read.
        std::vector<long long> out;
        while (out.size() < most) {
            void** row = client_->fetchRow(result);
            if (row == nullptr) break;
            long long ts = 0;
            // The stamp has to be the first column of the select. It is copied out because a cell
            // is only an untyped pointer to its bytes.
            std::memcpy(&ts, row[0], sizeof(ts));
            out.push_back(ts);
        }
        return out;
    }

    // Declared before the client, so it is destroyed after it: the folder outlives the fixture's
    // own hold on the store.
    kivtest::TempDir folder_;
    std::shared_ptr<tp::ITsClient> client_;
    tp::Connection connection_ = nullptr;
};

TEST_F(StoreResultTest, TheSpanOfARangeIsItsFirstAndLastStamp) {
    StoreReader reader(*client_, connection_, "t");
    // Starts as true, so the false expected below must have been written by the call. An empty
    // table is a successful answer with nothing found, not an error.
    bool found = true;
    long long first = 0;
    long long last = 0;
    std::string why;
    ASSERT_TRUE(reader.span(false, 0, false, 0, found, first, last, why)) << why;
    EXPECT_FALSE(found) << "an empty table";
    insertFourStamps();
    struct Case {
        Bounds bounds;
        bool found;
        long long first;
        long long last;
    } cases[] = {
        {{false, 0, false, 0}, true, -4000, 9000},    {{true, 2000, false, 0}, true, 5000, 9000},
        {{true, 1000, true, 8999}, true, 1000, 5000}, {{true, 5001, true, 8999}, false, 0, 0},
        {{true, 9001, false, 0}, false, 0, 0},        {{false, 0, true, -4000}, true, -4000, -4000},
    };
    // The bounds 5001 to 8999 lie strictly between the stamps 5000 and 9000 and find nothing,
    // while an upper bound of -4000 meets the oldest row and gives it as both first and last. The
    // stamps are compared only where something is found.
    for (const Case& c : cases) {
        const Bounds& b = c.bounds;
        SCOPED_TRACE(kiv::tdengine::spanStatement("t", b.hasFrom, b.from, b.hasTo, b.to));
        ASSERT_TRUE(reader.span(b.hasFrom, b.from, b.hasTo, b.to, found, first, last, why)) << why;
        EXPECT_EQ(found, c.found);
        if (c.found) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
}

// Zero steps back is the newest stamp within the bounds. From 0 to 8999 the rows are 1000 and
// 5000, so one step back gives 1000; four steps back among four rows is past the oldest and finds
// nothing.
TEST_F(StoreResultTest, AStampBackCountsFromTheNewestOfItsBounds) {
    insertFourStamps();
    StoreReader reader(*client_, connection_, "t");
    struct Case {
        long long from, to, back;
        bool found;
        long long stamp;
    } cases[] = {
        {-10000, 10000, 0, true, 9000},  {-10000, 10000, 1, true, 5000},
        {-10000, 10000, 3, true, -4000}, {-10000, 10000, 4, false, 0},
        {0, 8999, 1, true, 1000},        {5001, 8999, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kiv::tdengine::stampBackStatement("t", c.from, c.to, c.back));
        // Starts as the opposite of what is expected, so a call that leaves it untouched fails the
        // case.
        bool found = !c.found;
        long long stamp = 0;
        std::string why;
        ASSERT_TRUE(reader.stampBack(c.from, c.to, c.back, found, stamp, why)) << why;
        EXPECT_EQ(found, c.found);
        if (c.found) {
            EXPECT_EQ(stamp, c.stamp);
        }
    }
}

// A limit of -1 means no limit, while 0 gives no rows. The bounds apply before the limit: from
// 1001 to 9000 with a limit of 2 gives 5000 and 9000, not what is left of the table's first two
// rows.
TEST_F(StoreResultTest, ALimitedSelectGivesTheFirstRowsOfItsBounds) {
    insertFourStamps();
    struct Case {
        Bounds bounds;
        long long limit;
        std::vector<long long> stamps;
    } cases[] = {
        {{false, 0, false, 0}, -1, {-4000, 1000, 5000, 9000}},
        {{false, 0, false, 0}, 0, {}},
        {{false, 0, false, 0}, 1, {-4000}},
        {{false, 0, false, 0}, 4, {-4000, 1000, 5000, 9000}},
        {{false, 0, false, 0}, 5, {-4000, 1000, 5000, 9000}},
        {{true, 1000, true, 9000}, 2, {1000, 5000}},
        {{true, 1001, true, 9000}, 2, {5000, 9000}},
        {{true, 5000, true, 8999}, 3, {5000}},
        {{true, 5001, true, 8999}, 3, {}},
        {{true, 9001, false, 0}, 1, {}},
        {{false, 0, true, 1000}, 1, {-4000}},
        {{true, -4000, false, 0}, 3, {-4000, 1000, 5000}},
    };
    for (const Case& c : cases) {
        const Bounds& b = c.bounds;
        // The text comes from the client's own statement builder, so the case covers both the
        // builder and the store's parser. It asks for column `a` alone, yet two fields come back,
        // as the stamp is put first.
        const std::string text =
            kiv::tdengine::selectStatement("t", {"a"}, b.hasFrom, b.from, b.hasTo, b.to, c.limit);
        SCOPED_TRACE(text);
        tp::Result result = client_->query(connection_, text.c_str());
        ASSERT_EQ(client_->errorNumber(result), 0) << client_->errorText(result);
        EXPECT_EQ(client_->fieldCount(result), 2) << "the columns also without rows";
        EXPECT_EQ(stamps(result), c.stamps);
        client_->freeResult(result);
    }
    // The store reader's rows stop at the limit too.
    StoreReader reader(*client_, connection_, "t");
    // From 0 to 10000 there are three rows, 1000, 5000 and 9000; the limit of 2 leaves out the
    // last.
    std::vector<long long> read;
    std::string why;
    ASSERT_TRUE(reader.rows(
        {"a", "b"}, 0, 10000, 2,
        [&](long long ts, const std::vector<kiv::tdengine::StoredNumber>& cells,
            const std::vector<char>& present) {
            read.push_back(ts);
            EXPECT_EQ(cells.size(), 2u);
            EXPECT_TRUE(present[0] && present[1]);
        },
        why))
        << why;
    EXPECT_EQ(read, (std::vector<long long>{1000, 5000}));
}

// A null cell pointer is the only sign of NULL, so a stored 0 must come as a pointer to a zero.
// The field types checked first are what justify copying eight bytes for `a` and four for `b`.
TEST_F(StoreResultTest, CellsComeInTheirDeclaredWidthsAndAStoredZeroIsNoNull) {
    insert(1, "0", "0");
    insert(2, "NULL", "NULL");
    insert(3, "-0.0", "-7");
    insert(4, "2.5", "2147483647");
    tp::Result result = client_->query(connection_, "SELECT ts,a,b FROM t ");
    ASSERT_EQ(client_->errorNumber(result), 0) << client_->errorText(result);
    ASSERT_EQ(client_->fieldCount(result), 3);
    const tp::ClientField* fields = client_->fetchFields(result);
    EXPECT_EQ(fields[0].type, tp::kTypeTimestamp);
    EXPECT_EQ(fields[1].type, tp::kTypeDouble);
    EXPECT_EQ(fields[2].type, tp::kTypeInt);
    struct Row {
        bool aNull;
        double a;
        bool bNull;
        int b;
    } expected[] = {{false, 0, false, 0},
                    {true, 0, true, 0},
                    {false, -0.0, false, -7},
                    {false, 2.5, false, 2147483647}};
    for (const Row& row : expected) {
        void** cells = client_->fetchRow(result);
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells[1] == nullptr, row.aNull);
        EXPECT_EQ(cells[2] == nullptr, row.bNull);
        if (!row.aNull) {
            // Starts at a value that no row expects, so the number compared must come from the
            // cell; `b` below does the same.
            double a = 1;
            std::memcpy(&a, cells[1], sizeof(a));
            EXPECT_EQ(a, row.a);
        }
        if (!row.bNull) {
            int b = 1;
            std::memcpy(&b, cells[2], sizeof(b));
            EXPECT_EQ(b, row.b);
        }
    }
    EXPECT_EQ(client_->fetchRow(result), nullptr);
    EXPECT_EQ(client_->fetchRow(result), nullptr) << "the end stays the end";
    client_->freeResult(result);
}

// Two results are read in turns on one connection: `early` over all six rows, `late` from 4000 on.
// Each keeps its own position, so taking 4000 from `late` does not move `early`, which still
// stands after 2000.
TEST_F(StoreResultTest, ResultsAreSteppedAsTheyAreFetchedAndEndWithTheirConnection) {
    for (long long ts = 1; ts <= 6; ++ts) insert(ts * 1000, "1", "1");
    tp::Result early = client_->query(connection_, "SELECT ts,a FROM t ");
    tp::Result late = client_->query(connection_, "SELECT ts,a FROM t  WHERE  ts >= 4000 ");
    ASSERT_EQ(client_->errorNumber(early), 0);
    ASSERT_EQ(client_->errorNumber(late), 0);
    EXPECT_EQ(stamps(early, 2), (std::vector<long long>{1000, 2000}));
    EXPECT_EQ(stamps(late, 1), (std::vector<long long>{4000}));
    // A row written meanwhile, on the same connection, does not disturb the open results.
    insert(500, "1", "1");
    // The new row at 500 lies before the place both results have reached, so `early` goes on with
    // 3000 and `late` with 5000.
    EXPECT_EQ(stamps(early, 2), (std::vector<long long>{3000, 4000}));
    EXPECT_EQ(stamps(late), (std::vector<long long>{5000, 6000}));
    client_->freeResult(late);
    // The connection closes under a result still open: it fetches nothing more and frees.
    client_->close(connection_);
    // Cleared so that TearDown() does not close it a second time.
    connection_ = nullptr;
    EXPECT_EQ(client_->fetchRow(early), nullptr);
    // The column count is still answered after the close, and the result still has to be freed by
    // its holder.
    EXPECT_EQ(client_->fieldCount(early), 2);
    client_->freeResult(early);
}

TEST_F(StoreResultTest, AHeldConnectionKeepsABoundedCacheAsItsTableGrows) {
    // About 1.8 MiB of rows, each on a commit of its own as frames come.
    constexpr int kColumns = 32;
    constexpr int kRows = 6000;
    // 1,048,576 bytes. The doubles alone take 6000 x 32 x 8 = 1,536,000 bytes, so a connection
    // that kept the whole table in memory would go past it. Fewer rows or columns could let the
    // test pass without proving anything.
    constexpr long long kBound = 1 << 20;
    std::string create = "create table if not exists w (ts timestamp";
    std::string names = "ts";
    for (int c = 0; c < kColumns; ++c) {
        create += ",c" + std::to_string(c) + " double";
        names += ",c" + std::to_string(c);
    }
    run(connection_, create + ")");
    // SQLite counts its memory for the whole process, so only differences mean something. This one
    // is taken once the table exists, to leave out the cost of opening and creating.
    const long long before = sqlite3_memory_used();
    for (int row = 0; row < kRows; ++row) {
        std::string values = std::to_string(1000LL * (row + 1));
        for (int c = 0; c < kColumns; ++c) {
            // The fraction runs from .10 to .41, so no value is whole: row 7, column 2 gives 7.12.
            // SQLite stores whole reals in a shorter form, which would shrink the table.
            values += "," + std::to_string(row) + "." + std::to_string(c + 10);
        }
        run(connection_, "insert into w (" + names + ") values(" + values + ")");
    }
    EXPECT_LT(sqlite3_memory_used() - before, kBound) << "the writing connection";

    // Another connection reading every row keeps no more.
    tp::Connection reader = client_->connect("localhost", "", "", "plant", 0);
    ASSERT_NE(reader, nullptr);
    // Taken after the connect and with the writing connection still open, so what that one holds
    // is part of the base and only the reading is measured.
    const long long opened = sqlite3_memory_used();
    tp::Result result = client_->query(reader, "SELECT ts,c0 FROM w ");
    ASSERT_EQ(client_->errorNumber(result), 0);
    // Asking for one row more than there are steps the result to its end, and would also show a
    // surplus row.
    EXPECT_EQ(stamps(result, kRows + 1).size(), static_cast<std::size_t>(kRows));
    client_->freeResult(result);
    EXPECT_LT(sqlite3_memory_used() - opened, kBound) << "the reading connection";
    client_->close(reader);
}

// The clauses have one fixed order: WHERE, ORDER BY ts DESC, LIMIT, OFFSET. Keywords may be in
// lower case, an OFFSET needs a LIMIT before it, and ascending order is refused even though rows
// come that way by default. The limit of twenty nines does not fit 64 bits and must be refused
// rather than wrapped.
TEST(StoreStatementTest, ASelectTakesOneLimitOfNoNegativeWholeNumber) {
    struct Case {
        const char* text;
        bool accepted;
        // An accepted statement without a LIMIT has -1 here. For refused ones the value is a
        // filler that is not compared.
        long long limit;
        long long offset = 0;
        bool descending = false;
    } cases[] = {
        {"SELECT ts,a FROM t", true, -1},
        {"SELECT ts,a FROM t LIMIT 0", true, 0},
        {"SELECT ts,a FROM t  WHERE  ts >= 5 and ts <= 7 LIMIT 4097", true, 4097},
        {"SELECT * FROM t limit 1", true, 1},
        {"SELECT ts,a FROM t LIMIT -1", false, 0},
        {"SELECT ts,a FROM t LIMIT 2.5", false, 0},
        {"SELECT ts,a FROM t LIMIT", false, 0},
        {"SELECT ts,a FROM t LIMIT 3 4", false, 0},
        {"SELECT ts,a FROM t LIMIT 3 WHERE ts >= 5", false, 0},
        {"SELECT ts,a FROM t LIMIT 99999999999999999999", false, 0},
        // Newest first, past some rows.
        {"SELECT ts FROM t WHERE ts >= 0 and ts <= 9 ORDER BY ts DESC LIMIT 1 OFFSET 7", true, 1, 7,
         true},
        {"SELECT ts FROM t order by ts desc", true, -1, 0, true},
        {"SELECT ts FROM t LIMIT 1 OFFSET -1", false, 0},
        {"SELECT ts FROM t OFFSET 2", false, 0},
        {"SELECT ts FROM t LIMIT 1 ORDER BY ts DESC", false, 0},
        {"SELECT ts FROM t ORDER BY ts", false, 0},
        {"SELECT ts FROM t ORDER BY a DESC", false, 0},
        {"SELECT FIRST(ts),LAST(ts) FROM t ORDER BY ts DESC", false, 0},
    };
    for (const Case& c : cases) {
        // A new statement for each case, so a limit, offset or order parsed earlier cannot pass
        // for this one's.
        tp::StoreStatement statement;
        std::string why;
        EXPECT_EQ(tp::parseStoreStatement(c.text, statement, why), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(statement.kind, tp::StoreStatement::kSelect) << c.text;
            EXPECT_EQ(statement.limit, c.limit) << c.text;
            EXPECT_EQ(statement.offset, c.offset) << c.text;
            EXPECT_EQ(statement.descending, c.descending) << c.text;
        }
    }
}

// The span form is fixed as a whole: FIRST before LAST, both over `ts`, no further column, no
// LIMIT, and a WHERE on `ts` only. Its kind differs from a plain select's.
TEST(StoreStatementTest, OnlyTheSpanFormOfFirstAndLastIsAccepted) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {
        {"SELECT FIRST(ts),LAST(ts) FROM t ", true},
        {"SELECT FIRST(ts),LAST(ts) FROM t  WHERE  ts >= -5 and ts <= 7", true},
        {"SELECT FIRST(ts) FROM t", false},
        {"SELECT LAST(ts),FIRST(ts) FROM t", false},
        {"SELECT FIRST(a),LAST(ts) FROM t", false},
        {"SELECT FIRST(ts),LAST(ts),a FROM t", false},
        {"SELECT FIRST(ts),LAST(ts) FROM t LIMIT 0", false},
        {"SELECT FIRST(ts),LAST(ts) FROM t WHERE a >= 1", false},
    };
    for (const Case& c : cases) {
        tp::StoreStatement statement;
        std::string why;
        EXPECT_EQ(tp::parseStoreStatement(c.text, statement, why), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(statement.kind, tp::StoreStatement::kSpan) << c.text;
            EXPECT_EQ(statement.target, "t");
        }
    }
}

}  // namespace
