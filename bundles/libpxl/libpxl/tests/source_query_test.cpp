/*
 * Exercises the round trip of a history query: a handle passes the request to the fixture's
 * source, which only records its id, and the test later answers that id through responseQuery. An
 * answer then waits in the hand-run queue until runlater.run() delivers it to the asker on the
 * test's own thread. This lets each test place something between answer and delivery: a second
 * answer, a timeout, a clear or a throwing asker. Askers are stack or heap objects owned by the
 * test body, so they are gone before the fixture's TearDown empties the manager.
 */
#include <gtest/gtest.h>

#include <thread>

#include "kx/init.h"
#include "source_testsupport.h"

using sourcetest::LogCatcher;
using sourcetest::RecordingSource;
using sourcetest::RecordingSubscriber;

namespace {

// A registered source "plant" that answers history queries only when the test says so.
class DataSourceQuery : public sourcetest::SourceTest {
protected:
    // The base SetUp comes first so that run mode is on before the source is registered. A fatal
    // assertion here makes GoogleTest skip the test body, so tests may use the handle without
    // checking it.
    void SetUp() override {
        SourceTest::SetUp();
        source.withField("flow").withField("level");
        ASSERT_TRUE(kx::registerDataSource("plant", &source));
        ASSERT_TRUE(kx::findDataSource("plant", handle));
    }

    // Registered by address, so the fixture keeps ownership. TearDown clears the manager before
    // members are destroyed, while this object still exists.
    RecordingSource source{"plant"};
    kx::DataSource handle;
};

TEST_F(DataSourceQuery, AnswersFromWorkerThreadsReachTheAskerOnTheGuiThread) {
    constexpr int askers = 8;
    std::vector<std::unique_ptr<RecordingSubscriber>> objects;
    for (int i = 0; i < askers; ++i) {
        objects.push_back(std::make_unique<RecordingSubscriber>());
        // Each start time differs, so a mixed-up delivery shows: asker 3 asks for 103 to 200 and
        // must get rows = 3 with from = 103.
        ASSERT_TRUE(handle.requestQuery(objects.back().get(), {"flow", "level"}, 100 + i, 200));
    }
    ASSERT_EQ(source.queries.size(), static_cast<size_t>(askers));
    EXPECT_EQ(source.queries[0].second, (std::vector<std::string>{"flow", "level"}));

    // Each worker answers its query; answers taken in move the content out of the caller's node.
    std::vector<std::thread> workers;
    // Sized before the threads start, so no worker causes a reallocation and each one touches only
    // its own element.
    std::vector<kx::Data> left(askers);
    for (int i = 0; i < askers; ++i) {
        workers.emplace_back([this, i, &left] {
            left[i].setValue("rows", static_cast<long long>(i));
            EXPECT_TRUE(kx::responseQuery(source.queries[i].first, left[i]));
        });
    }
    // Joining first makes it legal to read the nodes the workers wrote; zero properties plus zero
    // children then shows that the content was moved out.
    for (std::thread& worker : workers) worker.join();
    for (const kx::Data& node : left) EXPECT_EQ(node.propertyCount() + node.count(), 0);

    runlater.run();
    for (int i = 0; i < askers; ++i) {
        const RecordingSubscriber& object = *objects[i];
        ASSERT_EQ(object.answers.size(), 1u);
        EXPECT_EQ(object.answerThreads[0], std::this_thread::get_id());
        const kx::Data& answer = object.answers[0];
        EXPECT_EQ(answer.getInt("rows", -1), i);
        const kx::Data& query = answer.const_at("query", 0);
        ASSERT_TRUE(query.isValid());
        EXPECT_EQ(query.getString("name", ""), "plant");
        EXPECT_EQ(query.getString("fields", ""), "flow,level");
        EXPECT_EQ(query.getInt("from", 0), 100 + i);
        EXPECT_EQ(query.getInt("to", 0), 200);
    }
}

// The library overwrites name ("mine" becomes "plant") inside the existing child and leaves keys
// it does not set, so extra is still 5.
TEST_F(DataSourceQuery, AQueryChildOfTheAnswerIsFilledInNotDuplicated) {
    RecordingSubscriber object;
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 1, 2));
    kx::Data answer("history");
    answer.push("query").setValue("name", "mine").setValue("extra", 5LL);
    ASSERT_TRUE(kx::responseQuery(source.queries[0].first, answer));
    runlater.run();
    ASSERT_EQ(object.answers.size(), 1u);
    const kx::Data& delivered = object.answers[0];
    EXPECT_EQ(delivered.countForKeyword("query"), 1);
    EXPECT_EQ(delivered.const_at("query", 0).getString("name", ""), "plant");
    EXPECT_EQ(delivered.const_at("query", 0).getInt("extra", 0), 5);
}

