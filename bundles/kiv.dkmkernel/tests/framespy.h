/*
 * Receives frames and query answers through the procedure callbacks of a component and keeps them
 * as text for a test to compare. A call goes from the meta object to a static callback, which
 * renders its arguments and appends the text to one of three lists under a shared mutex. Tests
 * first wait for a list to reach a length, then fetch a copy of it. The lists only grow, so the
 * awaited lengths count from the spy's creation.
 */
#pragma once
// A view and frame receiver for the kernel's tests: "onDataChange" and "appendFrame" note the
// frame they are handed as text ("t=5 a=1 b=- c=3", '-' for a field without value), the
// other procedures of a view are counted, query answers kept.

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kivtest {

// Callbacks may come from another thread than the test's; the lists are therefore touched under
// the mutex alone.
class FrameSpy : public kiv::BasicComponent {
public:
    explicit FrameSpy(std::vector<std::string> fields)
        : meta_(new kiv::MetaObject(nullptr, kClass, kClass, nullptr, false)),
          fields_(std::move(fields)) {
        // The spy holds its own reference to the meta object and gives it back in the destructor,
        // after the runtime data that was created with it is released.
        meta_->incRef();
        meta_->registerKpcCallBack(kiv::dkmkernel::kOnDataChangeProcedure,
                                   kiv::dkmkernel::kOnDataChangeKey, &FrameSpy::onDataChange);
        meta_->registerKpcCallBack(kiv::dkmcommon::kAppendFrameProcedure,
                                   kiv::dkmcommon::kAppendFrameKey, &FrameSpy::appendFrame);
        // The callback reads the query id as a long long from args[1] and the answer record from
        // args[2].
        meta_->registerKpcCallBack("onQueryResult", "!n #x", &FrameSpy::onQueryResult);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~FrameSpy() override {
        runtimeData().release();
        meta_->decRef();
    }

    std::vector<std::string> changes() const { return take(changes_); }
    std::vector<std::string> appended() const { return take(appended_); }
    // "<id>:<keyword>/<children>" per answer.
    std::vector<std::string> answers() const { return take(answers_); }
    bool waitForAppended(std::size_t n) { return waitFor(appended_, n); }
    bool waitForChanges(std::size_t n) { return waitFor(changes_, n); }
    bool waitForAnswers(std::size_t n) { return waitFor(answers_, n); }

    // Runs after each frame appended was noted.
    std::function<void()> afterAppend;

private:
    static constexpr const char* kClass = "kivtest.FrameSpy";

    // Fields appear in the order given to the constructor, not the frame's. A value is shown just
    // when the read succeeds and its status is 1; otherwise the field reads "b=-". A component
    // that is no frame gives "null".
    std::string describe(kiv::IComponent* component) const {
        auto* frame = kiv::dkmcommon::IFrame::cast(component);
        if (frame == nullptr) return "null";
        long long stamp = 0;
        frame->timeStamp(stamp);
        std::string text = "t=" + std::to_string(stamp);
        for (const std::string& field : fields_) {
            double value = 0;
            int status = 0;
            int tag = 0;
            text += " " + field + "=";
            if (frame->getDouble(field, value, status, tag) == kiv::RESULT_OK && status == 1) {
                char number[32];
                std::snprintf(number, sizeof number, "%g", value);
                text += number;
            } else {
                text += "-";
            }
        }
        return text;
    }
    void note(std::vector<std::string>& into, std::string text) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            into.push_back(std::move(text));
        }
        // Notified after the inner block has released the mutex, so a waiter can go on at once.
        changed_.notify_all();
    }
    std::vector<std::string> take(const std::vector<std::string>& from) const {
        std::lock_guard<std::mutex> hold(mutex_);
        return from;
    }
    bool waitFor(const std::vector<std::string>& list, std::size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        // Gives up after 20 seconds with false. Entries noted before the call count, so waiting
        // late misses nothing.
        return changed_.wait_for(hold, std::chrono::seconds(20), [&] { return list.size() >= n; });
    }
    static kiv::RESULT onDataChange(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<FrameSpy*>(c);
        self.note(self.changes_, self.describe(*static_cast<kiv::IComponent**>(args[1])));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT appendFrame(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<FrameSpy*>(c);
        self.note(self.appended_, self.describe(*static_cast<kiv::IComponent**>(args[1])));
        // Runs on the calling thread without the mutex, so the hook may call appended(). Set it
        // before frames arrive, as it is read without a lock.
        if (self.afterAppend) self.afterAppend();
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onQueryResult(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<FrameSpy*>(c);
        const auto& rows = *static_cast<kiv::data::Record*>(args[2]);
        self.note(self.answers_, std::to_string(*static_cast<long long*>(args[1])) + ":" +
                                     rows.keyword() + "/" + std::to_string(rows.count()));
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    std::vector<std::string> fields_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> changes_;
    std::vector<std::string> appended_;
    std::vector<std::string> answers_;
};

}  // namespace kivtest
