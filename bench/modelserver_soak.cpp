// The model server's soak run: 50 logged-in clients on loopback (or the number given) fed a
// frame at the project's base rate of 50 ms for 60 s (or the seconds given). After a warm-up
// of a tenth of the run it counts every frame's deliveries and their latency, and compares the
// resident memory at the end with that after the warm-up. Prints one line per figure; exits 1
// when a frame was lost, delivered twice or memory grew by more than 5 %.
//   modelserver_soak [seconds] [clients]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "fanoutrun.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"

namespace {

// Sends a frame every 50 ms for the given time from a thread of its own, as the kernel's model
// thread does, while this thread serves the run-later queue.
void feed(kivtest::FanOutRun& run, std::chrono::milliseconds length) {
    std::atomic<bool> done{false};
    std::thread sender([&] {
        const auto end = std::chrono::steady_clock::now() + length;
        for (auto next = std::chrono::steady_clock::now(); next < end;
             next += std::chrono::milliseconds(50)) {
            std::this_thread::sleep_until(next);
            run.send();
        }
        done = true;
    });
    while (!done) run.host().serveUntil([&] { return done.load(); });
    sender.join();
    run.waitDelivered();
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int clients = argc > 2 ? std::atoi(argv[2]) : 50;
    if (seconds < 1 || clients < 1) {
        std::fprintf(stderr, "usage: %s [seconds] [clients]\n", argv[0]);
        return 2;
    }
    kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    kiv::startTaskManage();
    kiv::rmi::RMI::instance().start();
    int status = 0;
    {
        kivtest::FanOutRun run(clients);
        if (!run.ready()) {
            std::fprintf(stderr, "%s\n", run.error.c_str());
            return 3;
        }
        const auto total = std::chrono::milliseconds(seconds * 1000);
        feed(run, total / 10);
        run.receiver.reset();
        const uint64_t warmSent = run.sent();
        const long warmKiB = kivtest::residentKiB();
        feed(run, total - total / 10);
        const long endKiB = kivtest::residentKiB();

        const uint64_t frames = run.sent() - warmSent;
        const uint64_t complete = run.receiver.completeFrames();
        const uint64_t lost = frames > complete ? frames - complete : 0;
        const size_t wrong = run.receiver.incompleteFrames().size();  // short or delivered again
        const double growth = warmKiB > 0 ? 100.0 * (endKiB - warmKiB) / warmKiB : 0.0;
        std::printf("clients %d, frames %llu, deliveries %llu\n", clients,
                    static_cast<unsigned long long>(frames),
                    static_cast<unsigned long long>(run.receiver.delivered()));
        std::printf("frames not reaching every client %llu, with a wrong count %zu\n",
                    static_cast<unsigned long long>(lost), wrong);
        std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", run.receiver.latencyMs(500),
                    run.receiver.latencyMs(990), run.receiver.latencyMs(1000));
        std::printf("resident KiB: after warm-up %ld, at the end %ld (%+.1f %%)\n", warmKiB, endKiB,
                    growth);
        status = lost == 0 && wrong == 0 && growth <= 5.0 ? 0 : 1;
    }
    kiv::stopTaskManage();
    return status;
}
