// The dialog: both ways a content provider vetoes closing, what the dialog sends and in which
// order (a dialog let go by its close action kept until the close returns), its plug glue and
// properties by name, and the dialog utilities.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::heard;
using guitest::Made;
using guitest::qtWidget;
using guitest::Values;
using kiv::Order;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
using Calls = std::vector<std::string>;
namespace gui = kiv::gui;

// Runs `steps` from inside the modal loop that `run` starts; a dialog still open afterwards is
// ended with done(0) so that no test hangs.
void whileModal(const std::function<void()>& steps, const std::function<void()>& run) {
    QTimer::singleShot(0, [steps] {
        steps();
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->done(0);
    });
    run();
}

void pressEscape(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

Calls providerCalls(kiv::IComponent* provider) {
    Calls out;
    call(provider, "calls", {&out});
    return out;
}

class GuiDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(dialog_.get(), nullptr);
        ASSERT_TRUE(guitest::listen(
            dialog_.get(), spy_.get(),
            {gui::kDialogAcceptedSignal, gui::kDialogFinishedSignal, gui::kDialogRejectedSignal}));
        ASSERT_TRUE(kiv::connectSignal(
            dialog_.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key),
            spy_.get(), "onActionExec", false));
    }

    kiv::IComponent* application_ = guitest::application();
    Made spy_{"kiv.guitest.Spy"};
    Made dialog_{"kiv.gui.Dialog"};
    Made provider_{"kiv.guitest.DialogProvider"};
};

// Both conventions: the dialog's provider vetoes through its bool out-argument, the template
// dialog's through a result other than 3.
TEST_F(GuiDialog, ProvidersVetoClosingAndTheActionRunsBeforeEachSignal) {
    enum class Press { Ok, Cancel, Escape, AcceptCall };
    struct Case {
        const char* name;
        bool plain;  // else the template dialog
        Press press;
        bool vetoOnce;
        int result;
        Calls asked;
        const wchar_t* sent;  // "accepted" or "rejected"
    };
    const Case cases[] = {
        {"ok allowed", true, Press::Ok, false, 1, {"accept allowed"}, L"accepted"},
        {"ok refused once",
         true,
         Press::Ok,
         true,
         1,
         {"accept refused", "accept allowed"},
         L"accepted"},
        {"cancel allowed", true, Press::Cancel, false, 0, {"reject allowed"}, L"rejected"},
        {"cancel refused once",
         true,
         Press::Cancel,
         true,
         0,
         {"reject refused", "reject allowed"},
         L"rejected"},
        // Escape rejects through Qt directly, without asking the provider.
        {"escape", true, Press::Escape, false, 0, {}, L"rejected"},
        {"accept call", true, Press::AcceptCall, false, 1, {"accept allowed"}, L"accepted"},
        {"template ok", false, Press::Ok, false, 1, {"accept"}, L"accepted"},
        {"template ok refused once", false, Press::Ok, true, 1, {"accept", "accept"}, L"accepted"},
        {"template cancel", false, Press::Cancel, false, 0, {"reject"}, L"rejected"},
        {"template cancel refused once",
         false,
         Press::Cancel,
         true,
         0,
         {"reject", "reject"},
         L"rejected"},
        {"template escape", false, Press::Escape, false, 0, {}, L"rejected"},
        {"template accept call", false, Press::AcceptCall, false, 1, {"accept"}, L"accepted"},
    };
    Made templateDialog("kiv.gui.TemplateDialog");
    Made templateProvider("kiv.guitest.TemplateProvider");
    ASSERT_TRUE(guitest::listen(
        templateDialog.get(), spy_.get(),
        {gui::kDialogAcceptedSignal, gui::kDialogFinishedSignal, gui::kDialogRejectedSignal}));
    ASSERT_TRUE(kiv::connectSignal(
        templateDialog.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key),
        spy_.get(), "onActionExec", false));
    ASSERT_TRUE(dialog_->installPlugToSlot("dialogFeature", provider_.get()));
    ASSERT_TRUE(templateDialog->installPlugToSlot("dialogFeature", templateProvider.get()));
    auto* frame = qobject_cast<QDialog*>(qtWidget(templateDialog.get()));
    ASSERT_NE(frame, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        kiv::IComponent* dialog = test.plain ? dialog_.get() : templateDialog.get();
        kiv::IComponent* provider = test.plain ? provider_.get() : templateProvider.get();
        const std::wstring classId = test.plain ? L"kiv.gui.Dialog" : L"kiv.gui.TemplateDialog";
        auto allow = [&](bool allowed) {
            if (test.plain) {
                int vetoes = allowed ? 0 : 1;
                call(provider, "setVetoes", {&vetoes});
            } else {
                int answer = allowed ? 3 : 0;
                call(provider, "setAnswers", {&answer, &answer});
            }
        };
        auto press = [&] {
            switch (test.press) {
                case Press::Ok:
                    if (test.plain) {
                        call(provider->getPlug("okAction"), "runAction");
                    } else {
                        frame->findChild<QPushButton*>("okButton")->click();
                    }
                    break;
                case Press::Cancel:
                    if (test.plain) {
                        call(provider->getPlug("cancelAction"), "runAction");
                    } else {
                        frame->findChild<QPushButton*>("cancelButton")->click();
                    }
                    break;
                case Press::Escape:
                    pressEscape(qtWidget(dialog));
                    break;
                case Press::AcceptCall:
                    call(dialog, "accept");
                    break;
            }
        };
        call(spy_.get(), "clear");
        allow(!test.vetoOnce);
        bool stayedOpen = true;
        int result = -1;
        whileModal(
            [&] {
                providerCalls(provider);  // forgets "onShow"
                press();
                if (test.vetoOnce) {
                    stayedOpen = qtWidget(dialog)->isVisible() && heard(spy_.get()).empty();
                    allow(true);
                    press();
                }
            },
            [&] { call(dialog, "exec", {&result}); });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(providerCalls(provider), test.asked);
        EXPECT_EQ(heard(spy_.get()),
                  (Texts{L"exec " + classId, L"dialog.finished " + std::to_wstring(test.result),
                         L"exec " + classId, std::wstring(L"dialog.") + test.sent}));
    }
}

