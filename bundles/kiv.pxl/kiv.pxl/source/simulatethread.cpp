/*
 * A worker thread repeats one step until told to stop: it reads the source's field map, builds a
 * record of made-up values and queues that record with the source's owner. A stop flag ends the
 * loop, and a condition variable cuts short the pause between steps. The phase moves on with each
 * step and survives a stop, so a restarted wave carries on where it left off.
 */
#include "kiv.pxl/source/simulatethread.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "kiv.pxl/source/datasourceowner.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"

namespace kiv::pxl {

namespace {

// The field types of the graphics library that get simulated values.
enum FieldType : long long { kInt = 1, kReal = 2, kBool = 3, kString = 4 };

// The approximation of pi the wave has always used.
constexpr double kPi = 3.14159;

// Scales a sine from -1..1 to low..high, taking phase plus position as degrees. At phase 0 and
// position 0, a range of 0 to 100 gives (0 + 1) * 50 + 0 = 50.
double wave(uint32_t phase, unsigned int position, double low, double high) {
    const double degrees = static_cast<double>(phase) + position;
    return (std::sin(degrees * kPi / 180) + 1) * ((high - low) * 0.5) + low;
}

}  // namespace

SimulateThread::SimulateThread(PxlDataSource& source, Random random, unsigned int phase)
    : source_(source), random_(std::move(random)), phase_(phase) {}

SimulateThread::~SimulateThread() {
    stop();
}

void SimulateThread::start() {
    if (worker_.joinable()) return;
    stop_ = false;
    worker_ = std::thread([this] { run(); });
}

void SimulateThread::stop() {
    {
        // The flag changes under the lock; otherwise the worker could test it, miss the
        // notification and sleep out the whole period. The lock is dropped before the join because
        // the waking worker must take it again.
        std::lock_guard<std::mutex> hold(pauseLock_);
        stop_ = true;
    }
    pause_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SimulateThread::run() {
    while (!stop_) {
        tick();
        std::unique_lock<std::mutex> hold(pauseLock_);
        pause_.wait_for(hold, std::chrono::milliseconds(kPeriodMs),
                        [this] { return stop_.load(); });
    }
}

void SimulateThread::makeValues(data::Record& out) {
    const kx::IDataSource::FieldMap fields = source_.getFieldMap();
    out.clear();
    out.setKeyword(source_.name());
    out.setValueByName("datetime", static_cast<long long>(DateTime::current().value()), true);
    unsigned int position = 0;
    for (const auto& [name, field] : fields) {
        // Fields of unhandled types use up a position too, which shifts the wave of the fields
        // after them.
        const unsigned int i = position++;
        switch (field.type) {
            case kReal: {
                data::Record& child = out.push(name);
                child.setValueByName("type", std::string("real"), true);
                child.setValueByName("value", wave(phase_, i, field.minValue, field.maxValue),
                                     true);
                break;
            }
            case kInt: {
                data::Record& child = out.push(name);
                child.setValueByName("type", std::string("int"), true);
                const double value = wave(phase_, i, field.minValue, field.maxValue);
                child.setValueByName("value", static_cast<long long>(value), true);
                break;
            }
            case kBool: {
                data::Record& child = out.push(name);
                child.setValueByName("type", std::string("bool"), true);
                // True for remainders 66 to 99, so for about 34 steps in 100.
                child.setValueByName("value", random_() % 100 > 65, true);
                break;
            }
            case kString: {
                data::Record& child = out.push(name);
                child.setValueByName("type", std::string("string"), true);
                child.setValueByName("value", "t" + std::to_string(random_() % 100 + 1), true);
                break;
            }
            default:
                break;
        }
    }
    phase_ += 3;
    // Steps of 3 from 0 land exactly on UINT32_MAX (3 * 1431655765); other starting phases may
    // pass it and wrap as unsigned numbers do.
    if (phase_ == UINT32_MAX) phase_ = 0;
}

void SimulateThread::tick() {
    data::Record values;
    makeValues(values);
    if (DataSourceOwner* owner = source_.owner()) owner->queueSimulatedValues(values);
}

}  // namespace kiv::pxl
