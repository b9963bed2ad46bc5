// The view set: its views loaded in order, each after its three managers; views that leave or
// are released meanwhile; the object-node selection relayed to the bound views.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::mvc::IDBViewSet;
using Entries = std::vector<std::string>;

class MvcViewSetLoading : public mvctest::MvcTest {
protected:
    void SetUp() override {
        MvcTest::SetUp();
        set_ = IDBViewSet::cast(make("kiv.mvc.DBViewSet"));
        ASSERT_NE(set_, nullptr);
    }

    IComponent* namedView(const std::string& name) {
        IComponent* view = make("kiv.mvctest.RecordingDBView");
        std::string copy = name;
        EXPECT_EQ(kivtest::call(view, "setName", copy), RESULT_OK);
        EXPECT_EQ(kivtest::call(view, "clearShared"), RESULT_OK);
        return view;
    }

    void plugManagers() {
        ASSERT_TRUE(set_->installDatasetManager(make(kiv::mvc::kBusinessObjectListManagerClass)));
        ASSERT_TRUE(set_->installMetaManager(make(kiv::mvc::kMetaManagerClass)));
        ASSERT_TRUE(set_->installStyleManager(make("kiv.mvc.StyleManager")));
    }

    static Entries shared(IComponent* view) {
        Entries entries;
        EXPECT_EQ(kivtest::call(view, "sharedJournal", entries), RESULT_OK);
        return entries;
    }

    static Entries loadOf(const std::string& name) {
        return {name + " plug MetaManager kiv.mvc.MetaManager",
                name + " plug StyleManager kiv.mvc.StyleManager",
                name + " plug BusinessObjectListManager kiv.mvc.BusinessObjectListManager",
                name + " loadUI kiv.mvc.BusinessObjectListManager"};
    }

    static Entries joined(std::initializer_list<Entries> parts) {
        Entries all;
        for (const Entries& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    IDBViewSet* set_ = nullptr;
};

TEST_F(MvcViewSetLoading, ViewsLoadInOrderEachAfterItsThreeManagers) {
    IComponent* a = namedView("A");
    IComponent* b = namedView("B");
    IComponent* c = namedView("C");
    for (IComponent* view : {a, b, c}) ASSERT_TRUE(set_->installDbviewSet(view));
    EXPECT_FALSE(set_->installDbviewSet(a));
    plugManagers();
    ASSERT_EQ(set_->loadUI(), RESULT_OK);
    EXPECT_EQ(shared(a), joined({loadOf("A"), loadOf("B"), loadOf("C")}));

    ASSERT_EQ(kivtest::call(a, "clearShared"), RESULT_OK);
    ASSERT_TRUE(set_->uninstallDbviewSet(b));
    ASSERT_EQ(set_->loadUI(), RESULT_OK);
    EXPECT_EQ(shared(a), joined({loadOf("A"), loadOf("C")}));
}

TEST_F(MvcViewSetLoading, AViewReleasedByAnEarlierViewsLoadIsSkipped) {
    IComponent* a = namedView("A");
    // Released by A, not by the fixture.
    IComponent* b = kiv::createComponent("kiv.mvctest.RecordingDBView", nullptr);
    ASSERT_NE(b, nullptr);
    std::string name = "B";
    ASSERT_EQ(kivtest::call(b, "setName", name), RESULT_OK);
    IComponent* c = namedView("C");
    for (IComponent* view : {a, b, c}) ASSERT_TRUE(set_->installDbviewSet(view));
    ASSERT_EQ(kivtest::call(a, "releaseOnLoad", b), RESULT_OK);
    plugManagers();
    ASSERT_EQ(set_->loadUI(), RESULT_OK);
    EXPECT_EQ(shared(a), joined({loadOf("A"), loadOf("C")}));
    std::vector<IComponent*> views;
    ASSERT_TRUE(set_->getPlugs("dbviewSet", views));
    EXPECT_EQ(views, (std::vector<IComponent*>{a, c}));
}

TEST_F(MvcViewSetLoading, WithoutManagersEveryViewStillLoads) {
    IComponent* a = namedView("A");
    ASSERT_TRUE(set_->installDbviewSet(a));
    ASSERT_EQ(set_->loadUI(), RESULT_OK);
    EXPECT_EQ(shared(a), (Entries{"A plug MetaManager null", "A plug StyleManager null",
                                  "A plug BusinessObjectListManager null", "A loadUI null"}));
}

TEST_F(MvcViewSetLoading, TheSelectionReachesEveryBoundViewWithItsThreeValues) {
    IComponent* a = namedView("A");
    IComponent* b = namedView("B");
    ASSERT_TRUE(set_->installDbviewSet(a));
    kiv::data::Record object("Order");
    object.setValueByName("____guid", std::string("g7"));
    // Not bound yet: nobody hears it.
    EXPECT_EQ(set_->selectObjectNode("orders", "Order", kiv::data::RecordRef(object)), RESULT_OK);
    EXPECT_TRUE(shared(a).empty());
    ASSERT_EQ(set_->bindViews(), RESULT_OK);
    // Added after binding: not connected.
    ASSERT_TRUE(set_->installDbviewSet(b));
    EXPECT_EQ(set_->selectObjectNode("orders", "Order", kiv::data::RecordRef(object)), RESULT_OK);
    EXPECT_EQ(shared(a), (Entries{"A select orders Order g7"}));
}

}  // namespace
