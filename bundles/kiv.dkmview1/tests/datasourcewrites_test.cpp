// The data source's writes and queries with recording kernel stand-ins: what is forwarded,
// what is refused, and that each goes to one target only.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kx/data/data.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasourcemanager.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/variable.h"
#include "viewtesting.h"

namespace {

using kiv::dkmview1::PxlDataSourceImpl;
using Journal = std::vector<std::string>;

// A drawing object that asks for history and keeps the answers.
class QueryAsker : public kx::DbObject, public kx::IDataSubscriber {
public:
    void onDataInit(const std::string&, const kx::IDataSource::Field&) override {}
    bool onDataChanged(const std::string&, const kx::Variable&, const kx::DateTime&, char,
                       const std::string&) override {
        // The asker is interested in query answers only and takes no values.
        return false;
    }
    bool onDataQuery(const kx::Data& answer) override {
        // The entry is built in place and then filled by copyFrom. A deque never moves its
        // elements when it grows at the end, so the data type needs no move or copy constructor.
        answers.emplace_back();
        answers.back().copyFrom(answer);
        return true;
    }
    std::deque<kx::Data> answers;
};

// Each test connects the recorders itself; setup only makes them and registers the source as
// "plant".
class DataSourceWrites : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        source = dynamic_cast<PxlDataSourceImpl*>(make("kiv.dkmview1.PxlDataSource"));
        server = make("kiv.dkmview1test.RecordingServer");
        client = make("kiv.dkmview1test.RecordingClient");
        ASSERT_NE(source, nullptr);
        ASSERT_NE(server, nullptr);
        ASSERT_NE(client, nullptr);
        kiv::data::Record define("define");
        define.setValueByName("名称", std::wstring(L"plant"), true);
        // The first pair is written out so that the element type can be deduced; the bare braces
        // after it take theirs from it.
        for (const auto& [field, type] :
             {std::pair{"x", "double"}, {"n", "int32"}, {"f", "bool"}, {"t", "string"}}) {
            define.push(field).setValueByName("type", std::string(type), true);
        }
        kiv::IComponent* defined = make("kiv.dkmcommon.DataDefine");
        kiv::dkmcommon::IDataDefine::cast(defined)->loadDefine(define);
        // Must succeed before any write: the definition decides which fields exist and which type
        // a value is forwarded as.
        ASSERT_EQ(source->setDataDefine(defined), kiv::RESULT_OK);
    }
    void TearDown() override {
        kx::dataSourceManager()->clear();
        ViewBundleTest::TearDown();
    }

    // Fetches a recorder's entries through its "journal" procedure, in the order in which the
    // calls arrived.
    static Journal journal(kiv::IComponent* recorder) {
        Journal out;
        EXPECT_EQ(kivtest::call(recorder, "journal", out), kiv::RESULT_OK);
        return out;
    }
    // Seven requests of which four may be forwarded: the first three writes and the query.
    void writeAll() {
        source->requestSet("x", kx::Variable(1.5), 0);
        source->requestSet("n", kx::Variable(-7LL), 0);
        source->requestSet("f", kx::Variable(true), 0);
        // This is 2 to the power of 32 plus 1. Cut down to 32 bits it would become 1 and look like
        // a valid write, so the range has to be checked before narrowing.
        source->requestSet("n", kx::Variable(4294967297LL), 0);         // beyond int32
        source->requestSet("t", kx::Variable(std::string("text")), 0);  // not writable
        source->requestSet("nobody", kx::Variable(1LL), 0);             // not defined
        source->requestQuery(7, {"x", "n"}, 100, 200);
    }

    PxlDataSourceImpl* source = nullptr;
    kiv::IComponent* server = nullptr;
    kiv::IComponent* client = nullptr;
};

// Compared as a whole, so a refused write that slipped through, a doubled call or a changed order
// fails the test as well.
const Journal kForwarded = {"write x=1.5 double", "write n=-7 int32", "write f=true bool",
                            "query 7 x,n 100 200"};

