#pragma once
// Records every value that reaches kx::setData while it lives, with the thread it came on.

#include <QString>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"

namespace pxltest {

class SetDataJournal {
public:
    struct Entry {
        std::string source;
        std::string field;
        kx::Variable value;
        long long time = 0;
        std::thread::id thread;
    };

    SetDataJournal() {
        active_ = this;
        kx::setDataSetCallback(&SetDataJournal::record);
        kx::setDataCallbackMode(true);
    }
    ~SetDataJournal() {
        kx::setDataCallbackMode(false);
        kx::setDataSetCallback(nullptr);
        active_ = nullptr;
    }
    SetDataJournal(const SetDataJournal&) = delete;
    SetDataJournal& operator=(const SetDataJournal&) = delete;

    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> hold(lock_);
        return entries_;
    }
    // The last value of the field, or an empty entry.
    Entry last(const std::string& field) const {
        std::lock_guard<std::mutex> hold(lock_);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->field == field) return *it;
        }
        return Entry();
    }

private:
    static bool record(const QString& source, const QString& field, const kx::Variable& value,
                       long long time, bool) {
        SetDataJournal* journal = active_;
        if (journal == nullptr) return true;
        std::lock_guard<std::mutex> hold(journal->lock_);
        journal->entries_.push_back(Entry{source.toStdString(), field.toStdString(), value, time,
                                          std::this_thread::get_id()});
        return true;
    }

    static inline SetDataJournal* active_ = nullptr;
    mutable std::mutex lock_;
    std::vector<Entry> entries_;
};

}  // namespace pxltest
