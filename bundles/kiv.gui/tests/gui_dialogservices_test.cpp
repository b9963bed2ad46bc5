// The static dialog services through the loaded bundle, the dialog utility and the module
// dialog utility: what the user's answer becomes, lists emptied before they are filled, a
// module sized to the screen, and what a name that makes nothing answers.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kivtest/filechoice.h"
#include "kivtest/tempdir.h"

namespace {

using guitest::call;
using guitest::Made;

// The modal dialog open now, once the nested loop runs.
template <class Dialog>
void whenOpen(const std::function<void(Dialog&)>& steps) {
    QTimer::singleShot(0, [steps] {
        auto* open = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (open != nullptr) steps(*open);
        if (auto* still = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            still->done(0);
        }
    });
}

kiv::RESULT callService(const char* name, std::vector<void*> arguments) {
    arguments.insert(arguments.begin(),
                     reinterpret_cast<void*>(static_cast<intptr_t>(arguments.size())));
    return kiv_bundle_call_service(kiv_bundle_get("kiv.gui"), name, arguments.data());
}

// Stands in for the module lookup: "m:<class id>" makes a component of that class of the test
// bundle, for as long as the lookup lives.
class ModuleLookup {
public:
    explicit ModuleLookup(const std::string& classId) : id_("m:" + classId) {
        kiv::MetaObject* real = kiv::ComponentFactory::instance().findMetaObject(classId);
        if (real == nullptr) return;
        target() = real;
        auto* alias = new kiv::MetaObject(real->bundle(), id_, real->interfaceClass(),
                                          &ModuleLookup::create, false);
        if (!kiv::ComponentFactory::instance().registerClass(alias)) alias->decRef();
    }
    ~ModuleLookup() {
        kiv::ComponentFactory::instance().unregisterClass(id_);
        target() = nullptr;
    }
    ModuleLookup(const ModuleLookup&) = delete;
    ModuleLookup& operator=(const ModuleLookup&) = delete;

private:
    static kiv::MetaObject*& target() {
        static kiv::MetaObject* meta = nullptr;
        return meta;
    }
    static kiv::IComponent* create(kiv::MetaObject*, kiv::IComponent* parent) {
        return target() != nullptr ? target()->create(parent) : nullptr;
    }

    std::string id_;
};

class GuiDialogServices : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    kiv::IComponent* noParent_ = nullptr;
    std::wstring title_ = L"标题";
    std::wstring text_ = L"内容";
};

TEST_F(GuiDialogServices, QuestionAnswersTheButtonPressed) {
    for (QMessageBox::StandardButton pressed : {QMessageBox::Yes, QMessageBox::No}) {
        int buttons = QMessageBox::Yes | QMessageBox::No;
        int answer = -1;
        whenOpen<QMessageBox>([pressed](QMessageBox& box) { box.button(pressed)->click(); });
        ASSERT_EQ(callService("kiv.gui.service.Dialog.question",
                              {&noParent_, &title_, &text_, &buttons, &answer}),
                  3);
        EXPECT_EQ(answer, pressed);
    }
}

TEST_F(GuiDialogServices, OpenFilesEmptiesTheListFirstAndGivesOnlyTheFilesChosenNow) {
    kivtest::TempDir folder;
    std::ofstream(folder.file("chosen.txt")) << "x";
    std::wstring where = folder.wfile("");
    std::wstring filter = L"*.txt";
    std::wstring selected;
    int options = QFileDialog::DontUseNativeDialog;
    std::vector<std::wstring> files = {L"earlier-a", L"earlier-b"};
    whenOpen<QFileDialog>([](QFileDialog& dialog) {
        kivtest::chooseFile(dialog, "chosen.txt");
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
    ASSERT_EQ(callService("kiv.gui.service.Dialog.openFiles",
                          {&noParent_, &title_, &where, &filter, &selected, &options, &files}),
              3);
    EXPECT_EQ(files, std::vector<std::wstring>{folder.wfile("chosen.txt")});

    whenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    ASSERT_EQ(callService("kiv.gui.service.Dialog.openFiles",
                          {&noParent_, &title_, &where, &filter, &selected, &options, &files}),
              3);
    EXPECT_TRUE(files.empty());
}

TEST_F(GuiDialogServices, AModuleLargerThanTheScreenIsShownAtScreenSizeAtTheOrigin) {
    std::wstring location = L"kiv.guitest.DialogModule";
    int result = -1;
    QRect shown;
    whenOpen<QDialog>([&shown](QDialog& dialog) {
        shown = QRect(dialog.frameGeometry().topLeft(), dialog.size());
    });
    Made counter("kiv.guitest.DialogModule");
    int before = 0;
    call(counter.get(), "liveCount", {&before});
    ASSERT_EQ(callService("kiv.gui.service.Dialog.module", {&location, &result}), 3);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(shown, screen);
    EXPECT_EQ(result, 0);
    // The module made for the dialog is released although the dialog was not accepted.
    int after = -1;
    call(counter.get(), "liveCount", {&after});
    EXPECT_EQ(after, before);
}

// A module whose scene is a UI view, through the utility and the service: the view is shown in
// a modal dialog, an accepted dialog hands the module's value back, and the module goes either
// way.
TEST_F(GuiDialogServices, AModuleViewAcceptedOrRejectedEndsTheRunAndReleasesTheModule) {
    Made util("kiv.gui.ModuleDialogUtil");
    ModuleLookup lookup("kiv.guitest.ViewModule");
    Made counter("kiv.guitest.ViewModule");
    int before = 0;
    call(counter.get(), "liveCount", {&before});
    struct Case {
        int closedWith;
        kiv::RESULT result;
    };
    for (const Case& test : {Case{1, kiv::RESULT_OK}, Case{0, kiv::RESULT_NONE}}) {
        SCOPED_TRACE(test.closedWith);
        std::wstring path = L"kiv.guitest.ViewModule";  // "m:" is put in front
        kiv::data::Record input;
        input.setValueByName("question", 7);
        kiv::data::Record output;
        int code = 2;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget() != nullptr;
            int result = test.closedWith;
            call(counter.get(), "closeLatestView", {&result});
            if (auto* still = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                still->done(-1);
            }
        });
        EXPECT_EQ(call(util.get(), "execModuleDialog", {&path, &input, &code, &output}),
                  test.result);
        EXPECT_TRUE(shown);
        EXPECT_EQ(code, test.closedWith);
        if (test.closedWith == 1) {
            EXPECT_EQ(output.getValueByName("question").toInt32(), 7);
            EXPECT_EQ(output.getValueByName("answer").toInt32(), 42);
        } else {
            EXPECT_FALSE(output.getValueByName("answer").isValid());
        }
        int after = -1;
        call(counter.get(), "liveCount", {&after});
        EXPECT_EQ(after, before);
    }

    // The service shows the view inside its own dialog; its result is that dialog's.
    for (const int pressed : {QDialog::Accepted, QDialog::Rejected}) {
        SCOPED_TRACE(pressed);
        std::wstring location = L"m:kiv.guitest.ViewModule";
        int result = -1;
        bool viewInside = false;
        whenOpen<QDialog>([&viewInside, pressed](QDialog& dialog) {
            for (QWidget* child : dialog.findChildren<QWidget*>()) {
                viewInside = viewInside || child->inherits("kiv::gui::UiDesign");
            }
            dialog.done(pressed);
        });
        ASSERT_EQ(callService("kiv.gui.service.Dialog.module", {&location, &result}), 3);
        EXPECT_EQ(result, pressed);
        EXPECT_TRUE(viewInside);
        int after = -1;
        call(counter.get(), "liveCount", {&after});
        EXPECT_EQ(after, before);
    }
}

