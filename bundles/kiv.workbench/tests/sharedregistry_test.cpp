// The shared registry: registration rules, the consent matrix of getApplication and
// getComponent (own things without asking, others only when the owner answers 3), and entries
// that leave with their registering applications.

#include <gtest/gtest.h>

#include "kiv.workbench/isharedregistry.h"
#include "workbenchtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::workbench::ISharedRegistry;
using workbenchtest::TestApplication;
using workbenchtesting::WorkbenchTest;

// Two plugged applications register things with the workbench's registry and ask for each other's.
// The `consent` map of a test application scripts what it answers when asked for one of its
// things, and `consentAsked` collects the questions as requester, colon, key. A lookup is judged
// by its code and by its out argument, which is often preset to another value so that clearing it
// or leaving it alone becomes visible. Entries depend on the components behind them, so releasing
// a component takes the place of an unregistering call.
class SharedRegistryTest : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        registry = ISharedRegistry::cast(workbench->sharedRegistry());
        // A fatal failure in SetUp makes gtest skip the test body, so no test calls through a null
        // registry.
        ASSERT_NE(registry, nullptr);
        owner = plugApplication("owner");
        other = plugApplication("other");
    }

    ISharedRegistry* registry = nullptr;
    TestApplication* owner = nullptr;
    TestApplication* other = nullptr;
};

TEST_F(SharedRegistryTest, TheWorkbenchHandsOutOneRegistryAlsoAsItsPlug) {
    EXPECT_EQ(workbench->sharedRegistry(), registry);
    EXPECT_EQ(workbench->getPlug("sharedRegistry"), registry);
}

// One row of the matrix. `handedOut` fixes both the returned code and the out pointer; `asked`
// says whether the owner must have been questioned. The first row pairs a refusing answer with a
// handed-out result, which can hold only if the owner's answer is not consulted for its own
// things.
struct Consent {
    const char* name;
    bool requesterIsOwner;
    kiv::RESULT ownerAnswer;
    bool handedOut;
    bool asked;
};

TEST_F(SharedRegistryTest, ConsentMatrixOfApplicationsAndComponents) {
    IComponent* shared = make<IComponent>("kiv.workbenchtest.Plain");
    ASSERT_EQ(registry->registerApplication(owner), RESULT_OK);
    ASSERT_EQ(registry->registerComponent(owner, "grid", shared), RESULT_OK);
    const std::vector<Consent> cases = {
        {"own, without asking", true, RESULT_NONE, true, false},
        {"other, granted", false, RESULT_OK, true, true},
        {"other, refused", false, RESULT_NONE, false, true},
        {"other, answered 18", false, kiv::RESULT_NO_SERVICE, false, true},
    };
    for (const Consent& consent : cases) {
        SCOPED_TRACE(consent.name);
        TestApplication* requester = consent.requesterIsOwner ? owner : other;
        // The whole map is replaced and the questions are cleared, so nothing carries over from
        // the row before. "owner" is the application id used by getApplication, "grid" the key
        // used by getComponent.
        owner->consent = {{"owner", consent.ownerAnswer}, {"grid", consent.ownerAnswer}};
        owner->consentAsked.clear();
        // Preset to the wrong component, here and again before getComponent, so a refused call
        // must write null itself and a granted one must write the right pointer.
        IComponent* out = shared;
        // Consent means exactly RESULT_OK. The owner's RESULT_NO_SERVICE in the last row counts as
        // a refusal, and the requester sees RESULT_NONE rather than the owner's code.
        EXPECT_EQ(registry->getApplication(requester, "owner", out),
                  consent.handedOut ? RESULT_OK : RESULT_NONE);
        EXPECT_EQ(out, consent.handedOut ? owner : nullptr);
        out = owner;
        EXPECT_EQ(registry->getComponent(requester, "grid", out),
                  consent.handedOut ? RESULT_OK : RESULT_NONE);
        EXPECT_EQ(out, consent.handedOut ? shared : nullptr);
        // With `other` asking, the application is requested first and the component second, which
        // gives "other:owner" and then "other:grid"; for the owner's own requests the list stays
        // empty.
        const std::vector<std::string> expectedAsks =
            consent.asked ? std::vector<std::string>{"other:owner", "other:grid"}
                          : std::vector<std::string>();
        EXPECT_EQ(owner->consentAsked, expectedAsks);
    }
    IComponent* out = owner;
    // Without a requester nothing is handed out, and the out argument is cleared as for a refusal.
    EXPECT_EQ(registry->getComponent(nullptr, "grid", out), RESULT_NONE);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SharedRegistryTest, RegistrationsKeepTheFirstAndRefuseTakenNames) {
    IComponent* first = make<IComponent>("kiv.workbenchtest.Plain");
    IComponent* second = make<IComponent>("kiv.workbenchtest.Plain");
    EXPECT_EQ(registry->registerComponent(owner, "key", first), RESULT_OK);
    // Component keys are shared by all applications: `other` cannot take "key" while the entry of
    // `owner` holds it. View ids below follow the same rule, and an empty name is refused for
    // both.
    EXPECT_EQ(registry->registerComponent(other, "key", second), RESULT_NONE);
    EXPECT_EQ(registry->registerComponent(owner, "", second), RESULT_NONE);
    EXPECT_EQ(registry->registerView("view", "kiv.workbenchtest.View", owner), RESULT_OK);
    EXPECT_EQ(registry->registerView("view", "kiv.workbenchtest.Plain", other), RESULT_NONE);
    EXPECT_EQ(registry->registerView("", "kiv.workbenchtest.View", owner), RESULT_NONE);
    EXPECT_EQ(registry->registerApplication(owner), RESULT_OK);
    auto* twin = make<TestApplication>("kiv.workbenchtest.Application");
    // The id is changed before registering, so that a different component arrives under a taken
    // id.
    twin->id = "owner";
    EXPECT_EQ(registry->registerApplication(twin), RESULT_NONE);
    // A component that is not an application cannot be registered as one.
    EXPECT_EQ(registry->registerApplication(first), RESULT_NONE);

    EXPECT_EQ(registry->registerDocumentType(L"pxl", "first.Editor", owner), RESULT_OK);
    // Document types work the other way round: the later registration is accepted and replaces the
    // earlier, so "pxl" leads to "second.Editor" of `other` below.
    EXPECT_EQ(registry->registerDocumentType(L"pxl", "second.Editor", other), RESULT_OK);
    // These two registrations answer RESULT_OK, yet the lookups further down find neither the
    // empty type nor the one whose owner is no application. The code returned here does not prove
    // that a type can be found.
    EXPECT_EQ(registry->registerDocumentType(L"", "empty.Editor", owner), RESULT_OK);
    EXPECT_EQ(registry->registerDocumentType(L"plain", "plain.Editor", first), RESULT_OK);
    std::string application;
    std::string editor = "untouched";
    EXPECT_EQ(registry->findDocumentType(L"pxl", application, editor), RESULT_OK);
    EXPECT_EQ(application, "other");
    EXPECT_EQ(editor, "second.Editor");
    editor = "untouched";
    EXPECT_EQ(registry->findDocumentType(L"plain", application, editor), RESULT_NONE);
    EXPECT_EQ(registry->findDocumentType(L"", application, editor), RESULT_NONE);
    // A failed lookup leaves the caller's string as it was, unlike getApplication and
    // getComponent, which clear their out argument.
    EXPECT_EQ(editor, "untouched");
}

