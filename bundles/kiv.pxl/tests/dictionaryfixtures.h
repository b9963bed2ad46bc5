#pragma once
// Dictionary files ("*.tdic") for the tests, written in a temporary folder, and an owner that
// records what a data source hands it.

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.pxl/source/datasourceowner.h"
#include "kiv/data/record.h"

namespace pxltest {

// A field definition in the data tree's text form, e.g. field("a", "type=2 minValue=0.0").
inline std::string field(const std::string& name, const std::string& properties) {
    return name + "{ name=\"" + name + "\" " + properties + " } ";
}

// A dictionary text: the root's "name" and the field definitions.
inline std::string dictionary(const std::string& name, const std::vector<std::string>& fields) {
    std::string text = "dictionary{ name=\"" + name + "\" ";
    for (const std::string& definition : fields) text += definition;
    return text + "}";
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Keeps the notifications and the queued records; waits for a number of queued records.
class RecordingOwner : public kiv::pxl::DataSourceOwner {
public:
    using Records = std::vector<std::shared_ptr<const kiv::data::Record>>;

    void notifyDataChanged(const kiv::data::Record& values) override {
        std::lock_guard<std::mutex> hold(lock_);
        notified_.push_back(copy(values));
    }
    void queueSimulatedValues(const kiv::data::Record& values) override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            queued_.push_back(copy(values));
        }
        arrived_.notify_all();
    }
    bool waitForQueued(std::size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        return arrived_.wait_for(hold, std::chrono::seconds(10),
                                 [&] { return queued_.size() >= count; });
    }
    Records queued() const {
        std::lock_guard<std::mutex> hold(lock_);
        return queued_;
    }
    Records notified() const {
        std::lock_guard<std::mutex> hold(lock_);
        return notified_;
    }

private:
    static std::shared_ptr<const kiv::data::Record> copy(const kiv::data::Record& values) {
        auto copied = std::make_shared<kiv::data::Record>();
        copied->copyFrom(values);
        return copied;
    }

    mutable std::mutex lock_;
    std::condition_variable arrived_;
    Records queued_;
    Records notified_;
};

}  // namespace pxltest