TEST_F(GuiDialogServices, ANameThatMakesNothingShowsNothingAndAnswersZero) {
    bool shown = false;
    QTimer::singleShot(0, [&shown] { shown = QApplication::activeModalWidget() != nullptr; });
    for (const wchar_t* name : {L"kiv.guitest.NoSuchModule", L"kiv.guitest.Spy"}) {
        std::wstring location = name;
        int result = -1;
        EXPECT_EQ(callService("kiv.gui.service.Dialog.module", {&location, &result}), 0);
    }
    guitest::spin(10);
    EXPECT_FALSE(shown);
}

TEST_F(GuiDialogServices, GetColorKeepsAlphaAndCancelLeavesTheValues) {
    Made util("kiv.gui.DialogUtil");
    int red = 10, green = 20, blue = 30, alpha = 40;
    whenOpen<QColorDialog>([](QColorDialog& dialog) { dialog.accept(); });
    ASSERT_EQ(call(util.get(), "getColor", {&red, &green, &blue, &alpha}), 3);
    EXPECT_EQ((std::vector<int>{red, green, blue, alpha}), (std::vector<int>{10, 20, 30, 40}));

    whenOpen<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(1, 2, 3, 4));
        dialog.reject();
    });
    EXPECT_EQ(call(util.get(), "getColor", {&red, &green, &blue, &alpha}), 0);
    EXPECT_EQ((std::vector<int>{red, green, blue, alpha}), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(GuiDialogServices, QuestionOfTheUtilityIsYesOnlyForOk) {
    Made util("kiv.gui.DialogUtil");
    for (QMessageBox::StandardButton pressed : {QMessageBox::Ok, QMessageBox::Cancel}) {
        bool yes = pressed != QMessageBox::Ok;
        whenOpen<QMessageBox>([pressed](QMessageBox& box) { box.button(pressed)->click(); });
        ASSERT_EQ(call(util.get(), "question", {&title_, &text_, &yes}), 3);
        EXPECT_EQ(yes, pressed == QMessageBox::Ok);
    }
}

TEST_F(GuiDialogServices, AModuleDialogThatCannotBeMadeIsLoggedAndAnswersZero) {
    Made util("kiv.gui.ModuleDialogUtil");
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy.get(), "onLogRecord"));
    kiv::data::Record input;
    kiv::data::Record output;
    struct Case {
        const wchar_t* path;
        int code;  // after the call
    };
    // Two characters do nothing; a name is looked up with "m:" in front, once.
    const Case cases[] = {{L"ab", 1}, {L"no.such.module", 0}, {L"m:no.such.module", 0}};
    for (const Case& test : cases) {
        std::wstring path = test.path;
        int code = 1;
        EXPECT_EQ(call(util.get(), "execModuleDialog", {&path, &input, &code, &output}), 0);
        EXPECT_EQ(code, test.code) << test.path;
    }
    kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy.get(), "onLogRecord");
    std::vector<std::wstring> logged;
    for (const std::wstring& record : guitest::records(spy.get())) {
        if (record.rfind(L"log Lua输出|", 0) == 0) logged.push_back(record);
    }
    EXPECT_EQ(logged, (std::vector<std::wstring>{L"log Lua输出|加载no.such.module失败。",
                                                 L"log Lua输出|加载m:no.such.module失败。"}));
}

}  // namespace