TEST_F(SharedRegistryTest, EntriesLeaveWithTheirApplicationsAndComponents) {
    IComponent* shared = make<IComponent>("kiv.workbenchtest.Plain");
    registry->registerDocumentType(L"pxl", "kiv.workbenchtest.Editor", other);
    registry->registerComponent(other, "grid", shared);
    registry->registerApplication(other);
    // One release ends three registrations: the document type, the application itself, and the
    // owner's side of "grid", whose component is still alive.
    release(other);
    std::string application;
    std::string editor;
    EXPECT_EQ(registry->findDocumentType(L"pxl", application, editor), RESULT_NONE);
    IComponent* out = nullptr;
    // The owner is gone: nobody can grant its component any more.
    EXPECT_EQ(registry->getComponent(owner, "grid", out), RESULT_NONE);
    EXPECT_EQ(registry->getApplication(owner, "other", out), RESULT_NONE);
    // With the component gone as well, "grid" is free again, and another application can register
    // under it.
    release(shared);
    EXPECT_EQ(
        registry->registerComponent(owner, "grid", make<IComponent>("kiv.workbenchtest.Plain")),
        RESULT_OK);
}

// This registry comes straight from the component factory instead of from the workbench. Its
// registering and finding calls answer RESULT_NONE and getApplication clears its out argument;
// noOperation still answers RESULT_OK.
TEST_F(SharedRegistryTest, ARegistryMadeByAnybodyElseAnswersZero) {
    auto* unbound = ISharedRegistry::cast(make<IComponent>("kiv.workbench.SharedRegistry"));
    ASSERT_NE(unbound, nullptr);
    IComponent* out = owner;
    std::string text;
    EXPECT_EQ(unbound->registerApplication(owner), RESULT_NONE);
    EXPECT_EQ(unbound->registerDocumentType(L"pxl", "e", owner), RESULT_NONE);
    EXPECT_EQ(unbound->registerComponent(owner, "k", owner), RESULT_NONE);
    EXPECT_EQ(unbound->registerView("v", "c", owner), RESULT_NONE);
    EXPECT_EQ(unbound->getApplication(owner, "owner", out), RESULT_NONE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(unbound->getComponent(owner, "k", out), RESULT_NONE);
    EXPECT_EQ(unbound->findDocumentType(L"pxl", text, text), RESULT_NONE);
    EXPECT_EQ(unbound->noOperation(1), RESULT_OK);
}

}  // namespace
