// The data factory: first registration wins, renders and editors per data type, creation by
// id that keeps only components answering the asked interface, and ids that are refused.

#include <string>

#include "gridtesting.h"
#include "kiv.gui/input/iformats.h"
#include "kiv/data/variant.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;
using kivtest::call;

TEST_F(GridTest, TheFirstRegistrationOfANameWins) {
    IComponent* factory = make("kiv.grid.DBFactory");
    std::string type = "string";
    std::wstring name = L"line";
    std::string first = "kiv.mvc.LineEditor";
    std::string second = "kiv.mvc.OtherEditor";
    EXPECT_EQ(call(factory, "registerEditor", type, name, first), kiv::RESULT_OK);
    // The refusal is checked twice, by this answer and by reading the id back below: RESULT_NONE
    // alone would not show that the first entry was left as it was.
    EXPECT_EQ(call(factory, "registerEditor", type, name, second), kiv::RESULT_NONE);
    std::string id;
    EXPECT_EQ(call(factory, "editorId", type, name, id), kiv::RESULT_OK);
    EXPECT_EQ(id, first);

    // The same name under another type is an entry of its own.
    std::string other = "int32";
    EXPECT_EQ(call(factory, "registerEditor", other, name, second), kiv::RESULT_OK);
    std::string otherId;
    call(factory, "editorId", other, name, otherId);
    EXPECT_EQ(otherId, second);
    // Renders are a registry apart from editors.
    std::string renderId = "untouched";
    // The out string is filled beforehand so that the next check can tell a miss that leaves it
    // alone from one that clears it. The create calls differ: on a miss they set their out pointer
    // to null.
    EXPECT_EQ(call(factory, "renderId", type, name, renderId), kiv::RESULT_NONE);
    EXPECT_EQ(renderId, "untouched");
}

TEST_F(GridTest, OnlyWellFormedComponentIdsAreRegistered) {
    IComponent* factory = make("kiv.grid.DBFactory");
    struct Case {
        std::string id;
        kiv::RESULT result;
    };
    // The one accepted id has three parts joined by dots. The refused ones have too few parts, an
    // empty part, a slash, a trailing blank or no text at all.
    const Case cases[] = {
        {"../x", kiv::RESULT_NONE},       {"kiv.gridtest.Formator", kiv::RESULT_OK},
        {"kiv/grid.X", kiv::RESULT_NONE}, {"kiv..X", kiv::RESULT_NONE},
        {"Formator", kiv::RESULT_NONE},   {"kiv.Formator", kiv::RESULT_NONE},
        {"", kiv::RESULT_NONE},           {"kiv.grid.Style ", kiv::RESULT_NONE},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case registers under a name of its own, f0, f1 and so on. With a shared name the
        // first accepted id would hold the entry and decide the answers of the later cases.
        std::wstring name = L"f" + std::to_wstring(n++);
        std::string id = c.id;
        EXPECT_EQ(call(factory, "registerFormator", name, id), c.result) << c.id;
        std::string kept;
        // The lookup is held to the same answer as the registration, so a refused id must also
        // leave no entry behind under its name.
        EXPECT_EQ(call(factory, "formatorId", name, kept), c.result) << c.id;
    }
}

TEST_F(GridTest, ACreatedComponentWithoutTheAskedInterfaceIsReleased) {
    IComponent* factory = make("kiv.grid.DBFactory");
    IComponent* probe = make("kiv.gridtest.Probe");
    int live = 0;
    ASSERT_EQ(call(probe, "liveCount", live), kiv::RESULT_OK);
    // The probe made above counts itself, so 1 is the baseline. A component that the factory makes
    // and fails to release would leave the count at 2.
    ASSERT_EQ(live, 1);

    std::string type = "string";
    std::wstring name = L"probe";
    std::string id = "kiv.gridtest.Probe";
    // Registering succeeds although the probe can serve neither as render nor as editor: the
    // interface is asked for when the component is created, not here.
    EXPECT_EQ(call(factory, "registerRender", type, name, id), kiv::RESULT_OK);
    EXPECT_EQ(call(factory, "registerEditor", type, name, id), kiv::RESULT_OK);
    for (const char* create : {"createRender", "createEditor"}) {
        // The out pointer starts at a live component, so finding null afterwards proves that the
        // factory cleared it.
        IComponent* made = probe;
        EXPECT_EQ(call(factory, create, type, name, made), kiv::RESULT_NONE) << create;
        EXPECT_EQ(made, nullptr) << create;
        call(probe, "liveCount", live);
        EXPECT_EQ(live, 1) << create << ": the made probe is gone";
    }
    std::wstring unknown = L"unknown";
    IComponent* none = probe;
    EXPECT_EQ(call(factory, "createRender", type, unknown, none), kiv::RESULT_NONE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(GridTest, FormattersAndValidatorsAreMadeByName) {
    IComponent* factory = make("kiv.grid.DBFactory");
    std::wstring money = L"money";
    std::string formatorId = "kiv.gridtest.Formator";
    std::string validatorId = "kiv.gridtest.Validator";
    call(factory, "registerFormator", money, formatorId);
    call(factory, "registerValidator", money, validatorId);

    IComponent* formator = nullptr;
    ASSERT_EQ(call(factory, "createFormator", money, formator), kiv::RESULT_OK);
    auto* format = kiv::gui::IFormator::cast(formator);
    ASSERT_NE(format, nullptr);
    std::wstring text;
    EXPECT_EQ(format->format(kiv::data::Variant(42), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"fmt:42");
    // The created component belongs to the caller, who releases it once. The cast pointer format
    // refers to the same object and must not be used after this.
    formator->release();

    IComponent* validator = nullptr;
    ASSERT_EQ(call(factory, "createValidator", money, validator), kiv::RESULT_OK);
    EXPECT_NE(kiv::gui::IValidator::cast(validator), nullptr);
    validator->release();

    // The formatter's id does not make a validator, nor an empty name anything.
    IComponent* wrong = nullptr;
    std::string id = "kiv.gridtest.Formator";
    std::wstring other = L"other";
    call(factory, "registerValidator", other, id);
    EXPECT_EQ(call(factory, "createValidator", other, wrong), kiv::RESULT_NONE);
    EXPECT_EQ(wrong, nullptr);
    std::wstring empty;
    EXPECT_EQ(call(factory, "createFormator", empty, wrong), kiv::RESULT_NONE);
}

}  // namespace
