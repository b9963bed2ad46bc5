// The new application dialog as shipped: the kind is chosen from a list of the templates' kinds
// by their Chinese titles, the dialog application first, and the dialog answers the chosen
// kind's id with the name, path and title typed in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "designermanagertesting.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecreation.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

// Runs the new application dialog as a real module and checks it from both sides: tests change its
// Qt widgets directly, then read the outcome through the module's getModuleValue procedure. SetUp
// creates the application component, records the widgets that exist, then creates, activates, runs
// and fills the dialog, in that order. The widget lookups depend on that record to tell the
// dialog's widgets from earlier ones.
class AppSolutionDialogTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        designertest::qtApplication();
        designertest::useBundles();
        designertest::useRunTreeLibrary();
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
        const QWidgetList widgets = QApplication::allWidgets();
        // Taken after the application component exists and before the dialog is created, so
        // widgets() leaves out whatever the application itself brought up. The stored pointers are
        // only compared, never dereferenced.
        before = QSet<QWidget*>(widgets.begin(), widgets.end());
        dialog = kiv::createModule(
            std::wstring(L":lib/atelix/启动工程管理/新建启动工程解决方案.jm"), nullptr);
        ASSERT_NE(dialog, nullptr);
        kiv::callProcedure(dialog, "activeModule");
        kiv::callProcedure(dialog, "runModule");
        // The location goes in as "bundlelocation" and comes back out as "path", which the first
        // test checks.
        Record input("input");
        input.setValueByName("bundlelocation", std::wstring(L"/srv/cpp"));
        ASSERT_EQ(kiv::callProcedure(dialog, "setModuleValue", input), kiv::RESULT_OK);
    }
    void TearDown() override {
        // The pointer is still null when an assertion in SetUp stopped before the dialog was
        // created.
        if (dialog != nullptr) dialog->release();
        // Deletions queued with deleteLater wait for an event loop, and none runs here, so they
        // are carried out by hand before the base class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BundleComponentTest::TearDown();
    }
    template <typename W>
    std::vector<W*> widgets() const {
        std::vector<W*> found;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* typed = before.contains(widget) ? nullptr : qobject_cast<W*>(widget)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    QComboBox* kindBox() const {
        const std::vector<QComboBox*> boxes = widgets<QComboBox>();
        // Null unless exactly one new combo box exists, so a test stops at its assertion instead
        // of driving the wrong box.
        return boxes.size() == 1 ? boxes.front() : nullptr;
    }
    // The answer's text under the name.
    std::wstring answered(const char* name) {
        Record out;
        kiv::callProcedure(dialog, "getModuleValue", out);
        return text(out, name);
    }
    static std::wstring text(const Record& record, const char* name) {
        std::wstring value;
        record.getValueByName(name, value);
        return value;
    }

    QSet<QWidget*> before;
    IComponent* dialog = nullptr;
};

TEST_F(AppSolutionDialogTest, TheKindsAreOfferedByTitleWithTheDialogApplicationChosen) {
    QComboBox* box = kindBox();
    ASSERT_NE(box, nullptr);
    QStringList titles;
    for (int i = 0; i < box->count(); ++i) titles << box->itemText(i);
    EXPECT_EQ(titles,
              (QStringList{
                  QString::fromWCharArray(L"对话框应用"), QString::fromWCharArray(L"托盘应用"),
                  QString::fromWCharArray(L"工作台应用"), QString::fromWCharArray(L"站点导航应用"),
                  QString::fromWCharArray(L"控制台应用")}));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(answered("type"), L"dialogapp");
    EXPECT_EQ(answered("path"), L"/srv/cpp");
    // Shown again, the list is not doubled.
    Record input("input");
    // An empty record triggers a second fill; appending the five kinds again would give a count of
    // 10.
    kiv::callProcedure(dialog, "setModuleValue", input);
    EXPECT_EQ(box->count(), 5);
}

TEST_F(AppSolutionDialogTest, TheChosenKindIsAnsweredByItsId) {
    QComboBox* box = kindBox();
    ASSERT_NE(box, nullptr);
    const struct {
        int index;
        const wchar_t* id;
    } cases[] = {{0, L"dialogapp"},
                 {1, L"trayapp"},
                 {2, L"workbenchapp"},
                 {3, L"sitemapapp"},
                 {4, L"consoleapp"}};
    // The indexes follow the title order checked in the first test: index 1 shows 托盘应用 and must
    // answer trayapp.
    for (const auto& each : cases) {
        box->setCurrentIndex(each.index);
        EXPECT_EQ(answered("type"), each.id) << each.index;
    }
    // The edits are not told apart by name: each empty one gets the same text, and those already
    // filled keep theirs.
    for (QLineEdit* edit : widgets<QLineEdit>()) {
        if (edit->text().isEmpty()) edit->setText(QString::fromWCharArray(L"水站"));
    }
    EXPECT_EQ(answered("name"), L"水站");
    EXPECT_EQ(answered("title"), L"水站");
}

}  // namespace
