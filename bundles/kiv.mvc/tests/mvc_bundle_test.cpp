// The MVC bundle loaded from the run tree: its description agrees with its declaration, its
// tables have the sizes and the grouping by interface the runtime binds, and every class is
// created by id and released.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.grid/idatamodel.h"
#include "kiv.mvc/icells.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/testing/consistency.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

class MvcBundle : public mvctest::MvcTest {
protected:
    // The bundle's declaration once a component made it load.
    const kiv::kit::BundleDeclaration& loaded() {
        make("kiv.mvc.ContextManager");
        const kiv::kit::BundleDeclaration* declared = declaration();
        EXPECT_NE(declared, nullptr);
        static const kiv::kit::BundleDeclaration empty;
        return declared != nullptr ? *declared : empty;
    }
};

// One run of table positions reaching operations of one interface.
struct Group {
    int first;
    int last;
    std::string id;
};

std::vector<Group> groupsOf(const kiv::kit::BundleDeclaration& declared) {
    std::vector<Group> groups;
    const int count = static_cast<int>(declared.stubTable.size()) - 1;
    for (int position = 0; position < count; ++position) {
        const kiv::kit::ProcedureEntry* entry =
            declared.procedureOfStub(reinterpret_cast<const void*>(declared.stubTable[position]));
        const std::string owner = entry != nullptr ? entry->owner : "?";
        if (groups.empty() || groups.back().id != owner) {
            groups.push_back(Group{position, position, owner});
        } else {
            groups.back().last = position;
        }
    }
    return groups;
}

std::vector<std::string> namesAt(const kiv::kit::BundleDeclaration& declared, int first,
                                 int count) {
    std::vector<std::string> names;
    for (int position = first; position < first + count; ++position) {
        const kiv::kit::ProcedureEntry* entry =
            declared.procedureOfStub(reinterpret_cast<const void*>(declared.stubTable[position]));
        names.push_back(entry != nullptr ? entry->name : "?");
    }
    return names;
}

TEST_F(MvcBundle, TheGeneratedDescriptionAgreesWithTheDeclaration) {
    kiv::kit::expectConsistentBundle(kiv::mvc::kBundleName);
}

TEST_F(MvcBundle, HandsOverFiftyCreatorsNoServiceAndANullTerminatedProcedureTable) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    ASSERT_EQ(declared.factoryTable.size(), 51u);
    EXPECT_EQ(declared.factoryTable.back(), nullptr);
    for (std::size_t i = 0; i < 50; ++i) EXPECT_NE(declared.factoryTable[i], nullptr) << i;
    ASSERT_EQ(declared.serviceTable.size(), 1u);
    EXPECT_EQ(declared.serviceTable[0], nullptr);
    ASSERT_FALSE(declared.stubTable.empty());
    EXPECT_EQ(declared.stubTable.back(), nullptr);
}

// The groups built so far, in table order; the interfaces whose operations come with the
// model and the views take their places between them as they are declared.
TEST_F(MvcBundle, ProcedurePositionsAreGroupedByInterfaceInFactoryOrder) {
    const std::vector<Group> expected = {
        {0, 24, "kiv.grid.IRender"},
        {25, 30, "kiv.mvc.IContextManager"},
        {31, 48, "kiv.grid.IDataModel"},
        {49, 50, "kiv.mvc.IUIView"},
        {51, 53, "kiv.mvc.IDBViewSet"},
        {54, 56, "kiv.mvc.IBusinessObjectListManager"},
        {57, 63, "kiv.mvc.IBusinessObjectMeta"},
        {64, 65, "kiv.mvc.ILocalDataProvider"},
        {66, 88, "kiv.grid.IEditor"},
        {89, 91, "kiv.mvc.IStyleManager"},
        {92, 96, "kiv.mvc.IMVCStateMachineControl"},
        {97, 103, "kiv.mvc.IEnumItemInfo"},
        {104, 105, "kiv.grid.ITextEditor"},
        {106, 124, "kiv.mvc.IReferenceInfo"},
        {125, 130, "kiv.mvc.IObjectEditor"},
        {131, 134, "kiv.mvc.IMetaManager"},
    };
    const std::vector<Group> groups = groupsOf(loaded());
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].id, expected[i].id) << "group " << i;
        EXPECT_EQ(groups[i].first, expected[i].first) << expected[i].id;
        EXPECT_EQ(groups[i].last, expected[i].last) << expected[i].id;
    }
}

TEST_F(MvcBundle, AGroupPutsAPropertysGetterBeforeItsSetter) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    const std::vector<std::string> editor = {"getRecord", "getErrorStatus", "setErrorStatus",
                                             "getRequiredStatus", "setRequiredStatus"};
    EXPECT_EQ(namesAt(declared, 66, 5), editor);
    const std::vector<std::string> render = {"getErrorStatus", "setErrorStatus",
                                             "getRequiredStatus", "setRequiredStatus",
                                             "setFormator"};
    EXPECT_EQ(namesAt(declared, 0, 5), render);
    const std::vector<std::string> item = {"getLabel", "setLabel", "getValue", "setValue",
                                           "getIsDefault", "setIsDefault", "init"};
    EXPECT_EQ(namesAt(declared, 97, 7), item);
}

TEST_F(MvcBundle, AnEntryAnswersZeroForAComponentWithoutItsInterface) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    IComponent* render = make("kiv.mvc.BoolRender");
    IComponent* selector = make("kiv.mvc.ObjectList");
    const kiv::KpcCallback getText = declared.stubTable[104];
    EXPECT_EQ(getText(selector, nullptr), RESULT_NONE);
    const kiv::KpcCallback editorKind = declared.stubTable[67];
    int kind = 0;
    void* args[] = {kiv::ProcArgs::countSlot(1), &kind};
    EXPECT_EQ(editorKind(render, args), RESULT_NONE);
    EXPECT_EQ(kind, 0);
}

TEST_F(MvcBundle, AShortArgumentBlockAnswersZero) {
    IComponent* item = make("kiv.mvc.EnumItemInfo");
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(item->kpc("setLabel", none), RESULT_NONE);
    std::wstring label = L"甲";
    EXPECT_EQ(kivtest::call(item, "setLabel", label), RESULT_OK);
    std::wstring read;
    EXPECT_EQ(kivtest::call(item, "getLabel", read), RESULT_OK);
    EXPECT_EQ(read, L"甲");
}

}  // namespace
