// The run tree's new-name dialog module on the offscreen platform: asked for a screen file or a
// folder, the user types a name and accepts or cancels; a file gets its extension once.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <string>

#include "kiv.pxl/project/guiprojectdialogs.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"
#include "pxltesting.h"

namespace {

using kiv::pxl::GuiProjectDialogs;
using NameKind = kiv::pxl::ProjectDialogs::NameKind;

// Types `text` into the dialog's line edit and presses the button labelled `button`.
class Typist {
public:
    // Must exist before the dialog is opened, because the call that opens it blocks. The timer
    // with interval 0 then fires inside the dialog's own event loop and does the typing there.
    Typist(const QString& text, const QString& button) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, text, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The dialog may not be up yet; the timer repeats, so the next round tries again.
            if (dialog == nullptr) return;
            // Noted before the button is pressed, since the dialog may be gone when the test asks
            // for its title.
            title_ = dialog->windowTitle();
            if (auto* edit = dialog->findChild<QLineEdit*>()) edit->setText(text);
            for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
            }
            // With no button of that label the dialog is closed anyway; otherwise the modal loop
            // would go on and the test would hang.
            dialog->reject();
        });
        timer_.start();
    }
    const QString& title() const { return title_; }

private:
    // The connection lives as long as this timer, so the callback, which uses this object, ends
    // together with it.
    QTimer timer_;
    QString title_;
};

TEST(NewNameModule, TheTypedNameComesBackWithTheFileExtensionOnce) {
    pxltest::useBundles();
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    // A plain test component serves as the owner the dialogs need; its signals play no part here.
    pxltest::Owned owner(kiv::createComponent(std::string("kiv.pxltest.Listener"), nullptr));
    ASSERT_NE(owner, nullptr);
    GuiProjectDialogs dialogs(owner.get(), nullptr);

    struct Case {
        NameKind kind;
        const wchar_t* extension;
        const char* typed;
        const char* button;
        bool accepted;
        const wchar_t* name;
        const char* title;
    };
    // In the second case " a.pxl " loses its blanks and already ends in ".pxl", so the result is
    // "a.pxl" and not "a.pxl.pxl". The cancelled case types "b" but must leave the name empty.
    const Case cases[] = {
        {NameKind::File, L".pxl", "画面一", "确定", true, L"画面一.pxl", "新建文件"},
        {NameKind::File, L".pxl", " a.pxl ", "确定", true, L"a.pxl", "新建文件"},
        {NameKind::Folder, L"", "分类", "确定", true, L"分类", "新建文件夹"},
        {NameKind::File, L".pxl", "b", "取消", false, L"", "新建文件"},
        {NameKind::FileRename, L".pxl", "总览", "确定", true, L"总览.pxl", "重命名"},
        {NameKind::FolderRename, L"", "东区", "确定", true, L"东区", "重命名"},
        {NameKind::Project, L"", "水厂", "确定", true, L"水厂", "新建工程"},
    };
    for (const Case& c : cases) {
        // A new one for each case, so the title of the case before cannot be mistaken for this
        // one's.
        Typist typist(QString::fromUtf8(c.typed), QString::fromUtf8(c.button));
        std::wstring name;
        EXPECT_EQ(dialogs.askNewName(c.kind, L"/w", L"/w/画面", c.extension, name), c.accepted)
            << c.typed;
        EXPECT_EQ(name, c.name) << c.typed;
        EXPECT_EQ(typist.title(), QString::fromUtf8(c.title)) << c.typed;
    }
}

}  // namespace
