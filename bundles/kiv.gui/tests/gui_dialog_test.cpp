// The dialog: both ways a content provider vetoes closing, what the dialog sends and in which
// order, its plug glue and properties by name, and the dialog utilities.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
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

TEST_F(GuiDialog, TheProviderVetoesThroughItsOutArgumentAndTheActionRunsBeforeEachSignal) {
    enum class Press { Ok, Cancel, Escape, AcceptCall };
    struct Case {
        const char* name;
        Press press;
        int vetoes;
        int result;
        Calls asked;
        Texts sent;
    };
    const Texts accepted = {L"exec kiv.gui.Dialog", L"dialog.finished 1", L"exec kiv.gui.Dialog",
                            L"dialog.accepted"};
    const Texts rejected = {L"exec kiv.gui.Dialog", L"dialog.finished 0", L"exec kiv.gui.Dialog",
                            L"dialog.rejected"};
    const Case cases[] = {
        {"ok allowed", Press::Ok, 0, 1, {"accept allowed"}, accepted},
        {"ok refused once", Press::Ok, 1, 1, {"accept refused", "accept allowed"}, accepted},
        {"cancel allowed", Press::Cancel, 0, 0, {"reject allowed"}, rejected},
        {"cancel refused once",
         Press::Cancel,
         1,
         0,
         {"reject refused", "reject allowed"},
         rejected},
        // Escape rejects through Qt directly, without asking the provider.
        {"escape", Press::Escape, 0, 0, {}, rejected},
        {"accept call", Press::AcceptCall, 0, 1, {"accept allowed"}, accepted},
    };
    ASSERT_TRUE(dialog_->installPlugToSlot("dialogFeature", provider_.get()));
    kiv::IComponent* ok = provider_->getPlug("okAction");
    kiv::IComponent* cancel = provider_->getPlug("cancelAction");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        call(spy_.get(), "clear");
        providerCalls(provider_.get());
        int vetoes = test.vetoes;
        call(provider_.get(), "setVetoes", {&vetoes});
        bool stayedOpen = test.vetoes == 0;
        int result = -1;
        whileModal(
            [&] {
                providerCalls(provider_.get());  // forgets "onShow"
                for (int press = 0; press <= test.vetoes; ++press) {
                    if (press == 1) stayedOpen = qtWidget(dialog_.get())->isVisible();
                    switch (test.press) {
                        case Press::Ok:
                            call(ok, "runAction");
                            break;
                        case Press::Cancel:
                            call(cancel, "runAction");
                            break;
                        case Press::Escape:
                            pressEscape(qtWidget(dialog_.get()));
                            break;
                        case Press::AcceptCall:
                            call(dialog_.get(), "accept");
                            break;
                    }
                }
            },
            [&] { call(dialog_.get(), "exec", {&result}); });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(providerCalls(provider_.get()), test.asked);
        EXPECT_EQ(heard(spy_.get()), test.sent);
    }
}

TEST_F(GuiDialog, WithoutProviderAcceptClosesAtOnce) {
    int result = -1;
    whileModal([&] { EXPECT_EQ(call(dialog_.get(), "accept"), 3); },
               [&] { call(dialog_.get(), "exec", {&result}); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(heard(spy_.get(), L"kiv.gui"), (Texts{L"dialog.finished 1", L"dialog.accepted"}));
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
    // The first content stays with its owner.
    EXPECT_NE(qtWidget(provider_->getPlug("contentWidget")), nullptr);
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
