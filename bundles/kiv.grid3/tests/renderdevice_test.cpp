// The render device made by the runtime: items appended in call order through its procedures,
// no properties, nothing painted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/view/renderdeviceimpl.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kivtest/kpccall.h"

namespace {

using Item = GRenderGroupDevice::Item;

class RenderDeviceTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        component = make("kiv.grid3.RenderDevice");
        ASSERT_NE(component, nullptr);
        ASSERT_NE(kiv::grid3::IRenderDevice::cast(component), nullptr);
        device = dynamic_cast<kiv::grid3::RenderDeviceImpl*>(component);
        ASSERT_NE(device, nullptr);
    }
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        for (const Item& item : device->items()) {
            out.push_back(std::to_string(item.kind) + " " + std::to_string(item.value) + " " +
                          QString::fromStdWString(item.text).toStdString());
        }
        return out;
    }

    kiv::IComponent* component = nullptr;
    kiv::grid3::RenderDeviceImpl* device = nullptr;
};

TEST_F(RenderDeviceTest, ProceduresAppendItemsInCallOrder) {
    std::wstring text = L"标题";
    std::wstring image = L":images/on.png";
    int value = 7;
    EXPECT_EQ(kivtest::call(component, "addText", text, value), kiv::RESULT_OK);
    EXPECT_EQ(kivtest::call(component, "addImage", image, value), kiv::RESULT_OK);
    const int states[] = {1, -1, 0, 2, -2};
    for (int state : states) {
        int given = state;
        EXPECT_EQ(kivtest::call(component, "addStateText", given), kiv::RESULT_OK) << state;
    }
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(kivtest::call(component, "renderDeviceOp4", a, b, c), kiv::RESULT_OK);
    EXPECT_EQ(items(), (std::vector<std::string>{"0 7 标题", "1 7 :images/on.png", "0 0 1",
                                                 "0 0 -1", "0 0 0", "0 0 ", "0 0 "}));
    for (const Item& item : device->items()) EXPECT_EQ(item.number, 0.0f);
}

TEST_F(RenderDeviceTest, HasNoPropertiesAndPaintsNothing) {
    kiv::data::Record values;
    kiv::Order order;
    for (const char* name : {"Id", "Text", ""}) {
        EXPECT_EQ(component->setProperty(name, values, order), kiv::RESULT_NO_PROPERTY) << name;
        EXPECT_EQ(component->getProperty(name, values, order), kiv::RESULT_NO_PROPERTY) << name;
    }
    std::vector<kiv::IComponent*> plugs;
    EXPECT_FALSE(component->getPlugs("DataView", plugs));
    EXPECT_TRUE(plugs.empty());
    EXPECT_EQ(component->write(values), kiv::RESULT_OK);
    EXPECT_EQ(component->read(values), kiv::RESULT_OK);
    // As a cell render it reports success and draws nothing.
    kiv::BField field;
    EXPECT_TRUE(device->drawField(nullptr, nullptr, QSizeF(10, 10), nullptr, field, nullptr));
    EXPECT_EQ(device->flags, G3::IRender::Shared | G3::IRender::ClickEditOnly);
}

}  // namespace
