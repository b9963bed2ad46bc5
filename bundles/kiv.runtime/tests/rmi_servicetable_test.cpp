// The table of services that peers may call.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "kiv/component/procargs.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmiservicetable.h"
#include "rmi_testkit.h"

using namespace kivtest;

namespace {

// Resolves every name it is asked for to one component's "twice".
class TwiceExtend : public kiv::IRMIExtend {
public:
    explicit TwiceExtend(kiv::IComponent* component) : component_(component) {}
    bool resolve(kiv::IComponent*, const std::string&, kiv::IComponent*& component,
                 std::string& procedure, std::string& key) override {
        component = component_;
        procedure = "twice";
        key = "#l )l";
        return component_ != nullptr;
    }

private:
    kiv::IComponent* component_;
};

class RmiServiceTableTest : public ::testing::Test {
protected:
    // Runs the service with input v for the session; the output is left in `out`.
    kiv::RESULT run(kiv::IComponent* session, const std::string& service, int v) {
        kiv::ProcArgs args;
        args.push(&v);
        args.push(&out);
        return table.run(session, service, args.data());
    }

    RemoteClasses classes;
    kiv::rmi::LocalSharedServiceTable table;
    Held<Calculator> first{new Calculator(classes.calculator.meta)};
    Held<Calculator> second{new Calculator(classes.calculator.meta)};
    Held<Session> sessionA{new Session(classes.session.meta)};
    Held<Session> sessionB{new Session(classes.session.meta)};
    int out = 0;
};

TEST_F(RmiServiceTableTest, SessionHandlesServeTheirSessionAndTheSharedOneTheRest) {
    ASSERT_EQ(table.registerShared("svc", first.get(), "twice"), kiv::RESULT_OK);
    EXPECT_EQ(table.registerShared("svc", second.get(), "twice"), kiv::RESULT_NONE);
    ASSERT_EQ(table.registerByIo(sessionA.get(), "svc", second.get(), "twice"), kiv::RESULT_OK);

    std::string key;
    EXPECT_EQ(table.find(sessionA.get(), "svc", key), second.get());
    EXPECT_EQ(key, "#l )l");
    EXPECT_EQ(table.find(sessionB.get(), "svc", key), first.get());
    EXPECT_EQ(run(sessionA.get(), "svc", 5), kiv::RESULT_OK);
    EXPECT_EQ(out, 10);
    EXPECT_EQ(second->inputs(), (std::vector<int>{5}));
    EXPECT_EQ(run(sessionB.get(), "svc", 6), kiv::RESULT_OK);
    EXPECT_EQ(first->inputs(), (std::vector<int>{6}));
}

TEST_F(RmiServiceTableTest, WithoutSharedHandleOtherSessionsAreNotServed) {
    ASSERT_EQ(table.registerByIo(sessionA.get(), "svc", first.get(), "twice"), kiv::RESULT_OK);
    EXPECT_EQ(run(sessionB.get(), "svc", 1), kiv::RESULT_NONE);
    EXPECT_EQ(run(sessionA.get(), "nobody", 1), kiv::RESULT_NO_SERVICE);
    EXPECT_TRUE(first->calls().empty());
}

TEST_F(RmiServiceTableTest, RegistrationNeedsADeclaredProcedureAndAComponent) {
    EXPECT_EQ(table.registerShared("svc", first.get(), "missing"), kiv::RESULT_NONE);
    EXPECT_EQ(table.registerShared("svc", nullptr, "twice"), kiv::RESULT_NONE);
    std::string key = "unchanged";
    EXPECT_EQ(table.find(nullptr, "svc", key), nullptr);
    EXPECT_EQ(key, "unchanged");
}

TEST_F(RmiServiceTableTest, UnregisteringReportsOnlyRemovedEntries) {
    ASSERT_EQ(table.registerShared("svc", first.get(), "twice"), kiv::RESULT_OK);
    ASSERT_EQ(table.registerByIo(sessionA.get(), "svc", second.get(), "twice"), kiv::RESULT_OK);
    ASSERT_EQ(table.registerShared("solo", second.get(), "add"), kiv::RESULT_OK);
    // "svc" keeps the first component's handle, so only "solo" counts as removed.
    EXPECT_EQ(table.unregisterComponent(second.get()), kiv::RESULT_OK);
    std::string key;
    EXPECT_EQ(table.find(sessionA.get(), "svc", key), first.get());
    EXPECT_EQ(table.find(nullptr, "solo", key), nullptr);
    EXPECT_EQ(table.unregisterSession(sessionA.get()), kiv::RESULT_NONE);
    EXPECT_EQ(table.unregisterComponent(first.get()), kiv::RESULT_OK);
    EXPECT_EQ(table.unregisterComponent(nullptr), kiv::RESULT_NONE);
}

TEST_F(RmiServiceTableTest, OnlyChangesThatAddOrEraseRaiseTheGeneration) {
    TwiceExtend extend(first.get());
    // Each step with whether it changes the table.
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[&] { table.registerShared("svc", first.get(), "twice"); }, true},
        {[&] { table.registerShared("svc", first.get(), "twice"); }, false},  // held already
        {[&] { table.registerByIo(sessionA.get(), "svc", second.get(), "twice"); }, true},
        {[&] { table.unregisterComponent(sessionB.get()); }, false},  // serves nothing
        {[&] { table.unregisterSession(sessionB.get()); }, false},
        {[&] { table.unregisterSession(sessionA.get()); }, true},
        {[&] { table.registerExtend("ext", &extend); }, true},
        {[&] { table.registerExtend("ext", &extend); }, false},
        {[&] { table.unregisterExtend(&extend); }, true},
        {[&] { table.unregisterExtend(&extend); }, false},
        {[&] { table.unregisterComponent(first.get()); }, true},
        {[&] { table.unregisterComponent(first.get()); }, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const uint64_t before = table.generation();
        steps[i].first();
        EXPECT_EQ(table.generation() != before, steps[i].second) << i;
    }
}

