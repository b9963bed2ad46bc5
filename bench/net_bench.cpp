// The framed transport on loopback: one-way throughput of framed channels against a plain
// length-prefixed Asio stream over the same kind of sockets, and the round trip of a framed
// ping-pong (p50 and p99) with 1, 8 and 64 connections against a raw TCP ping-pong of the same
// bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kiv.net/framedchannel.h"
#include "kiv/base/bytearray.h"

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using kiv::net::FramedChannel;

// Counts the bytes delivered; answers each message with `echo` when set.
class CountingChannel : public FramedChannel {
public:
    using FramedChannel::FramedChannel;

    bool echo = false;
    // Runs on for the channel's whole life and is not reset between iterations, so waiters compare
    // it with a running total. It is atomic because the round-trip benchmark reads it without
    // taking the mutex.
    std::atomic<uint64_t> messages{0};
    std::mutex mutex;
    std::condition_variable arrived;

    // Blocks until the total since construction reaches `count`, not until `count` further
    // messages arrive. It returns at once if the total is already there and has no timeout, so a
    // message that never arrives blocks the benchmark for good.
    void waitFor(uint64_t count) {
        std::unique_lock<std::mutex> hold(mutex);
        arrived.wait(hold, [&] { return messages.load() >= count; });
    }

protected:
    void onMessage(kiv::ByteArray& message) override {
        if (echo) send(message);
        {
            // The counter is atomic, yet it is raised under the mutex: otherwise the increment and
            // its notification could fall between a waiter's check and its sleep, and the wake-up
            // would be lost.
            std::lock_guard<std::mutex> hold(mutex);
            ++messages;
        }
        arrived.notify_all();
    }
};

// An I/O context with two threads.
struct Loop {
    asio::io_context io;
    // Keeps `io.run()` from returning while nothing is queued, since the threads start before any
    // channel exists.
    asio::executor_work_guard<asio::io_context::executor_type> guard{asio::make_work_guard(io)};
    std::vector<std::thread> threads;
    Loop() {
        for (int i = 0; i < 2; ++i) threads.emplace_back([this] { io.run(); });
    }
    ~Loop() {
        guard.reset();
        // Makes `run()` return even with operations still pending. The joins must follow, because
        // destroying a joinable `std::thread` terminates the process.
        io.stop();
        for (auto& thread : threads) thread.join();
    }
};

// Both ends of one loopback connection, served by the same I/O context. Declare it after its
// `Loop`, so that it is destroyed first and closes its channels while the context still exists.
struct ChannelPair {
    std::shared_ptr<CountingChannel> server;
    std::shared_ptr<CountingChannel> client;
    ChannelPair(asio::io_context& io) {
        kiv::net::ChannelSettings settings;
        settings.heartbeat = std::chrono::hours(1);
        server = std::make_shared<CountingChannel>(io, FramedChannel::End::Server, settings);
        client = std::make_shared<CountingChannel>(io, FramedChannel::End::Client, settings);
        // Port 0 lets the system choose a free port, which `local_endpoint()` then reports. The
        // acceptor already listens once constructed, so the blocking connect can complete before
        // `accept` is called on the same thread.
        tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        client->socket().connect(acceptor.local_endpoint());
        acceptor.accept(server->socket());
        server->start();
        client->start();
    }
    ~ChannelPair() {
        server->close();
        client->close();
    }
};

kiv::ByteArray messageOf(size_t size) {
    std::vector<unsigned char> data(size);
    // Each value is taken modulo 256, so byte 36 is 252 and byte 37 is 3; the pattern repeats
    // every 256 bytes.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i * 7);
    kiv::ByteArray bytes;
    bytes.create(data.data(), static_cast<unsigned>(size));
    return bytes;
}

void BM_FramedThroughput(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const kiv::ByteArray message = messageOf(size);
    Loop loop;
    ChannelPair pair(loop.io);
    uint64_t sent = 0;
    for (auto _ : state) {
        // A batch of 64 messages is sent before the wait, so the cost of waiting is spread over
        // the batch. `sent` is cumulative to match the server's counter: the third iteration waits
        // for 192.
        for (int i = 0; i < 64; ++i) pair.client->send(message);
        sent += 64;
        pair.server->waitFor(sent);
    }
    // Payload bytes only; the framing is left out here, as the length prefix is in the plain
    // reference.
    state.SetBytesProcessed(static_cast<int64_t>(sent * size));
    state.SetItemsProcessed(static_cast<int64_t>(sent));
}

