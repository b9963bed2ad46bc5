// The resource manager: one component per process whose procedures answer without effect.

#include <gtest/gtest.h>

#include <string>

#include "guitestsupport.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;

constexpr const char* kManager = "kiv.gui.ResourceManager";

// Shows that the class yields one component however it is asked for: the parent passed in is
// ignored, and after release the next request returns the same pointer. The manager has no
// property "Id", for reading or writing.
TEST(GuiResourceManager, OneManagerServesEveryRequest) {
    Made parent("kiv.guitest.Probe");
    kiv::IComponent* first = kiv::createComponent(std::string(kManager), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(kiv::createComponent(std::string(kManager), parent.get()), first);
    EXPECT_EQ(first->parent(), nullptr);
    first->release();  // a singleton stays
    EXPECT_EQ(kiv::createComponent(std::string(kManager), nullptr), first);
    EXPECT_NE(first->as("kiv.gui.IResourceManager"), nullptr);

    kiv::data::Record record;
    kiv::Order order;
    EXPECT_EQ(first->setProperty("Id", record, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(first->getProperty("Id", record, order), kiv::RESULT_NO_PROPERTY);
}

TEST(GuiResourceManager, ProceduresAnswerWithoutReadingTheirArguments) {
    // A procedure, the argument key its meta object must report, how many arguments to pass and
    // the answer expected.
    struct Case {
        const char* procedure;
        const char* key;
        int arguments;
        kiv::RESULT result;
    };
    const Case cases[] = {
        {"reservedLookup", "!o !o", 2, kiv::RESULT_NONE},
        {"reservedQuery", "!o !o", 2, kiv::RESULT_NONE},
        {"emptyOperation", "!o", 1, kiv::RESULT_OK},
    };
    kiv::IComponent* manager = kiv::createComponent(std::string(kManager), nullptr);
    ASSERT_NE(manager, nullptr);
    const kiv::MetaObject* meta = kiv::getMetaObject(kManager);
    ASSERT_NE(meta, nullptr);
    // Two distinct values whose addresses are passed in; the checks at the end prove that no
    // procedure wrote to them.
    unsigned long long first = 1, second = 2;
    for (const Case& c : cases) {
        std::string key;
        EXPECT_TRUE(meta->getKpcKey(c.procedure, key)) << c.procedure;
        EXPECT_EQ(key, c.key) << c.procedure;
        // The number of pointers must fit the procedure, so the argument list is chosen by the
        // count in the row.
        const kiv::RESULT result = c.arguments == 2 ? call(manager, c.procedure, {&first, &second})
                                                    : call(manager, c.procedure, {&first});
        EXPECT_EQ(result, c.result) << c.procedure;
        // Another component lacks the interface: nothing is called.
        const kiv::KpcCallback stub = guitest::stubOf(kManager, c.procedure);
        ASSERT_NE(stub, nullptr) << c.procedure;
        // A stub reads the count from slot 0 and the arguments after it. With a count of 1 the
        // address of second is still in the array but not announced. For emptyOperation the
        // RESULT_NONE below is telling, because the manager itself answers RESULT_OK.
        void* args[] = {kiv::ProcArgs::countSlot(c.arguments), &first, &second};
        EXPECT_EQ(stub(guitest::application(), args), kiv::RESULT_NONE) << c.procedure;
    }
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
}

}  // namespace
