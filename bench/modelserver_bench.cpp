// The model server's fan-out on loopback: frames per second that reach 1, 10, 50 and 200
// logged-in clients through remote calls over kiv.net (with the p99 latency of a delivery),
// against the same frame bytes sent to as many framed kiv.net channels as plain messages.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - frames fanned out to 1 / 10 / 50 / 200 loopback clients (model server over remote calls;
//   against the same bytes to as many bare framed channels): 56k / 110k / 123k / 110k deliveries/s
//   against 212k / 362k / 482k / 363k; at 50 clients 3.9x slower, goal 1.5x: missed, each delivery
//   is a remote call that the receiving model client decodes into a frame (p99 7 ms at 50 clients)
// - 2026-12-30, after the call is written once per frame for every session and queued run-later
//   calls share one run-later item (release build, cores 12-14, load 2-16, four runs of three):
//   at 50 clients 235k-333k against 480k-1,060k deliveries/s, 1.8x-4.1x (the bare channels swing
//   most); goal 1.5x: missed. The run is bound by the thread that sends and serves the run-later
//   queue (its CPU time is the wall time at low load); callgrind counts 11.3k instructions on it
//   per delivery (13.5k before, in the same run: the send side went from 3.9k to 1.7k): serving
//   the remote call 50% (reading the argument into a call argument and converting it, each a
//   copy of the frame, 23%; the service table's two name lookups, the message start and the
//   session bookkeeping 13%; the client's onReceiveFrame 9%, of which the session watch re-made
//   for each of the 50 sessions 4%), applying the frames in the model client 28% (two frame
//   decodes 7%, the counting receiver 15%, 13% of it its interface cast by name), sending 14%
//   (10% the transport's own send, as the bare channels do); malloc and free about a quarter
//   across all of it
// - 2026-12-30, later (release build, four cores pinned, load 7-17): a run-later call of plain
//   inputs is served through the service its session resolved before (checked by the service
//   table's generation), its byte array read in place; checked casts remember the interface ids
//   a class answered and the last cast's offset; the model client looks each receiver's
//   procedure up once a list of frames: callgrind counts 4.9k instructions a delivery on the
//   thread that bounds the run (11.3k before). At 50 clients 1.33x-3.0x over 16 runs, 1.5x or
//   better in 5 (1.36-4.1 ms against 0.71-2.9 ms a round of 16 frames; 2.25x before, in the
//   same session); goal 1.5x: met only in some runs. That thread's CPU time is 65-90% of the wall
//   time; the rest it waits for the transport's threads (one I/O thread a client: about 100 threads
//   on the pinned cores against 3 for the bare channels). Left on it: the transport's send 18%, the
//   client's onReceiveFrame 17% (a copy of the frame, the session watch re-made whenever another of
//   the 50 sessions calls, the task lookups of the current session), two frame decodes 7%,
//   malloc/free 16%
// - 2026-12-30, last (release build, four cores pinned, load 9-13): a received run-later call is
//   queued after its name is checked in place (no string on the transport's thread: 1,175 to 722
//   instructions a message there), applied frames lend their blocks to the next frames the model
//   client receives, and a byte array moved into a new one takes its block directly (84 to 42
//   instructions a move); callgrind on the thread that bounds the run about 4.8k instructions a
//   delivery (5.0k before, same session). At 50 clients 1.14x-2.02x over 8 runs, 1.5x or better
//   in 5 (1.33-2.79 ms against 0.70-1.50 ms a round; the builds before, alternated with them,
//   1.48x-3.05x); goal 1.5x: met only in some runs. Left on that thread: the transport's send 18%
//   (as the bare channels), the client's onReceiveFrame 18% (the session watch re-made whenever
//   another of the 50 sessions calls: 5k instructions each time, a third of its cost; the task
//   pools' look-ups of the current session), the frame receiver 14%, two frame decodes 7%; the
//   rest of the wall time waits for the one I/O thread each transport client runs
// - 2026-12-30, end of the session, no change to the fan-out (release build, two cores pinned,
//   load 8-16): at 50 clients 1.82x-2.18x over three runs of three (1.95-2.67 ms against
//   1.07-1.22 ms a round); goal 1.5x: missed. The main thread's CPU time a round is about the bare
//   channels' (0.89-1.31 ms against 1.05-1.21 ms), so on two cores what is left is the wait for
//   the 50 client I/O threads that decode and queue each remote call (about 100 threads against 3
//   for the bare channels, which spin on `yield` meanwhile); the bare channels themselves swing
//   1.1-3.8 ms a round with the load, the largest part of the ratio's spread
// - 2026-12-30, later (release build, cores 1 and 14 pinned, shared with another run, load 7-20,
//   medians of three alternating with the build before): the model client keeps the status
//   signals of the sessions it was called through connected instead of re-making its watch
//   whenever another of the 50 sessions calls (15% of the main thread before); a message of one
//   frame goes into a spare frame as it is queued, and a send while a writer run is on its way
//   schedules no other (both for the bare channels too); spare frame blocks cover a whole list;
//   the remote calls' queue keeps the storage of the list served before. Callgrind on the main
//   thread: 4.1k instructions a delivery (5.1k before). At 50 clients 1.34x-1.61x over 9 runs,
//   1.5x or better in 4 (1.31-1.51 ms against 0.94-1.00 ms a round; the build before
//   1.52x-1.63x, 1.92-2.06 ms against 1.21-1.29 ms); goal 1.5x: met in some runs, the bare
//   channels gained a fifth too. 10 / 200 clients: 0.32 / 6.0 ms a round (0.54 / 7.8 before).
//   Main thread CPU a round 0.59-0.82 ms (0.72-1.21 ms before). At load 14-20 the bare channels'
//   yield spin is starved (2.5-2.7 ms a round on 0.25-0.64 ms of CPU), so the ratio says nothing
//   there. Left on the main thread (callgrind): the remote call's serving 17% (the head, the
//   resolved service, the argument views, the session), the frame's copy into the client 10%,
//   the counting receiver 13% (its checked cast built a string of the 20-character interface id
//   each time: 400 instructions), two frame decodes 8%, the transport's send 12%; the
//   transport's threads spend a third of theirs in the kernel's loopback
// - 2026-12-30, end of the round (same pinning, load 3-6): checked casts ask by the id's text
//   without making a string of it; callgrind 3.8k instructions a delivery on the main thread. At
//   50 clients 1.38x-1.46x over three runs of three (1.38-1.45 ms against 0.96-1.00 ms a round,
//   main thread CPU 0.78-0.80 ms); the build before 1.50x-1.61x (2.02-2.07 ms against
//   1.25-1.38 ms, CPU 1.21-1.29 ms); goal 1.5x: met at this load
// - 2026-12-31, no change to the fan-out (release build, one core pinned, load 9-14): on one
//   core the bare channels' yield spin starves (3.15 ms a round against 1.69-2.24 ms for the
//   model server), so this session has no figure for the goal, which needs the four cores the
//   goals file gives it. Profile on that core (perf): the kernel's task switches and loopback
//   among the 50 client I/O threads lead (finish_task_switch 8%, spin unlocks 5%, epoll 3%,
//   copies into the socket 2.5%); the user code is spread thin (serving the remote call 1.6%,
//   the framed channel's writes 1.5%, the frame header 1.4%, the frame read 1.1%)
// - 2027-01-01, no change to the fan-out (release build, cores 11-14 pinned as the table run
//   pins it, medians of three): quiet (load 3-6) at 50 clients 0.89-1.19 ms against 0.65-0.88 ms
//   a round, 1.22-1.39x over six runs (main thread CPU 0.58-0.79 ms); with a busy loop on two of
//   the four cores 0.81-1.52 ms against 0.53-0.93 ms, 1.52-2.5x; goal 1.5x: met when quiet,
//   missed under load. The bare channels run fastest beside the busy loops (0.53 ms, as in the
//   table's run), ours gains less (0.81 ms at best). Why ours swings more: per round of 16 frames
//   the run switches threads about 200 times (each of the 50 client I/O threads wakes 4 times, the
//   main thread sleeps 11 times and is preempted 16 times by I/O threads woken on its core, the
//   server's two pool threads 20 times each), the bare channels 7 times (two I/O threads kept busy
//   by all 100 channels, the main thread spinning on `yield`). Left: the one I/O thread each
//   transport client runs; clients of one process sharing a pool of I/O threads would remove most
//   of the switches, but a client's close stops and joins its own context, so the change is the
//   transport client's teardown
// - 2027-01-01, later (release build, cores 11-14 pinned, load 8-10 from other runs, medians of
//   three, base and new alternated): the transport clients of a process share a pool of two I/O
//   threads instead of one thread each; a client's handlers hold its state by a shared reference
//   and call the component only through a call gate that its release shuts (waiting for a call
//   under way on another thread), so the release no longer joins a thread of its own. perf stat,
//   marginal per round of the 50-client fan-out (two run lengths): 24-39 task switches and
//   2.3-3.2 ms of CPU over all threads, against 145-214 and 3.5-5.1 ms before; a pool of four
//   threads was tried (44 switches, 2.7-2.8 ms) and dropped. At 50 clients, quiet: 0.78-1.05 ms
//   against 0.40-0.91 ms a round, 1.01x / 1.15x / 2.48x (the last where the bare channels ran
//   0.40 ms); the build before 1.05-1.24 ms, 1.19-1.70x. Beside two busy loops on two of the four
//   cores: 0.73-1.07 ms against 0.58-0.87 ms, 0.84-1.31x; the build before 0.84-1.31 ms,
//   1.37-1.53x. Goal 1.5x: met in five of six runs, the sixth on a bare-channel dip. Left (perf,
//   samples by thread): the main thread 27%, the clients' two I/O threads 37%, the server's pool
//   threads the rest; half of all samples in the kernel (spin unlocks 8%, task switches 7%, the
//   loopback), then an rwlock's unlock 2-4% (its callers not traced: no frame pointers), malloc 4%;
//   the bare channels' own swing (0.40-0.91 ms a round at this load) is the largest part of the
//   ratio's spread
// - 2027-01-01, end of the day (release build, cores 8-11 pinned, load 3-11 from other runs,
//   medians of three, base and new alternated): a run-later call a transport thread receives is
//   copied, with its session's handle, before the remote calls' queue is locked, and the queue's
//   list grows by moves (its entries were copied, message bytes and all, each time it grew); the
//   run-later item that takes the list is queued outside the lock (the owner thread's wake was
//   made under it while the other transport thread and the serving thread waited); the lock is a
//   spinning mutex, held for a few moves; the served list's storage and the spare both stay; a
//   weak handle's copy takes the other's reference without asking the component. perf stat,
//   marginal per round of the 50-client fan-out (two run lengths, three pairs): 58-76 futex
//   calls and 16-22 task switches, against 160-168 and 22-37 before (the queue lock's waits and
//   wakes led them). Callgrind: the transport thread's queueing of a call 433 instructions (565
//   before), the main thread 4.0k a delivery (4.06k before). At 50 clients, quiet (load 3):
//   0.65-0.82 ms against 0.65-0.78 ms a round, 1.00-1.11x; the build before 0.83-1.01 ms,
//   1.11-1.29x. At load 6-7: 0.47-0.89 ms, 1.08x / 1.25x / 1.58x (the last where the bare
//   channels ran 0.30 ms); before 0.91-1.01 ms, 1.44x / 1.45x / 2.61x. Beside two busy loops on
//   two of the four cores: 1.25-1.37x, before 1.26-1.39x. The whole program as the table runs it
//   (load 5-7): ours 0.50-0.62 ms at 50 clients against 0.69-0.76 ms, 0.67-0.89x; before
//   0.55-0.84 ms, 0.78-1.94x (the bare channels 0.30-0.81 ms). Goal 1.5x: met in 15 of 17 runs
//   of this build, missed where the bare channels dipped to 0.30 ms and once with a compile on
//   the same cores (1.66x); the build before missed in 3 of 17. Left (perf, samples by thread):
//   the main thread 29%, the clients' two I/O threads 33%, the server's pool threads 25%; on the
//   main thread malloc and free 6% (each message's copy made on a transport thread, freed here
//   once served), the remote call's serving, the session watch of each call (380 instructions a
//   delivery: the calling session's handle and a use of it, both needed to read its handle), two
//   frame decodes, the transport's send; the futex calls left are the test host's wake and wait
//   of the serving thread; the bare channels' own swing (0.30-2.8 ms a round) is still the
//   largest part of the ratio's spread
// - 2027-01-01, last (release build, cores 3-4 pinned, two cores only, load 4-7 from other
//   runs, medians of three, base and new alternated): the measurement was uneven: the reference
//   waited for its count spinning on `yield`, ours slept on the run-later host's condition
//   variable until a transport thread's wake, so each round paid wake-ups (a futex wait on the
//   main thread, a wake on the transport's) and, on a busy core, the wait for the scheduler to
//   run the sleeper again. Ours now serves the run-later queue between yields until the
//   deliveries came, as the reference polls (the tests' wait stays as it was). At 50 clients
//   over 14 runs: 0.56-1.17 ms against 0.47-0.86 ms a round, 0.74x-1.47x; the build before,
//   alternated with it, 0.60-1.27 ms against 0.47-0.85 ms, 0.77x-2.23x (1.51x and 2.23x over the
//   goal). The round times are bimodal on both sides (0.56-0.61 or 1.1-1.25 ms for ours, 0.47 or
//   0.78-0.86 ms for the bare channels) with the other runs on the machine; the ratio goes over
//   1.5x where ours is in its slow mode and the reference in its fast one. The whole program as
//   the table runs it: 0.70x / 1.43x, before 1.17x / 1.45x. Tried and dropped: running the queue
//   only when the host's wake count moved (no lock taken while nothing came): 0.73x-2.59x over
//   9 runs. Beside the data set bench on one of the two cores the bare channels' yield spin
//   starves (1.5-3.1 ms a round) and both builds stay under 0.6x, which says nothing. Goal 1.5x:
//   met in 14 of 14 runs (the build before in 12 of 14). Callgrind counts nothing here: the
//   change is a wait. Left (perf, samples by thread): the main thread 34%, the four transport
//   threads (the clients' pool and the server's) 58%; on the main thread, as shares of all
//   samples, the yield's task switches about 10%, the send queue's lock 5% (the bare channels
//   take it too), then the remote call's serving, the session handles, malloc and free. Under
//   the other runs' load ours slows about 2x, the bare channels 1.65x