// A true result means the answer was accepted for delivery, not that somebody asked for it. The
// second answer is refused because the first still waits under the same id; the stray one is
// accepted and then reaches nobody when the queue runs.
TEST_F(DataSourceQuery, ASecondAnswerWithAWaitingIdIsRefusedAndUnknownIdsAreDropped) {
    RecordingSubscriber object;
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 1, 2));
    const unsigned long long id = source.queries[0].first;
    kx::Data first("history");
    first.setValue("rows", 1LL);
    kx::Data second("history");
    second.setValue("rows", 2LL);
    EXPECT_TRUE(kx::responseQuery(id, first));
    EXPECT_FALSE(kx::responseQuery(id, second));
    kx::Data stray("history");
    stray.setValue("rows", 3LL);
    EXPECT_TRUE(kx::responseQuery(id + 100, stray));
    runlater.run();
    ASSERT_EQ(object.answers.size(), 1u);
    EXPECT_EQ(object.answers[0].getInt("rows", -1), 1);

    // The query is answered: a later answer finds no asker.
    kx::Data late("history");
    late.setValue("rows", 4LL);
    EXPECT_TRUE(kx::responseQuery(id, late));
    runlater.run();
    EXPECT_EQ(object.answers.size(), 1u);
}

// Takes answers but is no drawing object, so a query cannot hold on to it.
class DetachedSubscriber : public kx::IDataSubscriber {
public:
    void onDataInit(const std::string&, const kx::IDataSource::Field&) override {}
    bool onDataChanged(const std::string&, const kx::Variable&, const kx::DateTime&, char,
                       const std::string&) override {
        return true;
    }
    bool onDataQuery(const kx::Data&) override { return true; }
};

// Refused requests return false before the source hears of them, which is why its count stays at 2
// after the three failing calls. The last of these uses a default-made handle with no source
// behind it.
TEST_F(DataSourceQuery, QueriesGetRisingIdsAndNeedADrawingObjectAsAsker) {
    RecordingSubscriber object;
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 0, 0));
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 0, 0));
    EXPECT_EQ(source.queries[1].first, source.queries[0].first + 1);

    DetachedSubscriber detached;
    EXPECT_FALSE(handle.requestQuery(&detached, {"flow"}, 0, 0));
    EXPECT_FALSE(handle.requestQuery(nullptr, {"flow"}, 0, 0));
    EXPECT_FALSE(kx::DataSource().requestQuery(&object, {"flow"}, 0, 0));
    EXPECT_EQ(source.queries.size(), 2u);
}

TEST_F(DataSourceQuery, UnansweredQueriesTimeOutAndGoneAskersAreForgottenSilently) {
    LogCatcher log;
    RecordingSubscriber object;
    // Read before the queries are made, so their own start ticks are no earlier. The extra 1000 ms
    // in the second sweep covers the time between the two, while the first sweep at asked + 1000
    // is still below the limit.
    const uint32_t asked = kx::getTickCount();
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 0, 0));
    {
        RecordingSubscriber gone;
        ASSERT_TRUE(handle.requestQuery(&gone, {"level"}, 0, 0));
    }
    kx::DataSourceManager& manager = *kx::dataSourceManager();
    manager.dropStaleQueries(asked + 1000);
    EXPECT_TRUE(log.find(L"DataSource", L"Query timeout.").empty());

    manager.dropStaleQueries(asked + kx::DataSourceManager::QueryTimeoutMs + 1000);
    const auto lines = log.find(L"DataSource", L"Query timeout.");
    // Two queries have expired but one line is logged, because the asker of the other was
    // destroyed at the end of its block.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 3);
    // A match at position 0 makes this a check that the text starts with the prefix.
    EXPECT_EQ(lines[0].text.rfind(L"[bundles/libpxl/libpxl/datasource , ", 0), 0u);

    kx::Data late("history");
    late.setValue("rows", 1LL);
    kx::responseQuery(source.queries[0].first, late);
    runlater.run();
    EXPECT_TRUE(object.answers.empty());
}

// The exception must stop inside the delivery, so run() returns normally and the failure shows
// only as a log line beginning with the asker's class name.
TEST_F(DataSourceQuery, AnAskerThatThrowsIsLogged) {
    LogCatcher log;
    RecordingSubscriber object;
    object.throwOnQuery = true;
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 0, 0));
    kx::Data answer("history");
    answer.setValue("rows", 1LL);
    kx::responseQuery(source.queries[0].first, answer);
    EXPECT_NO_THROW(runlater.run());
    EXPECT_EQ(log.find(L"DataSource", L"RecordingSubscriber.onDataQuery error").size(), 1u);
}

TEST_F(DataSourceQuery, StopDropsWaitingAnswers) {
    RecordingSubscriber object;
    ASSERT_TRUE(handle.requestQuery(&object, {"flow"}, 0, 0));
    kx::Data answer("history");
    answer.setValue("rows", 1LL);
    kx::responseQuery(source.queries[0].first, answer);
    // Clearing between the answer and run() removes both the query and its waiting answer.
    // TearDown clears again, so clearing an empty manager has to work too.
    kx::dataSourceManager()->clear();
    runlater.run();
    EXPECT_TRUE(object.answers.empty());
}

}  // namespace