// The reference: a blocking writer of [uint32 length][bytes] and an asynchronous reader.
void BM_PlainAsioThroughput(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    std::vector<unsigned char> message(size + 4);
    const auto length = static_cast<uint32_t>(size);
    // The prefix is in host byte order, which suffices because the reader is in the same process.
    std::memcpy(message.data(), &length, 4);
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    tcp::socket writer(io);
    tcp::socket reader(io);
    writer.connect(acceptor.local_endpoint());
    acceptor.accept(reader);
    writer.set_option(tcp::no_delay(true));
    std::atomic<uint64_t> received{0};
    std::thread readThread([&] {
        // Holds exactly one payload, so a message announced as longer than `size` would not fit.
        std::vector<unsigned char> buffer(size);
        uint32_t announced = 0;
        boost::system::error_code error;
        while (true) {
            asio::read(reader, asio::buffer(&announced, 4), error);
            if (error) return;
            asio::read(reader, asio::buffer(buffer.data(), announced), error);
            if (error) return;
            ++received;
        }
    });
    uint64_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) asio::write(writer, asio::buffer(message));
        sent += 64;
        while (received.load() < sent) std::this_thread::yield();
    }
    // Ends the reader's blocking read with an error, which is its only way out of the loop; the
    // join below depends on it.
    writer.shutdown(tcp::socket::shutdown_both);
    writer.close();
    readThread.join();
    state.SetBytesProcessed(static_cast<int64_t>(sent * size));
    state.SetItemsProcessed(static_cast<int64_t>(sent));
}

// Wall-clock time is used because much of the work happens on threads other than the benchmark's
// own.
BENCHMARK(BM_FramedThroughput)->Arg(100)->Arg(4096)->Arg(65536)->Arg(1 << 20)->UseRealTime();
BENCHMARK(BM_PlainAsioThroughput)->Arg(100)->Arg(4096)->Arg(65536)->Arg(1 << 20)->UseRealTime();

// Round trips of a 100-byte message on `connections` connections at once, one caller thread
// each; reports p50 and p99 in microseconds.
void reportLatencies(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // Indexes into the sorted samples: 20 samples give places 10 and 19, the latter the slowest,
    // and 1,280 give 640 and 1267.
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Each iteration runs 20 round trips on every connection at once, one caller thread each.
template <class Connection, class RoundTrip>
void timeRoundTrips(benchmark::State& state,
                    const std::vector<std::unique_ptr<Connection>>& connections,
                    RoundTrip roundTrip) {
    std::vector<double> micros;
    std::mutex microsMutex;
    for (auto _ : state) {
        std::vector<std::thread> callers;
        for (auto& connection : connections) {
            callers.emplace_back([&, c = connection.get()] {
                // Samples are gathered per thread and merged once at the end, so the lock stays
                // outside the timed round trips.
                std::vector<double> mine;
                for (int i = 0; i < 20; ++i) {
                    const auto start = std::chrono::steady_clock::now();
                    roundTrip(c);
                    mine.push_back(std::chrono::duration<double, std::micro>(
                                       std::chrono::steady_clock::now() - start)
                                       .count());
                }
                std::lock_guard<std::mutex> hold(microsMutex);
                micros.insert(micros.end(), mine.begin(), mine.end());
            });
        }
        // Starting and joining the threads counts towards the iteration time, but not towards the
        // percentiles, which cover `roundTrip` alone.
        for (auto& caller : callers) caller.join();
    }
    reportLatencies(state, micros);
}

void BM_FramedRoundTrip(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    const kiv::ByteArray message = messageOf(100);
    Loop loop;
    std::vector<std::unique_ptr<ChannelPair>> pairs;
    for (int i = 0; i < connections; ++i) {
        pairs.push_back(std::make_unique<ChannelPair>(loop.io));
        // Set before the first message is sent, as `onMessage` reads the flag without a lock.
        pairs.back()->server->echo = true;
    }
    timeRoundTrips(state, pairs, [&](ChannelPair* p) {
        // Must be read before sending: a fast reply could otherwise already be counted, and the
        // wait would be for one that never comes. Each connection has a single caller, so the next
        // message is its own reply.
        const uint64_t before = p->client->messages.load();
        p->client->send(message);
        p->client->waitFor(before + 1);
    });
}

void BM_RawTcpRoundTrip(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    std::vector<std::unique_ptr<tcp::socket>> clients;
    std::vector<std::thread> echoes;
    for (int i = 0; i < connections; ++i) {
        clients.push_back(std::make_unique<tcp::socket>(io));
        clients.back()->connect(acceptor.local_endpoint());
        clients.back()->set_option(tcp::no_delay(true));
        // The echo thread's copy of the pointer keeps the socket alive after this loop step ends.
        auto server = std::make_shared<tcp::socket>(io);
        acceptor.accept(*server);
        server->set_option(tcp::no_delay(true));
        echoes.emplace_back([server] {
            unsigned char buffer[118];  // a framed message of 100 bytes
            boost::system::error_code error;
            while (true) {
                asio::read(*server, asio::buffer(buffer), error);
                if (error) return;
                asio::write(*server, asio::buffer(buffer), error);
                if (error) return;
            }
        });
    }
    timeRoundTrips(state, clients, [](tcp::socket* c) {
        unsigned char buffer[118] = {};
        asio::write(*c, asio::buffer(buffer));
        asio::read(*c, asio::buffer(buffer));
    });
    // Closing the clients makes each echo thread's read fail, so the thread returns and can be
    // joined.
    for (auto& client : clients) client->close();
    for (auto& echo : echoes) echo.join();
}

BENCHMARK(BM_FramedRoundTrip)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();
BENCHMARK(BM_RawTcpRoundTrip)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();

}  // namespace