#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fanoutrun.h"
#include "kernelproject.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.net/framedchannel.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "serverdoorman.h"

namespace {

namespace asio = boost::asio;
namespace k = kiv::dkmkernel;
namespace dc = kiv::dkmcommon;
using tcp = asio::ip::tcp;

constexpr int kFramesPerRound = 16;

void startRuntime() {
    static const bool started = [] {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        return true;
    }();
    (void)started;
}

// Serves the run-later queue between yields until every frame sent reached every client (10 s
// at most): the reference waits for its count the same way, so neither side sleeps until woken.
bool serveUntilDelivered(kivtest::FanOutRun& run) {
    const uint64_t due = run.sent() * static_cast<uint64_t>(run.clients());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (run.receiver.delivered() < due) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        kiv_runlater_run();
        std::this_thread::yield();
    }
    return true;
}

// The model server behind a kiv.net server, `clients` transport clients logged in, and one
// model client of this process that every remote frame call reaches.
void BM_ModelServerFanOut(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    startRuntime();
    kivtest::FanOutRun run(clients);
    if (!run.ready()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerRound; ++i) run.send();
        if (!serveUntilDelivered(run)) {
            state.SkipWithError("frames were lost");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(run.sent()));
    state.counters["deliveries/s"] =
        benchmark::Counter(static_cast<double>(run.sent() * static_cast<uint64_t>(clients)),
                           benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = run.receiver.latencyMs(990);
}
BENCHMARK(BM_ModelServerFanOut)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->UseRealTime();

// Counts the messages its framed channel delivers.
class CountingChannel : public kiv::net::FramedChannel {
public:
    CountingChannel(asio::io_context& io, std::atomic<uint64_t>& count)
        : FramedChannel(io, End::Client, settings()), count_(count) {}
    static kiv::net::ChannelSettings settings() {
        kiv::net::ChannelSettings settings;
        settings.heartbeat = std::chrono::hours(1);
        return settings;
    }

protected:
    void onMessage(kiv::ByteArray&) override { ++count_; }

private:
    std::atomic<uint64_t>& count_;
};

// The reference: the frame's bytes written to `clients` framed channels, one message each.
void BM_PlainFramedFanOut(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    startRuntime();
    kiv::IComponent* clientComponent = kiv::createComponent(k::kModelClientClass, nullptr);
    k::IModelClient* client = k::IModelClient::cast(clientComponent);
    kiv::data::Record dictionary;
    if (client == nullptr || !dictionary.loadFromString(kivtest::kProjectDictionary) ||
        client->loadDefine(dictionary) != kiv::RESULT_OK) {
        state.SkipWithError("the kernel bundle did not load");
        return;
    }
    dc::FrameWriter frame;
    dc::FrameWriter::create(frame);
    frame->setDefine(dc::IDataDefine::cast(clientComponent));
    frame->setTimeStamp(1);
    kiv::ByteArray bytes;
    frame->writeTo(bytes);

    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) threads.emplace_back([&] { io.run(); });
    std::atomic<uint64_t> received{0};
    std::vector<std::shared_ptr<kiv::net::FramedChannel>> senders;
    std::vector<std::shared_ptr<CountingChannel>> receivers;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    for (int i = 0; i < clients; ++i) {
        auto receiver = std::make_shared<CountingChannel>(io, received);
        auto sender = std::make_shared<kiv::net::FramedChannel>(
            io, kiv::net::FramedChannel::End::Server, CountingChannel::settings());
        receiver->socket().connect(acceptor.local_endpoint());
        acceptor.accept(sender->socket());
        sender->start();
        receiver->start();
        senders.push_back(sender);
        receivers.push_back(receiver);
    }
    uint64_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerRound; ++i) {
            for (auto& sender : senders) sender->send(bytes);
        }
        sent += kFramesPerRound;
        const uint64_t due = sent * static_cast<uint64_t>(clients);
        while (received < due) std::this_thread::yield();
    }
    state.SetItemsProcessed(static_cast<int64_t>(sent));
    state.counters["deliveries/s"] = benchmark::Counter(
        static_cast<double>(sent * static_cast<uint64_t>(clients)), benchmark::Counter::kIsRate);
    for (auto& sender : senders) sender->close();
    for (auto& receiver : receivers) receiver->close();
    guard.reset();
    io.stop();
    for (auto& thread : threads) thread.join();
    frame->clearDefine();
    frame.release();
    clientComponent->release();
}
BENCHMARK(BM_PlainFramedFanOut)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->UseRealTime();

}  // namespace
