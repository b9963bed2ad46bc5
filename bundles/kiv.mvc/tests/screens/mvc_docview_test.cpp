// The document view over a list of orders: the bound attribute of the current object shown
// read-only in the widget it is made in, rich text as such, and shown again as the cursor moves.

#include <gtest/gtest.h>

#include <QTextBrowser>
#include <QWidget>
#include <string>

#include "kiv.mvc/view/docviewimpl.h"
#include "kiv/component/order.h"
#include "kiv/data/recordref.h"
#include "screentesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::DocViewImpl;

class MvcDocView : public mvctest::ScreenTest {
protected:
    // The browser the view made in the widget component's Qt widget.
    static QTextBrowser* browserIn(IComponent* host) {
        auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(host->owner()));
        return widget != nullptr ? widget->findChild<QTextBrowser*>() : nullptr;
    }
};

TEST_F(MvcDocView, ShowsTheCurrentObjectsBoundAttribute) {
    kiv::mvc::BusinessObjectListImpl* list = orders(2);
    kiv::data::RecordRef second;
    ASSERT_EQ(list->getObject(1, second), RESULT_OK);
    second->setValueByName("name", std::wstring(L"<b>第二</b>"));
    auto* view = boundView<DocViewImpl>("kiv.mvc.DocView", list);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(R"T(doc{ string binding="name"; })T")),
              RESULT_OK);
    std::string binding;
    ASSERT_EQ(view->getBinding(binding), RESULT_OK);
    EXPECT_EQ(binding, "name");
    Record property;
    kiv::Order order;
    ASSERT_EQ(view->getProperty("Binding", property, order), RESULT_OK);
    EXPECT_EQ(property.getValueByName("binding").toString(), "name");
    EXPECT_EQ(view->setProperty("Binding", property, order), kiv::RESULT_NO_PROPERTY);

    EXPECT_EQ(view->createWidget(nullptr), RESULT_NONE);
    IComponent* host = make("kiv.gui.Widget");
    ASSERT_EQ(view->setGeometry(5, 6, 300, 200), RESULT_OK);
    ASSERT_EQ(view->createWidget(host), RESULT_OK);
    QTextBrowser* browser = browserIn(host);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isReadOnly());
    EXPECT_EQ(browser->geometry(), QRect(5, 6, 300, 200));
    EXPECT_EQ(browser->toPlainText(), QString("n0"));

    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    EXPECT_EQ(view->selectRow(second.record()), RESULT_OK);
    EXPECT_EQ(browser->toPlainText(), QString::fromStdWString(L"第二")) << "read as rich text";

    ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(R"T(doc{ string binding="qty"; })T")),
              RESULT_OK);
    EXPECT_TRUE(browser->toPlainText().isEmpty()) << "a number is no document";
    ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord("doc{}")), RESULT_OK);
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    bool valid = false;
    EXPECT_EQ(view->validateCurrent(valid), RESULT_OK);
    EXPECT_TRUE(valid);
}

// Without a geometry of its own the browser fills the widget it is made in.
TEST_F(MvcDocView, WithoutAGeometryItFillsItsHost) {
    auto* view = boundView<DocViewImpl>("kiv.mvc.DocView", orders(1));
    ASSERT_NE(view, nullptr);
    IComponent* host = make("kiv.gui.Widget");
    auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(host->owner()));
    ASSERT_NE(widget, nullptr);
    widget->resize(320, 240);
    ASSERT_EQ(view->createWidget(host), RESULT_OK);
    QTextBrowser* browser = browserIn(host);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->geometry(), QRect(0, 0, 320, 240));
}

}  // namespace
