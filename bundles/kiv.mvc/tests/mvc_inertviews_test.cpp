// The chart and document views as data models: they take plugs and every definition and build
// no view model or grid (what they show is in tests/screens/).

#include <gtest/gtest.h>

#include <string>

#include "kiv.mvc/iviews.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

class MvcInertViews : public mvctest::MvcTest {};

TEST_F(MvcInertViews, TheyAcceptEveryDefinitionAndBuildNothing) {
    for (const char* id : {"kiv.mvc.ChartView", "kiv.mvc.DocView"}) {
        IComponent* component = make(id);
        auto* view = kiv::mvc::IDBGridView::cast(component);
        ASSERT_NE(view, nullptr) << id;
        EXPECT_TRUE(component->installPlugToSlot("MetaManager", make(kiv::mvc::kMetaManagerClass)));
        EXPECT_EQ(view->setUIDefine(*mvctest::parsedRecord("form{}")), RESULT_OK) << id;
        EXPECT_EQ(view->setDataset("orders"), RESULT_OK);
        std::string dataset = "kept";
        EXPECT_EQ(view->getDataset(dataset), RESULT_OK);
        EXPECT_EQ(dataset, "kept") << id;
        EXPECT_EQ(view->designUiComponent(), nullptr) << id;
        EXPECT_EQ(view->viewModel(), nullptr) << id;
        EXPECT_EQ(view->setGeometry(1, 2, 3, 4), RESULT_OK) << id;
        EXPECT_EQ(view->loadViewDefine(nullptr), RESULT_OK) << id;
        EXPECT_EQ(view->isModelReady(), RESULT_OK) << id;
        bool rowBased = true;
        Record row;
        EXPECT_EQ(view->isRowEnabled(nullptr, row, rowBased), RESULT_OK);
        EXPECT_FALSE(rowBased);
    }
    bool valid = false;
    EXPECT_EQ(kiv::mvc::IDBGridView::cast(make("kiv.mvc.DocView"))->validateCurrent(valid),
              RESULT_OK);
    EXPECT_TRUE(valid);
    valid = false;
    EXPECT_EQ(kiv::mvc::IDBGridView::cast(make("kiv.mvc.ChartView"))->validateCurrent(valid),
              RESULT_OK);
    EXPECT_FALSE(valid);
}

}  // namespace