TEST_F(GuiDialog, WithoutProviderAcceptClosesAtOnce) {
    int result = -1;
    whileModal([&] { EXPECT_EQ(call(dialog_.get(), "accept"), 3); },
               [&] { call(dialog_.get(), "exec", {&result}); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(heard(spy_.get(), L"kiv.gui"), (Texts{L"dialog.finished 1", L"dialog.accepted"}));
}

// The action run as the dialog closes makes the component let its dialog go from a nested event
// loop: the dialog is kept, hidden, until its close has returned, and the component still tells
// of the close.
TEST_F(GuiDialog, ADialogLetGoByItsCloseActionGoesOnlyAfterTheClose) {
    QPointer<QDialog> fired = qobject_cast<QDialog*>(guitest::qtWidget(dialog_.get()));
    ASSERT_NE(fired, nullptr);
    auto* link = dynamic_cast<gui::Wrapper*>(fired.data());
    ASSERT_NE(link, nullptr);
    guitest::NestedLoopAction hook(gui::boundAction(*link));
    ASSERT_TRUE(hook.actionValid());
    bool keptInside = false;
    hook.rebuild = [&] { static_cast<gui::WidgetBinder*>(link->binder())->releaseWidget(); };
    hook.inside = [&] { keptInside = !fired.isNull() && fired->isHidden(); };
    fired->show();
    fired->done(1);
    EXPECT_EQ(hook.runs, 1);
    EXPECT_TRUE(keptInside);
    EXPECT_EQ(heard(spy_.get(), L"kiv.gui"), (Texts{L"dialog.finished 1"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fired.isNull());
}

TEST_F(GuiDialog, PluggingIsExactNamedTheProviderGetsTheDialogAndGivesContentAndSize) {
    EXPECT_FALSE(dialog_->installPlugToSlot("DialogFeature", provider_.get()));
    EXPECT_FALSE(dialog_->installPlugToSlot("dialogFeature", nullptr));
    EXPECT_TRUE(dialog_->installPlugToSlot("dialogFeature", provider_.get()));
    EXPECT_EQ(provider_->getPlug("DialogWidget"), dialog_.get());
    EXPECT_EQ(dialog_->getPlug("DialogContent"), nullptr);
    EXPECT_EQ(dialog_->getPlug("designUiComponent"), dialog_.get());
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(dialog_->getPlugs("DIALOGFEATURE", plugged));
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{provider_.get()});
    QWidget* ui = qtWidget(dialog_.get());
    QWidget* content = qtWidget(provider_->getPlug("contentWidget"));
    ASSERT_NE(ui->layout(), nullptr);
    EXPECT_EQ(ui->layout()->count(), 1);
    EXPECT_EQ(ui->layout()->itemAt(0)->widget(), content);
    EXPECT_EQ(ui->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(ui->size(), QSize(320, 200));

    dialog_->uninstallPlugFromSlot("", nullptr);
    plugged.clear();
    EXPECT_TRUE(dialog_->getPlugs("dialogfeature", plugged));
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{nullptr});
    EXPECT_FALSE(dialog_->getPlugs("other", plugged));

    // A provider without OK and Cancel actions still shows its content, without the resize.
    Made plain("kiv.guitest.DialogProvider");
    bool withActions = false;
    call(plain.get(), "setWithActions", {&withActions});
    ui->resize(500, 400);
    EXPECT_TRUE(dialog_->installPlugToSlot("dialogFeature", plain.get()));
    EXPECT_EQ(ui->size(), QSize(500, 400));
    EXPECT_EQ(ui->layout()->count(), 1);
    EXPECT_EQ(ui->layout()->itemAt(0)->widget(), qtWidget(plain->getPlug("contentWidget")));
    // The first content stays with its owner, out of the dialog.
    guitest::spin(5);  // deferred deletions run
    QWidget* first = qtWidget(provider_->getPlug("contentWidget"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->parentWidget(), ui);
}

TEST_F(GuiDialog, PropertiesByNameKeepLabelAndIconIdAndReadTheWindowFlags) {
    kiv::IComponent* dialog = dialog_.get();
    const int flags =
        static_cast<int>(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    EXPECT_EQ(
        dialog->setProperty("windowflags", Values("_windowFlags", flags).record, Order::nil()), 3);
    Record out;
    ASSERT_EQ(dialog->getProperty("WindowFlags", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_windowFlags").toInt32(),
              static_cast<int>(qtWidget(dialog)->windowFlags()));
    EXPECT_EQ(dialog->setProperty("WindowFlags", Record(), Order::nil()), 0);

    EXPECT_EQ(
        dialog->setProperty("Label", Values("_label", std::wstring(L"设置")).record, Order::nil()),
        3);
    EXPECT_EQ(qtWidget(dialog)->windowTitle(), QString::fromUtf8("设置"));
    Record label;
    ASSERT_EQ(dialog->getProperty("Label", label, Order::nil()), 3);  // kept for saving
    EXPECT_EQ(label.getValueByName("_label").toWString(), L"设置");

    EXPECT_EQ(dialog->setProperty("IconId", Values("_iconId", std::string("no/such.png")).record,
                                  Order::nil()),
              0);
    Record icon;
    ASSERT_EQ(dialog->getProperty("IconId", icon, Order::nil()), 3);
    EXPECT_EQ(icon.getValueByName("_iconId").toString(), "no/such.png");

    Record size;
    size.setValueByName("_width", 10);
    size.setValueByName("_height", 10);
    EXPECT_EQ(dialog->setProperty("SizeHint", size, Order::nil()), 0);
    Record hint;
    EXPECT_EQ(dialog->getProperty("SizeHint", hint, Order::nil()), 0);
    EXPECT_EQ(dialog->getProperty("NoSuchName", hint, Order::nil()), 17);
}

TEST_F(GuiDialog, EndToEndByNamesTheProviderRefusesOnceThenOkCloses) {
    Made dialog("kiv.gui.Dialog");
    Made provider("kiv.guitest.DialogProvider");
    ASSERT_TRUE(guitest::listen(
        dialog.get(), spy_.get(),
        {gui::kDialogAcceptedSignal, gui::kDialogFinishedSignal, gui::kDialogRejectedSignal}));
    const int flags = static_cast<int>(Qt::Dialog | Qt::WindowTitleHint);
    ASSERT_EQ(
        dialog->setProperty("WindowFlags", Values("_windowFlags", flags).record, Order::nil()), 3);
    ASSERT_EQ(
        dialog->setProperty("Label", Values("_label", std::wstring(L"登录")).record, Order::nil()),
        3);
    ASSERT_TRUE(dialog->installPlugToSlot("dialogFeature", provider.get()));
    int vetoes = 1;
    call(provider.get(), "setVetoes", {&vetoes});
    int result = -1;
    bool shownWithTitle = false;
    whileModal(
        [&] {
            QWidget* shown = QApplication::activeModalWidget();
            shownWithTitle = shown == qtWidget(dialog.get()) &&
                             shown->windowTitle() == QString::fromUtf8("登录");
            kiv::IComponent* ok = provider->getPlug("okAction");
            call(ok, "runAction");
            call(ok, "runAction");
        },
        [&] { ASSERT_EQ(call(dialog.get(), "exec", {&result}), 3); });
    EXPECT_TRUE(shownWithTitle);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(providerCalls(provider.get()), (Calls{"onShow", "accept refused", "accept allowed"}));
    EXPECT_EQ(heard(spy_.get(), L"kiv.gui"), (Texts{L"dialog.finished 1", L"dialog.accepted"}));
}

}  // namespace

namespace {

TEST(GuiTemplateDialog, ReplacedContentStaysAliveWithItsOwnerAndTheAreaHoldsOneWidget) {
    guitest::application();
    Made dialog("kiv.gui.TemplateDialog");
    Made first("kiv.gui.Widget");
    Made second("kiv.gui.Widget");
    auto* frame = qtWidget(dialog.get());
    QWidget* area = frame->findChild<QWidget*>("contentWidget");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(frame->findChild<QPushButton*>("okButton")->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(frame->findChild<QPushButton*>("cancelButton")->text(), QString::fromUtf8("取消"));

    kiv::IComponent* content = first.get();
    ASSERT_EQ(call(dialog.get(), "setContentWidget", {&content}), 3);
    content = second.get();
    ASSERT_EQ(call(dialog.get(), "setContentWidget", {&content}), 3);
    guitest::spin(5);  // deferred deletions run
    ASSERT_NE(qtWidget(first.get()), nullptr);
    EXPECT_NE(qtWidget(first.get())->parentWidget(), area);
    ASSERT_EQ(area->layout()->count(), 1);
    EXPECT_EQ(area->layout()->itemAt(0)->widget(), qtWidget(second.get()));
    EXPECT_EQ(area->layout()->spacing(), 6);

    // No content given: nothing changes.
    content = nullptr;
    EXPECT_EQ(call(dialog.get(), "setContentWidget", {&content}), 3);
    EXPECT_EQ(area->layout()->itemAt(0)->widget(), qtWidget(second.get()));

    std::wstring label = L"模板";
    EXPECT_EQ(call(dialog.get(), "setLabel", {&label}), 3);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("模板"));
    EXPECT_EQ(frame->windowIconText(), QString::fromUtf8("模板"));
    EXPECT_EQ(dialog->getPlug("TemplateDialogFeature"), nullptr);
}

}  // namespace
