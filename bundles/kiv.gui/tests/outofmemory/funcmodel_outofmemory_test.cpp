// The function model when an allocation fails, and the failing allocation itself. A program of
// its own: the operators new and delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <new>
#include <thread>
#include <vector>

#include "funcmodel_testsupport.h"
#include "kivtest/failingallocation.h"

namespace {

using namespace fmtest;

// Whether the allocation throws std::bad_alloc.
bool allocationThrows() {
    try {
        ::operator delete(::operator new(16));
        return false;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

// Another thread's allocations (a timer an earlier test left running) neither take the failure
// nor move the count: the next allocation of the arming thread fails.
TEST(FailingAllocation, OnlyTheArmingThreadsAllocationsCount) {
    std::atomic<bool> armed{false};
    int otherFailures = 0;
    std::thread other([&] {
        while (!armed.load()) std::this_thread::yield();
        for (int i = 0; i < 10; ++i) otherFailures += allocationThrows() ? 1 : 0;
    });
    kivtest::allocationsBeforeFailure = 0;
    armed = true;
    other.join();
    const bool thrown = allocationThrows();
    const bool failed = kivtest::allocationFailed();
    EXPECT_EQ(otherFailures, 0);
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(allocationThrows()) << "once";
}

// Runs a reload's clear whose allocation after `allowed` others fails; false when none failed.
bool reloadsClearFailsAt(ds::Model& loaded, long allowed) {
    ds::Model::ReloadScope scope(loaded);
    kivtest::allocationsBeforeFailure = allowed;
    try {
        loaded.clear();
    } catch (const std::bad_alloc&) {
    }
    return kivtest::allocationFailed();
}

class FuncModelOutOfMemory : public ::testing::Test {
protected:
    bool styled_ = (setUpStyle(), true);
    guitest::Made owner_{"kiv.gui.Widget"};
    ds::Model model{nullptr, owner_.get()};
};

// A reload's clear that runs out of memory at any allocation leaves a model that loads the
// module again; a part or connector both handed on and left in the model would be freed twice
// (the sanitizers tell).
TEST_F(FuncModelOutOfMemory, AReloadsClearOutOfMemoryLeavesAModelThatLoadsAgain) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    bool failed = true;
    long allowed = 0;
    for (; failed && allowed < 100000; ++allowed) {
        ds::Model loaded(nullptr, owner_.get());
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        const std::size_t partCount = loaded.parts.size();
        failed = reloadsClearFailsAt(loaded, allowed);
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK) << allowed;
        EXPECT_EQ(loaded.parts.size(), partCount) << allowed;
        ASSERT_EQ(loaded.connectors.size(), 1u) << allowed;
        EXPECT_NE(loaded.connectors.front()->a.part, nullptr) << allowed;
        EXPECT_NE(loaded.connectors.front()->b.part, nullptr) << allowed;
    }
    EXPECT_FALSE(failed);
    EXPECT_GT(allowed, 3) << "the clear allocates for the kept parts and connectors";
}

// The parts a reload's clear leaves in the model when it runs out of memory list no connector
// the clear freed: the spy's slot lists only the connector that joins the button's signal to it,
// made again where the clear took the connectors.
TEST_F(FuncModelOutOfMemory, AReloadsClearOutOfMemoryLeavesNoPartListingAFreedConnector) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    bool failed = true;
    int bothLeft = 0;
    for (long allowed = 0; failed && allowed < 100000; ++allowed) {
        ds::Model loaded(nullptr, owner_.get());
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        failed = reloadsClearFailsAt(loaded, allowed);
        std::vector<const ds::Part*> left{&loaded.moduleFeature};
        for (const ds::Feature* feature : loaded.interfaceFeatures) left.push_back(feature);
        for (const auto& entry : loaded.parts) left.push_back(entry.second);
        for (const ds::Part* part : left) {
            // Not marked as handed on whole: the next clear would take its mark for its own.
            EXPECT_FALSE(part->isKeptWhole()) << part->name() << " " << allowed;
            for (const auto& anchor : part->anchors.entries()) {
                for (const RecordRef& listed : anchor.value.connectors)
                    EXPECT_NE(loaded.connectorOf(listed.record()), nullptr)
                        << part->name() << " " << allowed;
            }
        }
        ds::Part* button = loaded.findPart("button");
        ds::Part* spy = loaded.findPart("spy");
        if (button == nullptr || spy == nullptr || button->record.count() == 0 ||
            spy->record.count() == 0)
            continue;
        ++bothLeft;
        const RecordRef clicked(button->record.const_at(std::string("signals")).const_at(1u));
        const RecordRef heard = port(*spy, "signalslots", "heard3");
        // A failure before the connectors went leaves the one joining these ports.
        if (loaded.connectors.empty()) {
            ASSERT_NE(loaded.connect(button, clicked, spy, heard), nullptr) << allowed;
        }
        ASSERT_EQ(loaded.connectors.size(), 1u) << allowed;
        const ds::PortAnchor* anchor = spy->anchorOf(heard.record());
        ASSERT_NE(anchor, nullptr) << allowed;
        EXPECT_EQ(anchor->connectors.size(), 1u) << allowed;
    }
    EXPECT_FALSE(failed);
    EXPECT_GT(bothLeft, 0) << "a failure before the parts are handed on";
}

}  // namespace
