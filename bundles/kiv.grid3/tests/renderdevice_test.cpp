// The render device made by the runtime: items appended in call order through its procedures,
// no properties; as a cell render it paints the items side by side and then starts empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "cachehost.h"
#include "grid3testing.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/view/renderdeviceimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"

namespace {

using Item = GRenderGroupDevice::Item;

// The fixture keeps one object under two pointers: calls go in by name through component, as the
// runtime makes them, while device reads the collected items and flags straight from the
// implementation class. The casts are asserted in SetUp, so a test body can use both without
// checking them again.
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
    // Flattens an item to "kind value text", so that one vector comparison covers order, kind,
    // value and text together. A text "标题" added with value 7 reads "0 7 标题"; an item with an
    // empty text keeps the trailing space, as in "0 0 ".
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
    // States 1, -1 and 0 become their own digits as text. The states 2 and -2 still append an item
    // each, but with an empty text, so a state is never dropped from the order.
    const int states[] = {1, -1, 0, 2, -2};
    for (int state : states) {
        int given = state;
        EXPECT_EQ(kivtest::call(component, "addStateText", given), kiv::RESULT_OK) << state;
    }
    // This call answers RESULT_OK yet adds nothing: two items from addText and addImage plus five
    // states make the seven entries expected below.
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(kivtest::call(component, "renderDeviceOp4", a, b, c), kiv::RESULT_OK);
    EXPECT_EQ(items(), (std::vector<std::string>{"0 7 标题", "1 7 :images/on.png", "0 0 1",
                                                 "0 0 -1", "0 0 0", "0 0 ", "0 0 "}));
    // The number is not part of the strings built by items(), so it needs its own check.
    for (const Item& item : device->items()) EXPECT_EQ(item.number, 0.0f);
}

TEST_F(RenderDeviceTest, HasNoProperties) {
    kiv::data::Record values;
    kiv::Order order;
    for (const char* name : {"Id", "Text", ""}) {
        EXPECT_EQ(component->setProperty(name, values, order), kiv::RESULT_NO_PROPERTY) << name;
        EXPECT_EQ(component->getProperty(name, values, order), kiv::RESULT_NO_PROPERTY) << name;
    }
    std::vector<kiv::IComponent*> plugs;
    // The refusal must also leave the caller's vector untouched, while write and read accept the
    // record although there is nothing to store.
    EXPECT_FALSE(component->getPlugs("DataView", plugs));
    EXPECT_TRUE(plugs.empty());
    EXPECT_EQ(component->write(values), kiv::RESULT_OK);
    EXPECT_EQ(component->read(values), kiv::RESULT_OK);
    // As a cell render without anything to paint with it reports success and keeps its items.
    std::wstring text = L"a";
    int value = 0;
    kivtest::call(component, "addText", text, value);
    kiv::BField field;
    // Host, painter, style and part are all null here. The call must return before it uses up the
    // list, in contrast to a real painting, which empties it.
    EXPECT_TRUE(device->drawField(nullptr, nullptr, QSizeF(10, 10), nullptr, field, nullptr));
    EXPECT_EQ(device->items().size(), 1u);
    EXPECT_EQ(device->flags, G3::IRender::Shared | G3::IRender::ClickEditOnly);
}

// An image, a checked state and a text in a 180 x 60 cell: the image fills the first square,
// the check box the second, the text the rest; the items are then used up.
TEST_F(RenderDeviceTest, PaintsItsItemsSideBySideAndThenStartsEmpty) {
    grid3test::CacheHost host;
    GCellStyle style;
    style.font.setPointSizeF(14);
    kivtest::TempDir folder;
    // The alias must exist before the painting, since ":g3device/red.png" is found in the
    // temporary folder only through it.
    kiv::appendResourceAlias(L"g3device", kiv::toWString(folder.path()));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(folder.file("red.png")), "PNG"));
    std::wstring image = L":g3device/red.png";
    std::wstring text = L"标题";
    int value = 0;
    int checked = 1;
    ASSERT_EQ(kivtest::call(component, "addImage", image, value), kiv::RESULT_OK);
    ASSERT_EQ(kivtest::call(component, "addStateText", checked), kiv::RESULT_OK);
    ASSERT_EQ(kivtest::call(component, "addText", text, value), kiv::RESULT_OK);

    // Each call starts from a fresh white image, so a later painting cannot show leftovers of an
    // earlier one. The success expected inside also holds for the call with no items left.
    auto paint = [&] {
        QImage out(180, 60, QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        kiv::BField field;
        EXPECT_TRUE(device->drawField(&host, &painter, QSizeF(180, 60), &style, field, nullptr));
        return out;
    };
    // What each 60-pixel column holds: red pixels, other ink.
    auto columns = [](const QImage& image) {
        std::vector<std::string> out;
        // The slots are 60 pixels wide because a square takes the cell's height: 180 x 60 gives a
        // square at 0..59, one at 60..119 and the remainder from 120.
        for (int slot = 0; slot < 3; ++slot) {
            bool redSeen = false;
            bool inkSeen = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = slot * 60; x < slot * 60 + 60; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Pure red (255,0,0) counts as red. Ink needs all three channels below 200, so
                    // white and a pale edge pixel such as (255,128,128) count as neither.
                    const bool isRed = c.red() > 200 && c.green() < 80 && c.blue() < 80;
                    redSeen |= isRed;
                    inkSeen |= !isRed && c.red() < 200 && c.green() < 200 && c.blue() < 200;
                }
            }
            // A slot holding both would read "redink", so a plain "red" also proves that no check
            // box or text ran into the image's square.
            out.push_back(std::string(redSeen ? "red" : "") + (inkSeen ? "ink" : ""));
        }
        return out;
    };
    // The order of these three checks matters: the first painting uses up the items, the list is
    // then seen empty, and the second painting leaves the cell white.
    EXPECT_EQ(columns(paint()), (std::vector<std::string>{"red", "ink", "ink"}));
    EXPECT_TRUE(device->items().empty());
    EXPECT_EQ(columns(paint()), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
