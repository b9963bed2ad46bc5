// The model client's watch of its server's session: only the session watched last tells of a
// lost server, however many sessions were watched before and whichever of them closes.

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kiv.dkmkernel/model/serverwatch.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"

namespace {

using kiv::dkmkernel::ServerWatch;

// A transport client session that sends the status signal a real one sends.
class FakeSession : public kiv::BasicComponent {
public:
    explicit FakeSession(kiv::MetaObject* meta) {
        runtimeData().create(meta, this, nullptr, false);
    }
    ~FakeSession() override { runtimeData().release(); }
    void sendStatus(int status) {
        kiv::IComponent* self = this;
        std::string address = "127.0.0.1";
        std::string port = "1";
        void* args[] = {kiv::ProcArgs::countSlot(4), &self, &address, &port, &status};
        runtimeData().sendEvent(statusEvent(), args);
    }
    static kiv::EventId statusEvent() {
        return kiv::EventId(ServerWatch::kSessionStatusSignal, ServerWatch::kSessionStatusKey);
    }
};

class ServerWatchTest : public ::testing::Test {
protected:
    ServerWatchTest()
        : meta_(new kiv::MetaObject(nullptr, "kivtest.FakeSession", "kivtest.IFakeSession", nullptr,
                                    false)) {
        meta_->incRef();
        meta_->addSignal(FakeSession::statusEvent(), false);
    }
    ~ServerWatchTest() override {
        watch_.watch(nullptr);
        sessions_.clear();
        meta_->decRef();
    }
    FakeSession& session(std::size_t i) {
        while (sessions_.size() <= i) sessions_.push_back(std::make_unique<FakeSession>(meta_));
        return *sessions_[i];
    }

    kiv::MetaObject* meta_;
    std::vector<std::unique_ptr<FakeSession>> sessions_;
    int lost_ = 0;
    ServerWatch watch_{[this] { ++lost_; }};
};

TEST_F(ServerWatchTest, OnlyTheSessionWatchedLastTellsOfALostServer) {
    struct Case {
        const char* name;
        std::vector<int> watched;  // sessions watched in this order
        int closing;               // the session whose status comes
        int status;
        int lost;
    };
    const Case cases[] = {
        {"the watched one closes", {0}, 0, ServerWatch::kSessionClosed, 1},
        {"the watched one fails", {0}, 0, ServerWatch::kSessionFailed, 1},
        {"the watched one connects", {0}, 0, 3, 0},
        {"one watched before closes", {0, 1}, 0, ServerWatch::kSessionClosed, 0},
        {"watched again after another", {0, 1, 0}, 0, ServerWatch::kSessionClosed, 1},
        {"the other of two alternating", {0, 1, 0, 1, 0}, 1, ServerWatch::kSessionClosed, 0},
        {"one never watched", {0}, 2, ServerWatch::kSessionClosed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lost_ = 0;
        for (int i : c.watched) EXPECT_TRUE(watch_.watch(&session(i)));
        EXPECT_TRUE(watch_.isWatching(&session(c.watched.back())));
        session(c.closing).sendStatus(c.status);
        EXPECT_EQ(lost_, c.lost);
        watch_.watch(nullptr);
        EXPECT_EQ(watch_.connectedCount(), 0u);
    }
}

TEST_F(ServerWatchTest, ManySessionsInTurnKeepABoundedNumberConnected) {
    const std::size_t count = ServerWatch::kKeptSessions * 2 + 3;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < count; ++i) ASSERT_TRUE(watch_.watch(&session(i)));
    }
    EXPECT_LE(watch_.connectedCount(), ServerWatch::kKeptSessions);
    EXPECT_GE(watch_.connectedCount(), 1u);
    for (std::size_t i = 0; i + 1 < count; ++i) session(i).sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 0);
    session(count - 1).sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 1);
}

TEST_F(ServerWatchTest, ASessionGoneWhileKeptIsForgotten) {
    ASSERT_TRUE(watch_.watch(&session(0)));
    ASSERT_TRUE(watch_.watch(&session(1)));
    sessions_[0].reset();  // released while its signal is still connected
    sessions_[0] = std::make_unique<FakeSession>(meta_);
    EXPECT_TRUE(watch_.watch(&session(0)));
    session(1).sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 0);
    session(0).sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 1);
    EXPECT_FALSE(watch_.watch(nullptr));
    session(0).sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 1);
}

// The reconnect may make the new session where the closed one was: it must be watched anew.
TEST_F(ServerWatchTest, ASessionMadeAtAGoneOnesAddressIsWatchedAnew) {
    alignas(FakeSession) unsigned char place[sizeof(FakeSession)];
    const auto callIn = [this](FakeSession* session) {  // as the model client does on each call
        if (!watch_.isWatching(session)) watch_.watch(session);
    };
    auto* first = new (place) FakeSession(meta_);
    callIn(first);
    first->sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 1);
    first->~FakeSession();
    auto* second = new (place) FakeSession(meta_);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    callIn(second);
    EXPECT_TRUE(watch_.isWatching(second));
    second->sendStatus(ServerWatch::kSessionClosed);
    EXPECT_EQ(lost_, 2);
    watch_.watch(nullptr);
    second->~FakeSession();
}

}  // namespace
