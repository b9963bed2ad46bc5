// The application component: its properties by name, its UI definition plug, and the main
// module's load answering 0 when there is none to make.

#include <gtest/gtest.h>

#include <string>

#include "bworkbench_testsupport.h"
#include "kiv.bworkbench/iapplication.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

class ApplicationTest : public bworkbenchtesting::GuiBundleTest {
protected:
    void SetUp() override {
        GuiBundleTest::SetUp();
        component = make("kiv.bworkbench.Application");
        application = kiv::bworkbench::IApplication::cast(component);
        ASSERT_NE(application, nullptr);
    }

    IComponent* component = nullptr;
    kiv::bworkbench::IApplication* application = nullptr;
};

TEST_F(ApplicationTest, PropertiesByNameKeepTheirTexts) {
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& c :
         {Case{"MainModule", "_mainModule"}, Case{"backgroundimage", "_backgroundImage"},
          Case{"LoginModule", "_loginModule"}}) {
        Record values;
        values.setValueByName(c.key, std::wstring(L"res://") + std::wstring(c.key, c.key + 3));
        ASSERT_EQ(component->setProperty(c.name, values, kiv::Order::nil()), kiv::RESULT_OK)
            << c.name;
        Record out;
        ASSERT_EQ(component->getProperty(c.name, out, kiv::Order::nil()), kiv::RESULT_OK);
        std::wstring text;
        out.getValueByName(c.key, text);
        EXPECT_EQ(text, std::wstring(L"res://") + std::wstring(c.key, c.key + 3)) << c.name;
    }
    Record values;
    EXPECT_EQ(component->setProperty("Other", values, kiv::Order::nil()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(ApplicationTest, TheUiDefinitionIsThePlugOfItsExactName) {
    ASSERT_NE(application->getUiDefine(), nullptr);
    EXPECT_NE(kiv::gui::IUiDefine::cast(application->getUiDefine()), nullptr);
    EXPECT_EQ(component->getPlug("uidefine"), application->getUiDefine());
    EXPECT_EQ(component->getPlug("UiDefine"), nullptr);
}

TEST_F(ApplicationTest, LoadingAnswersZeroWithoutAModuleToMake) {
    EXPECT_EQ(application->loadMainModule(nullptr), kiv::RESULT_NONE) << "no main module set";
    ASSERT_EQ(application->setMainModule(L"kiv.bworkbenchtest.NoSuchModule"), kiv::RESULT_OK);
    EXPECT_EQ(application->loadMainModule(nullptr), kiv::RESULT_NONE)
        << "a main module that cannot be made";
}

TEST_F(ApplicationTest, ARefreshWithoutAUiDefiningModuleChangesNothing) {
    auto* main = kiv::gui::IUiDefine::cast(application->getUiDefine());
    ASSERT_NE(main, nullptr);
    std::vector<kiv::Action*> before;
    main->getActions(before);
    EXPECT_EQ(application->refreshUiDefine(), kiv::RESULT_OK);
    std::vector<kiv::Action*> after;
    main->getActions(after);
    EXPECT_EQ(after, before);
}

}  // namespace