TEST_F(DataSourceWrites, WithAServerOnlyTheServerHearsAndRefusalsReachNobody) {
    source->setModelServer(server);
    // Both targets are set and the server takes precedence; the client is no fallback for the
    // writes that are refused.
    source->setModelClient(client);
    writeAll();
    EXPECT_EQ(journal(server), kForwarded);
    EXPECT_TRUE(journal(client).empty());
}

TEST_F(DataSourceWrites, WithoutAServerTheClientHears) {
    source->setModelClient(client);
    writeAll();
    EXPECT_EQ(journal(client), kForwarded);
}

TEST_F(DataSourceWrites, AClearedOrNeverSetTargetHearsNothing) {
    source->setModelServer(server);
    // Null withdraws the server. With no client either, the requests have no target and must
    // simply end.
    source->setModelServer(nullptr);
    writeAll();
    EXPECT_TRUE(journal(server).empty());
}

TEST_F(DataSourceWrites, AQueryAnswerReachesTheDrawingAsDataRowsWithTheirTimes) {
    source->setModelServer(server);
    QueryAsker asker;
    kx::DataSource handle;
    ASSERT_TRUE(kx::findDataSource("plant", handle));
    // Asked through the library's handle and not on the source directly, so the query id is
    // assigned on the way and must be learned from the journal.
    ASSERT_TRUE(handle.requestQuery(&asker, {"x", "n"}, 100, 200));
    const Journal asked = journal(server);
    ASSERT_EQ(asked.size(), 1u);
    // The entry reads "query", the id, the fields and the range. After the prefix is cut off,
    // stoull stops at the next blank: "query 12 x,n 100 200" would give 12.
    const unsigned long long id = std::stoull(asked[0].substr(std::string("query ").size()));

    kiv::data::Record rows("rows");
    kiv::data::Record& first = rows.push("row");
    first.setValueByName("ts", kiv::DateTime(2026, 1, 2, 3, 4, 5, 6), true);
    first.setValueByName("n", 3, true).setValueByName("f", true, true);
    first.setValueByName("x", 1.5, true).setValueByName("s", std::string("left out"), true);
    rows.push("row").setValueByName("n", -4, true);  // no time: the default one
    // The answer finds its asker by this id alone; nothing else in the call names the drawing
    // object.
    EXPECT_EQ(source->onQueryResult(id, rows), kiv::RESULT_OK);

    ASSERT_EQ(asker.answers.size(), 1u);
    const kx::Data& table = asker.answers[0].const_at("data");
    ASSERT_EQ(table.count(), 2);
    const kx::Data& row = table.const_at(0);
    // The kernel rows carry the keyword "row", the library's rows carry none.
    EXPECT_EQ(row.keyword(), "");
    long long ts = 0;
    long long n = 0;
    bool f = false;
    double x = 0;
    std::string text;
    EXPECT_TRUE(row.getValue("ts", ts));
    EXPECT_EQ(ts, kiv::DateTime(2026, 1, 2, 3, 4, 5, 6).value());
    EXPECT_TRUE(row.getValue("n", n));
    EXPECT_EQ(n, 3);
    // "f" was not among the fields asked for, yet it comes through: the rows are passed on as
    // answered, not cut down to the query.
    EXPECT_TRUE(row.getValue("f", f));
    EXPECT_TRUE(f);
    EXPECT_TRUE(row.getValue("x", x));
    EXPECT_EQ(x, 1.5);
    // Text cells have no place in the answer, while integers, booleans, reals and times do.
    EXPECT_FALSE(row.getValue("s", text));
    // ts still holds the first row's time, so the comparison below also shows that the second row
    // has a time of its own.
    EXPECT_TRUE(table.const_at(1).getValue("ts", ts));
    EXPECT_EQ(ts, kiv::DateTime().value());
    EXPECT_TRUE(table.const_at(1).getValue("n", n));
    EXPECT_EQ(n, -4);
}

}  // namespace
