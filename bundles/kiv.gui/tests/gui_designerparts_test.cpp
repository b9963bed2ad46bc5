// Pieces of the form designer built with the widgets: the palette item's drag format and
// picture, its minimum sizes, the page grip's hook, the design-helper handle and the blocks of
// deleted nodes.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/design/designpagegrip.h"
#include "kiv.gui/designer/designdrag.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/features.h"
#include "kiv/base/addresschecker.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

namespace gui = kiv::gui;
namespace drag = kiv::gui::designdrag;
using guitest::Made;
using guitest::qtWidget;
using kiv::data::Record;

// Checks small building blocks of the designer one by one: the drag record's encoding and its
// picture, the page grip's outline, the palette item's minimum size, the design-helper feature and
// the memory of deleted nodes. The tests share no state, and those that create widgets set up the
// application first.
TEST(GuiDesignDrag, TheRecordTravelsWithItsFiveValues) {
    EXPECT_STREQ(drag::kMimeType, "kiv.gui.DesignView/x-drag");
    Record data;
    // The sample has a keyword of its own, which must not replace the outer record's: after
    // decoding the outer one is still ui-design and the sample sits under data.
    data.setKeyword("extra");
    data.setValueByName("text", std::wstring(L"按钮"));
    const QByteArray bytes = drag::encode("kiv.gui.Button", "ok", QSize(80, 24), data);
    Record out;
    ASSERT_TRUE(drag::decode(bytes, out));
    EXPECT_EQ(out.keyword(), "ui-design");
    EXPECT_EQ(out.getValueByName("component").toString(), "kiv.gui.Button");
    EXPECT_EQ(out.getValueByName("object_name").toString(), "ok");
    EXPECT_EQ(out.getValueByName("width").toInt32(), 80);
    EXPECT_EQ(out.getValueByName("height").toInt32(), 24);
    Record carried;
    ASSERT_TRUE(out.getValueByName("data", carried));
    EXPECT_EQ(carried.getValueByName("text").toWString(), L"按钮");

    // Empty and malformed bytes are both reported by a false result, so a caller can test any
    // payload without checking it first.
    EXPECT_FALSE(drag::decode(QByteArray(), out));
    EXPECT_FALSE(drag::decode(QByteArray("\x01\x02garbage", 9), out));
}

TEST(GuiDesignDrag, ThePictureBecomesTranslucentWhateverItsFormat) {
    // The formats cover images with and without an alpha channel, stored premultiplied, and in
    // grey only.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888,
                                  QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8}) {
        QImage picture(5, 3, format);
        picture.fill(Qt::white);
        const QImage shown = drag::translucent(picture);
        ASSERT_EQ(shown.format(), QImage::Format_ARGB32) << format;
        ASSERT_EQ(shown.size(), picture.size()) << format;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                EXPECT_EQ(qAlpha(shown.pixel(x, y)), 220) << format;
                // The colour must stay at full strength beside an alpha of 220. In a premultiplied
                // result the stored red of white would be 220, which is why the plain ARGB32
                // format is asserted above.
                EXPECT_EQ(qRed(shown.pixel(x, y)), 255) << format;
            }
        }
    }
    EXPECT_TRUE(drag::translucent(QImage()).isNull());
}

TEST(GuiDesignPageGrip, TheHookWrapsTheBottomRightCorner) {
    const gui::DesignPageGrip grip(nullptr, QSize(400, 300));
    // For a page of 400 x 300 the hook lies outside the page, 5 thick (400 to 405, 300 to 305),
    // and each arm reaches 16 back along its edge (300 - 16 = 284, 400 - 16 = 384). The last point
    // repeats the first to close the outline.
    QPolygon expected;
    expected << QPoint(400, 284) << QPoint(405, 284) << QPoint(405, 305) << QPoint(384, 305)
             << QPoint(384, 300) << QPoint(400, 300) << QPoint(400, 284);
    EXPECT_EQ(grip.corner, expected);
    EXPECT_EQ(grip.font.pointSize(), 10);
}

TEST(GuiUiItemWidget, MinimumSizesFollowTextAndIcon) {
    guitest::application();
    QTemporaryDir dir;
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(dir.filePath("icon.png")));

    Made item("kiv.gui.UiItemWidget");
    // The component exists without a Qt widget until createWidget is called, so a property set
    // before that must be kept for later.
    EXPECT_EQ(qtWidget(item.get()), nullptr);
    Record label;
    label.setValueByName("_label", std::wstring(L"按钮"));
    EXPECT_EQ(item->setProperty("Label", label, kiv::Order::nil()), 0);
    kiv::IComponent* parent = nullptr;
    ASSERT_EQ(guitest::call(item.get(), "createWidget", {&parent}), 3);
    ASSERT_NE(qtWidget(item.get()), nullptr);
    // The label alone leaves the minimum at 6 x 6.
    EXPECT_EQ(qtWidget(item.get())->minimumSize(), QSize(6, 6));

    Record iconId;
    iconId.setValueByName("_iconId", dir.filePath("icon.png").toStdString());
    // The same setter returned 0 before the widget existed and returns 3 now.
    EXPECT_EQ(item->setProperty("IconId", iconId, kiv::Order::nil()), 3);
    EXPECT_GE(qtWidget(item.get())->minimumSize().width(), 24);
    // The height is the icon's 16 plus 8; the width is only checked from below.
    EXPECT_EQ(qtWidget(item.get())->minimumSize().height(), 24);

    Record data;
    std::string componentClass = "kiv.gui.Button";
    std::string objectName = "ok";
    int width = 80;
    int height = 24;
    // Arguments go by address, in the order class, name, width, height and data, the same five
    // values the drag record carries.
    EXPECT_EQ(guitest::call(item.get(), "setItem",
                            {&componentClass, &objectName, &width, &height, &data}),
              3);
}

TEST(GuiDesignHelper, EveryWidgetClassOffersTheFeatureAndOtherClassesDoNot) {
    guitest::application();
    Made widget("kiv.gui.Widget");
    EXPECT_TRUE(gui::feature::DesignHelper(widget.get()).isValid());
    Made define("kiv.gui.UiDefine");
    EXPECT_FALSE(gui::feature::DesignHelper(define.get()).isValid());
}

// Under the address checker each goes back to the heap at once, so that a use of a deleted node
// is reported.
TEST(GuiDesignNode, ADeletedNodesBlockIsOutOfReachUnderTheAddressChecker) {
#ifdef KIV_ADDRESS_CHECKER
    using kiv::gui::ui::Node;
    // The operators are called directly, so no Node is constructed or destroyed and only the
    // handling of the raw block is tested.
    void* block = Node::operator new(sizeof(Node));
    Node::operator delete(block, sizeof(Node));
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    void* next = Node::operator new(sizeof(Node));
    // The address checker holds freed blocks back for a while, so a new request gets another
    // address. A free list inside Node would hand the same block out again.
    EXPECT_NE(next, block);
    Node::operator delete(next, sizeof(Node));
#else
    GTEST_SKIP() << "only under the address checker";
#endif
}

}  // namespace
