// The object filter: only what the user types reaches the selector as its filter value, once
// per change; a value given to the filter filters nothing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "celltesting.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.mvc/icells.h"
#include "kiv/data/variant.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Variant;
using kiv::mvc::IObjectFilter;

// Sets up a filter wired to a journaling selector module, and reaches through to the Qt line edit
// so that tests can change its text and send it events directly.
class MvcFilter : public mvctest::CellTest {
protected:
    void SetUp() override {
        CellTest::SetUp();
        filter = IObjectFilter::cast(make("kiv.mvc.ObjectFilter"));
        ASSERT_NE(filter, nullptr);
        module = make("kiv.mvctest.SelectorModule");
        // The selector goes in before the widget is created and connected, so it is in place for
        // the first text change.
        ASSERT_TRUE(filter->installObjectSelector(module));
        ASSERT_EQ(filter->create(nullptr, 1, "customer", nullptr, parentWidget()), RESULT_OK);
        ASSERT_EQ(filter->connectWidget(), RESULT_OK);
        edit = kiv::gui::nativeObject<QLineEdit>(filter->widget(), "kiv.gui.IWidget");
        ASSERT_NE(edit, nullptr);
    }

    // Plain pointers that the fixture never releases itself; they are set anew for each test.
    IObjectFilter* filter = nullptr;
    kiv::IComponent* module = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(MvcFilter, TypingFiltersOnceAChangeAndAGivenValueNever) {
    // The widget is already connected, so the empty journal shows that setValue changes the shown
    // text without passing it on as a filter.
    ASSERT_EQ(filter->setValue("value", Variant(L"张三")), RESULT_OK);
    EXPECT_TRUE(journalOf(module).empty()) << "a value given filters nothing";
    std::wstring shown;
    ASSERT_EQ(filter->getText(shown), RESULT_OK);
    EXPECT_EQ(shown, L"张三");
    edit->setText(QStringLiteral("李"));
    EXPECT_EQ(journalOf(module), std::vector<std::string>{"setFilterValue 李"});
    // The text is already "李", so the line edit has no change to signal. A filter that waited for
    // one to ignore would lose "李四", the next real change.
    ASSERT_EQ(filter->setValue("value", Variant(L"李")), RESULT_OK);
    edit->setText(QStringLiteral("李四"));
    EXPECT_EQ(journalOf(module),
              (std::vector<std::string>{"setFilterValue 李", "setFilterValue 李四"}))
        << "the same text given again swallows no later change";
}

TEST_F(MvcFilter, AValueThatIsNoTextClearsTheLineEdit) {
    edit->setText(QStringLiteral("x"));
    // The value is refused, yet the old text is cleared, so the edit never shows a text that
    // belongs to an earlier value.
    EXPECT_EQ(filter->setValue("value", Variant(3)), RESULT_NONE);
    EXPECT_TRUE(edit->text().isEmpty());
    // The kind of the variant passed in selects the kind wanted back. Its 7 is only a start value,
    // which the text "42" replaces once a validator is set.
    Variant asked(7);
    EXPECT_EQ(filter->getValue("value", asked), RESULT_NONE) << "an int32 needs a validator";
    kiv::IComponent* validator = make("kiv.mvc.IntegerValidator");
    ASSERT_EQ(filter->setValidator(validator), RESULT_OK);
    edit->setText(QStringLiteral("42"));
    ASSERT_EQ(filter->getValue("value", asked), RESULT_OK);
    EXPECT_EQ(asked.type(), kiv::type::TYPE_INT32);
    EXPECT_EQ(asked.const_value().i32, 42);
}

// Escape, Return and a focus lost to another widget end the edit; a focus taken by another
// window does not.
TEST_F(MvcFilter, TheLineEditsKeysAndFocusReportToTheEventHandler) {
    kiv::IComponent* host = make("kiv.mvctest.EditorHost");
    ASSERT_EQ(filter->setEventHandler(host), RESULT_OK);
    // The letter is there to show that an ordinary key reports nothing: three keys leave two
    // entries. sendEvent delivers at once, so no event loop has to run.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_A)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
    }
    // This reason means that another window became active; ending the edit on it would close the
    // filter whenever the user switches windows.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &away);
    QFocusEvent tabbed(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &tabbed);
    EXPECT_EQ(journalOf(host), (std::vector<std::string>{"cancelEdit kiv.mvc.ObjectFilter",
                                                         "nextEdit kiv.mvc.ObjectFilter",
                                                         "endEdit kiv.mvc.ObjectFilter"}));
}

// The line edit's handlers by name reach the same reports; a change by name filters like
// one the user typed, focus only logs.
TEST_F(MvcFilter, TheHandlersAreCalledByName) {
    kiv::IComponent* host = make("kiv.mvctest.EditorHost");
    ASSERT_EQ(filter->setEventHandler(host), RESULT_OK);
    kiv::IComponent* self = filter;
    // Four handlers are called but three reports follow, since onHasFocus answers RESULT_OK
    // without telling the host.
    for (const char* handler : {"onCancelEdit", "onNextEdit", "onEndEdit", "onHasFocus"}) {
        EXPECT_EQ(kivtest::call(self, handler), RESULT_OK) << handler;
    }
    EXPECT_EQ(journalOf(host), (std::vector<std::string>{"cancelEdit kiv.mvc.ObjectFilter",
                                                         "nextEdit kiv.mvc.ObjectFilter",
                                                         "endEdit kiv.mvc.ObjectFilter"}));
    // With its signals blocked the line edit changes its text unheard, so the filter value seen
    // afterwards can come only from the call by name, which reads the current text.
    edit->blockSignals(true);
    edit->setText(QStringLiteral("王"));
    edit->blockSignals(false);
    EXPECT_TRUE(journalOf(module).empty());
    EXPECT_EQ(kivtest::call(self, "onDataChanged"), RESULT_OK);
    EXPECT_EQ(journalOf(module), std::vector<std::string>{"setFilterValue 王"});
}

}  // namespace
