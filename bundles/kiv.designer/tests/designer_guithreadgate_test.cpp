// The thread gates of the bundles that keep their components on the GUI thread: a procedure
// called by name from a worker thread is refused without running, and runs on the GUI thread,
// also when the bundle was first loaded on another thread. All ask the runtime's GUI thread.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "designertesting.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/tasks/guithread.h"
#include "kivtest/bundlecomponenttest.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Calls one procedure of the component by name; `ran` tells whether its body ran.
using GatedCall = RESULT (*)(IComponent* component, bool& ran);

struct GatedBundle {
    const char* bundle;
    const char* classId;
    GatedCall call;
};

RESULT createWidget(IComponent* widget, bool& ran) {
    IComponent* noParent = nullptr;
    const RESULT result = kiv::callProcedure(widget, "create", noParent);
    kiv::data::Record size;
    kiv::Order order;
    ran = widget->getProperty("Width", size, order) == RESULT_OK;
    return result;
}

RESULT countViews(IComponent* view, bool& ran) {
    int count = -1;
    const RESULT result = kiv::callProcedure(view, "viewCount", count);
    ran = count != -1;
    return result;
}

RESULT readConfigureUrl(IComponent* configure, bool& ran) {
    std::wstring url = L"untouched";
    const RESULT result = kiv::callProcedure(configure, "getConfigureUrl", url);
    ran = url != L"untouched";
    return result;
}

const GatedBundle kGatedBundles[] = {
    {"kiv.gui", "kiv.gui.Widget", &createWidget},
    {"kiv.mvc", "kiv.mvc.UIView", &countViews},
    {"kiv.designer", "kiv.designer.ServerConfigure", &readConfigureUrl},
};

class GuiThreadGate : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        designertest::qtApplication();
        designertest::useBundles();
    }
};

TEST_F(GuiThreadGate, AWorkerIsRefusedAndTheGuiThreadServedInEveryGatedBundle) {
    ASSERT_TRUE(kiv::onGuiThread()) << "the test application's thread is the GUI thread";
    for (const GatedBundle& gated : kGatedBundles) {
        SCOPED_TRACE(gated.bundle);
        // The bundle's first load happens on a worker: its gate still names the GUI thread.
        bool loaded = false;
        std::thread([&] {
            loaded = kiv::BundleManager::instance().loadBundle(gated.bundle) != nullptr;
        }).join();
        ASSERT_TRUE(loaded);
        IComponent* component = make(gated.classId);
        ASSERT_NE(component, nullptr);

        RESULT fromWorker = RESULT_OK;
        bool ranOnWorker = true;
        bool workerOnGuiThread = true;
        std::thread([&] {
            workerOnGuiThread = kiv::onGuiThread();
            fromWorker = gated.call(component, ranOnWorker);
        }).join();
        EXPECT_FALSE(workerOnGuiThread);
        EXPECT_EQ(fromWorker, RESULT_NONE);
        EXPECT_FALSE(ranOnWorker);

        bool ranOnGuiThread = false;
        EXPECT_EQ(gated.call(component, ranOnGuiThread), RESULT_OK);
        EXPECT_TRUE(ranOnGuiThread);
    }
}

}  // namespace