TEST_F(RmiServiceTableTest, GoneComponentsAreSkippedAndDroppedOnTheNextWalk) {
    ASSERT_EQ(table.registerShared("svc", first.get(), "twice"), kiv::RESULT_OK);
    first.reset();
    EXPECT_EQ(run(nullptr, "svc", 1), kiv::RESULT_NONE);
    EXPECT_EQ(table.unregisterSession(sessionA.get()), kiv::RESULT_OK);  // the gone handle
    EXPECT_EQ(run(nullptr, "svc", 1), kiv::RESULT_NO_SERVICE);
}

TEST_F(RmiServiceTableTest, AGoneHandleGivesWayToANewRegistration) {
    ASSERT_EQ(table.registerShared("svc", first.get(), "twice"), kiv::RESULT_OK);
    ASSERT_EQ(table.registerByIo(sessionA.get(), "svc", second.get(), "twice"), kiv::RESULT_OK);
    first.reset();
    Held<Calculator> third{new Calculator(classes.calculator.meta)};
    EXPECT_EQ(table.registerShared("svc", third.get(), "twice"), kiv::RESULT_OK);
    std::string key;
    EXPECT_EQ(table.find(sessionB.get(), "svc", key), third.get());
    EXPECT_EQ(table.find(sessionA.get(), "svc", key), second.get());
    // A live handle still keeps its place.
    EXPECT_EQ(table.registerShared("svc", second.get(), "twice"), kiv::RESULT_NONE);
    EXPECT_EQ(table.find(sessionB.get(), "svc", key), third.get());
}

TEST_F(RmiServiceTableTest, ExtensionsServeNamesThatNoSharedServiceHolds) {
    TwiceExtend extend(first.get());
    TwiceExtend empty(nullptr);
    ASSERT_EQ(table.registerShared("shared", second.get(), "twice"), kiv::RESULT_OK);
    EXPECT_EQ(table.registerExtend("shared", &extend), kiv::RESULT_NONE);
    EXPECT_EQ(table.registerExtend("ext", nullptr), kiv::RESULT_NONE);
    ASSERT_EQ(table.registerExtend("ext", &extend), kiv::RESULT_OK);
    EXPECT_EQ(table.registerExtend("ext", &empty), kiv::RESULT_NONE);
    ASSERT_EQ(table.registerExtend("void", &empty), kiv::RESULT_OK);

    EXPECT_EQ(run(sessionA.get(), "ext", 4), kiv::RESULT_OK);
    EXPECT_EQ(out, 8);
    EXPECT_EQ(run(sessionA.get(), "void", 4), kiv::RESULT_NO_SERVICE);

    // A shared registration hides the extension.
    ASSERT_EQ(table.registerShared("ext", second.get(), "twice"), kiv::RESULT_OK);
    EXPECT_EQ(run(sessionA.get(), "ext", 3), kiv::RESULT_OK);
    EXPECT_EQ(second->inputs(), (std::vector<int>{3}));

    EXPECT_EQ(table.unregisterExtend(&extend), kiv::RESULT_OK);
    EXPECT_EQ(table.unregisterExtend(&extend), kiv::RESULT_OK);  // serves nothing: still 3
    EXPECT_EQ(table.unregisterExtend(nullptr), kiv::RESULT_NONE);
}

}  // namespace
