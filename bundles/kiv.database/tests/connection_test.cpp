// The database connection of kiv.database: the file named by the settings, statements with
// bound values only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiv.database/executeupdate.h"
#include "kiv.database/interfaces.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/sqlitefile.h"
#include "kivtest/supportbundles.h"

namespace {

using kiv::IComponent;
using kiv::data::Variant;
using kivtest::call;

constexpr const char* kSettings = "kiv.database";

class ConnectionTest : public kivtest::SupportBundleTest {
protected:
    // The process id in the file name keeps test processes that run side by side from sharing a
    // database.
    void SetUp() override {
        SupportBundleTest::SetUp();
        kivtest::useDatabaseFile("connection-" + std::to_string(::getpid()) + ".db");
    }
    void TearDown() override {
        SupportBundleTest::TearDown();
        kiv::deleteConfig(kSettings);
        kivtest::removeDatabaseFiles(path_);
    }

    // The path is asked of the component and kept the first time, so a test has to call this, or
    // run(), before it uses rows().
    IComponent* connection() {
        IComponent* made = kiv::createComponent("kiv.database.Connection", nullptr);
        if (made != nullptr && path_.empty()) {
            std::wstring file;
            call(made, "getDatabaseFile", file);
            // Each wide character becomes one char, so the path has to be ASCII.
            path_ = std::string(file.begin(), file.end());
        }
        return made;
    }
    // Runs a statement through the connection's statement component.
    kiv::database::ExecuteUpdateCall run(const std::string& text, std::vector<Variant> values) {
        kiv::database::ExecuteUpdateCall update;
        update.statement = text;
        // Takes at most kValues values, since the array has no room for more. Slots that are not
        // filled keep their invalid variants and so bind NULL.
        for (size_t i = 0; i < values.size(); ++i) update.values[i] = values[i];
        IComponent* source = connection();
        EXPECT_NE(source, nullptr);
        kiv::database::feature::Statement statement;
        bool ok = false;
        std::wstring error;
        EXPECT_EQ(call(source, "openStatement", statement, ok, error), kiv::RESULT_OK);
        EXPECT_TRUE(ok);
        // The array holds pointers into update, so update must stay in place until kpc has
        // returned; rows, ok and error are written straight into it.
        auto arguments = update.arguments();
        statement.kpc(kiv::database::ExecuteUpdateCall::kProcedure, arguments.data());
        return update;
    }
    // Reads through the file's path and not through the component under test, so it shows what
    // really reached the database.
    std::vector<std::string> rows() {
        return kivtest::queryRows(path_, "SELECT * FROM \"日志\" ORDER BY id");
    }

    // Empty until connection() has run; a test that never calls it passes an empty path to the
    // cleanup.
    std::string path_;
};

// WAL mode is stored in the database file itself, which is why a query by path can see what the
// component chose when it opened the file.
TEST_F(ConnectionTest, OneConnectionOpensTheNamedFileWithTheLogTable) {
    IComponent* first = connection();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isReady());
    EXPECT_EQ(connection(), first);
    first->release();  // a singleton stays
    EXPECT_EQ(connection(), first);
    EXPECT_NE(path_.find("/connection-"), std::string::npos);
    EXPECT_EQ(kivtest::queryRows(path_, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_TRUE(rows().empty());
}

// The connection is a singleton, so each name needs unloadAll first; otherwise the component made
// for the name before would come back. ok starts as true to prove that openStatement really sets
// it to false.
TEST_F(ConnectionTest, AFileNameThatIsNoPlainNameOpensNothing) {
    for (const char* name : {"../escape.db", "sub/x.db", "", ".."}) {
        kiv::BundleManager::instance().unloadAll();
        kivtest::useDatabaseFile(name);
        IComponent* made = kiv::createComponent("kiv.database.Connection", nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->isReady()) << name;
        std::wstring error;
        call(made, "getOpenError", error);
        EXPECT_FALSE(error.empty()) << name;
        kiv::database::feature::Statement statement;
        bool ok = true;
        EXPECT_EQ(call(made, "openStatement", statement, ok, error), kiv::RESULT_NONE);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(statement.isValid());
    }
}

// The quote and the DROP TABLE come back as plain text in the row, which shows that the value
// never became SQL. The leading 1 is the id SQLite gave for the NULL in the first column, and the
// invalid variant reads back as NULL.
TEST_F(ConnectionTest, ValuesAreBoundNeverPartOfTheStatement) {
    const std::string insert = "INSERT INTO \"日志\" VALUES (NULL, ?, ?, ?, ?)";
    const std::wstring hostile = L"'); DROP TABLE \"日志\"; --";
    auto update = run(insert, {Variant(20240102030405006LL), Variant(hostile), Variant(),
                               Variant(std::string("it's"))});
    EXPECT_TRUE(update.ok);
    EXPECT_EQ(update.rows, 1);
    EXPECT_EQ(rows(), std::vector<std::string>{
                          "1|20240102030405006|'); DROP TABLE \"日志\"; --|NULL|it's"});
}

// Covers a second statement after the first, too few values, too many, a table that does not exist
// and a Record, which cannot be bound. Just the second case writes: its row 1|1|NULL|NULL|NULL is
// the id, the bound 1 and three NULLs. A refused case that still wrote something would add a row
// and fail the last check.
TEST_F(ConnectionTest, StatementsThatDoNotFitAreRefusedWithAReason) {
    const struct {
        std::string text;
        std::vector<Variant> values;
    } cases[] = {
        {"INSERT INTO \"日志\" VALUES (NULL, 1, 'a', 'b', 'c'); DROP TABLE \"日志\"", {}},
        {"INSERT INTO \"日志\" VALUES (NULL, ?, ?, ?, ?)", {Variant(1)}},  // NULLs for the rest
        {"INSERT INTO \"日志\" VALUES (NULL, 1, 'a', 'b', 'c')", {Variant(5)}},  // one too many
        {"INSERT INTO nowhere VALUES (?)", {Variant(1)}},
        {"INSERT INTO \"日志\" VALUES (NULL, ?, ?, ?, ?)",
         {Variant(kiv::data::Record("r")), Variant(), Variant(), Variant()}},
    };
    int rowsWritten = 0;
    for (const auto& c : cases) {
        auto update = run(c.text, c.values);
        if (update.ok) {
            ++rowsWritten;
        } else {
            EXPECT_FALSE(update.error.empty()) << c.text;
        }
    }
    EXPECT_EQ(rowsWritten, 1);  // only the one with NULLs bound
    EXPECT_EQ(rows(), std::vector<std::string>{"1|1|NULL|NULL|NULL"});
}

}  // namespace
