#pragma once
// SimulateThread: the worker that makes up values for every field of one dictionary source, one
// step every 300 ms: int and real fields follow a sine wave over their range, bool and string
// fields take pseudo-random values. Each step's record goes to the source's owner, which hands
// it back to the source on its own thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kiv::data {
class Record;
}

namespace kiv::pxl {

class PxlDataSource;

class SimulateThread {
public:
    // The pseudo-random numbers behind bool and string values (std::rand by default).
    using Random = std::function<int()>;
    static constexpr int kPeriodMs = 300;

    SimulateThread(PxlDataSource& source, Random random, unsigned int phase = 0);
    // Stops and joins the worker.
    ~SimulateThread();
    SimulateThread(const SimulateThread&) = delete;
    SimulateThread& operator=(const SimulateThread&) = delete;

    // Starts the worker; throws std::system_error when no thread can be made.
    void start();
    // Sets the stop flag, wakes a pause and waits for the worker to end. The step under way
    // finishes; no step starts after the flag is seen.
    void stop();
    bool isRunning() const { return worker_.joinable(); }

    // One step's value record: keyword = the source's name, "datetime" = now, one child per int,
    // real, bool and string field in field-name order. Advances the phase by 3.
    void makeValues(data::Record& out);
    // One step: makeValues, then the record goes to the owner's queue.
    void tick();
    unsigned int phase() const { return phase_; }

private:
    void run();

    PxlDataSource& source_;
    Random random_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::mutex pauseLock_;
    std::condition_variable pause_;
    uint32_t phase_;
};

}  // namespace kiv::pxl
