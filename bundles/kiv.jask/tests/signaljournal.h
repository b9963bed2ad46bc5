/*
 * Builds its own meta object in the constructor, with a static callback and a slot for each of the
 * two signals. listenTo then connects a sender to those slots by name. A delivery runs the
 * matching callback, which turns the component back into the journal and notes the text together
 * with the current thread. Notes and reads share one lock, so a test may read while another thread
 * delivers. Run-later items take a separate path and are not journalled.
 */
#pragma once
// A component that listens to the bundle's two signals and journals each delivery as
// "status <n> <application>" or "configure <n>", with the thread it arrived on. Its run-later
// items go to a handler the test sets.

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv.jask/ijask.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace jasktest {

class SignalJournal : public kiv::BasicComponent {
public:
    SignalJournal() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.SignalJournal", "kiv.test.SignalJournal",
                                    nullptr, false);
        // The journal holds its own reference until the destructor gives it back.
        meta_->incRef();
        // The name "status" ties three places together: this callback, the slot below and the
        // connection made in listenTo. They have to be changed together.
        meta_->registerKpcCallBack("status", kiv::jask::kStatusChangedKey,
                                   &SignalJournal::onStatus);
        meta_->addSignalSlot(
            "status", kiv::EventId(kiv::jask::kStatusChangedSignal, kiv::jask::kStatusChangedKey));
        meta_->registerKpcCallBack("configure", kiv::jask::kConfigureChangedKey,
                                   &SignalJournal::onConfigure);
        meta_->addSignalSlot("configure", kiv::EventId(kiv::jask::kConfigureChangedSignal,
                                                       kiv::jask::kConfigureChangedKey));
        // Comes last, so the meta object already has its callbacks and slots when the component is
        // set up with it.
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~SignalJournal() override {
        // The runtime data was created with meta_, so it is released before the reference to meta_
        // is dropped.
        runtimeData().release();
        meta_->decRef();
    }

    bool listenTo(kiv::IComponent* sender) {
        const bool status = kiv::connectSignal(
            sender, kiv::EventId(kiv::jask::kStatusChangedSignal, kiv::jask::kStatusChangedKey),
            this, "status", false);
        const bool configure = kiv::connectSignal(
            sender,
            kiv::EventId(kiv::jask::kConfigureChangedSignal, kiv::jask::kConfigureChangedKey), this,
            "configure", false);
        // Both connections have been tried by now, so a sender that offers just one of the signals
        // still counts as heard.
        return status || configure;
    }

    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        if (runLater) runLater(items);
        return kiv::RESULT_OK;
    }

    // Returns a copy made under the lock, so the caller can walk through it while more entries
    // arrive.
    std::vector<std::string> entries() const {
        std::lock_guard<std::mutex> hold(lock_);
        return entries_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard<std::mutex> hold(lock_);
        return threads_;
    }

    // Not covered by lock_, so set it before items can arrive.
    std::function<void(const std::list<kiv::data::Variant>&)> runLater;

private:
    // The cast is unchecked. It holds because these callbacks are registered only on the journal's
    // own meta object.
    static SignalJournal& self(kiv::IComponent* c) { return *static_cast<SignalJournal*>(c); }
    // args[1] points to the number and args[2] to a record whose keyword names the application: 2
    // with keyword "plant" is noted as "status 2 plant".
    static kiv::RESULT onStatus(kiv::IComponent* c, void** args) {
        const auto* record = static_cast<const kiv::data::Record*>(args[2]);
        self(c).note("status " + std::to_string(*static_cast<int*>(args[1])) + " " +
                     record->keyword());
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onConfigure(kiv::IComponent* c, void** args) {
        self(c).note("configure " + std::to_string(*static_cast<int*>(args[1])));
        return kiv::RESULT_OK;
    }
    void note(const std::string& entry) {
        // Both lists grow under one lock, so entry i always belongs to thread i.
        std::lock_guard<std::mutex> hold(lock_);
        entries_.push_back(entry);
        threads_.push_back(std::this_thread::get_id());
    }

    kiv::MetaObject* meta_;
    mutable std::mutex lock_;
    std::vector<std::string> entries_;
    std::vector<std::thread::id> threads_;
};

}  // namespace jasktest
