// The test bundle of kiv.jask: a workspace UI module that counts the refreshes it is asked for.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/entry.h"

namespace {

// Adds a way to read the count, so that a test can call it by name without knowing the C++ class.
class IRefreshCounter : public kiv::PassiveComponent {
public:
    KIV_INTERFACE(IRefreshCounter, "kiv.jasktest.IRefreshCounter")
    virtual kiv::RESULT updateUI() = 0;
    virtual kiv::RESULT refreshes(int& out) = 0;
};

// Counts calls and draws nothing. The count starts at 0 for each instance, so one refresh item
// must give exactly 1.
class WorkspaceModuleDouble : public IRefreshCounter {
public:
    WorkspaceModuleDouble(kiv::MetaObject* meta, kiv::IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    // Pairs with create() in the constructor.
    ~WorkspaceModuleDouble() override { runtimeData().release(); }

    kiv::RESULT updateUI() override {
        ++refreshes_;
        return kiv::RESULT_OK;
    }
    kiv::RESULT refreshes(int& out) override {
        out = refreshes_;
        return kiv::RESULT_OK;
    }

private:
    int refreshes_ = 0;
};

void declareJaskTest(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.jasktest");
    bundle.known({"kiv.jask.feature.WorkspaceModule"});
    // The names given here are the ones callProcedure uses. The signature follows the parameters:
    // empty for updateUI, which has none, and ")l" for the one int that refreshes hands back.
    bundle.interface<IRefreshCounter>(IRefreshCounter::kInterfaceId)
        .procedure<&IRefreshCounter::updateUI>("updateUI", "")
        .procedure<&IRefreshCounter::refreshes>("refreshes", ")l");
    bundle.component<WorkspaceModuleDouble>("kiv.jasktest.WorkspaceModule")
        .implements<IRefreshCounter>()
        .feature("kiv.jask.feature.WorkspaceModule");
}

}  // namespace

KIV_BUNDLE(declareJaskTest)
