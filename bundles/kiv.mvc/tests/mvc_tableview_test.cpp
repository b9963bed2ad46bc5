// The table view's view model made at construction (with the view grid's doubles), and its
// hooks that hand a plugged style manager's table to the view model and take it off again
// only when the view model still holds that table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kiv.grid/iviewmodel.h"
#include "kiv/component/eventslotweakhandle.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using Journal = std::vector<std::string>;

IComponent* styleTableOf(kiv::grid::IViewModel* model) {
    std::vector<IComponent*> plugged;
    model->getPlugs("StyleTable", plugged);
    return plugged.empty() ? nullptr : plugged.front();
}

class MvcTableView : public mvctest::MvcTest {
protected:
    void SetUp() override {
        MvcTest::SetUp();
        view_ = make("kiv.mvc.TableView");
        model_ = view_->getPlug("viewModel");
        ASSERT_NE(model_, nullptr);
    }
    long countOf(const std::string& entry) {
        const Journal journal = journalOf(model_);
        return std::count(journal.begin(), journal.end(), entry);
    }

    IComponent* view_ = nullptr;
    IComponent* model_ = nullptr;
};

TEST_F(MvcTableView, MakesItsViewModelWithItselfAsDataModel) {
    EXPECT_EQ(journalOf(model_), Journal{"setDataModel kiv.mvc.TableView"});
    EXPECT_EQ(view_->getPlug("ViewModel"), nullptr);
}

TEST_F(MvcTableView, AStyleManagersTableGoesToTheViewModelAndBack) {
    IComponent* styles = make("kiv.mvc.StyleManager");
    ASSERT_TRUE(view_->installPlugToSlot("StyleManager", styles));
    EXPECT_EQ(countOf("setStyleTable kiv.grid.StyleTable"), 1);
    auto* model = kiv::grid::IViewModel::cast(model_);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(styleTableOf(model), styles->getPlug("StyleTable"));
    view_->uninstallPlugFromSlot("StyleManager", nullptr);
    EXPECT_EQ(countOf("clearStyleTable"), 1);
    EXPECT_EQ(styleTableOf(model), nullptr);
}

// Taking a manager off leaves a table set on the view model meanwhile alone.
TEST_F(MvcTableView, RemovingAStyleManagerLeavesAnotherTableAlone) {
    IComponent* first = make("kiv.mvc.StyleManager");
    IComponent* second = make("kiv.mvc.StyleManager");
    ASSERT_TRUE(view_->installPlugToSlot("StyleManager", first));
    auto* model = kiv::grid::IViewModel::cast(model_);
    ASSERT_NE(model, nullptr);
    model->setStyleTable(second->getPlug("StyleTable"));
    view_->uninstallPlugFromSlot("StyleManager", first);
    EXPECT_EQ(countOf("clearStyleTable"), 0);
    EXPECT_EQ(styleTableOf(model), second->getPlug("StyleTable"));
}

// The view's own view model goes with it; the plugged manager stays whole.
TEST_F(MvcTableView, AViewDestroyedWithAStyleManagerReleasesOnlyItsViewModel) {
    IComponent* styles = make("kiv.mvc.StyleManager");
    ASSERT_TRUE(view_->installPlugToSlot("StyleManager", styles));
    kiv::ComponentWeakHandle model(model_);
    release(view_);
    EXPECT_EQ(model.get(), nullptr);
    EXPECT_NE(styles->getPlug("StyleTable"), nullptr);
    IComponent* tree = make("kiv.mvc.TreeView");
    EXPECT_NE(tree->getPlug("viewModel"), nullptr);
}

}  // namespace
