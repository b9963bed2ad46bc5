// The line edit: its properties by name, hidden texts kept out of the shared label and of the
// completion provider, path completion over a temporary folder, and its editor signals.

#include <gtest/gtest.h>

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"

namespace {

using guitest::call;
using guitest::heard;
using guitest::Made;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// Each test has a new edit of its own. Its helpers set and read one value at a time through the
// component's properties, while ui() reaches the QLineEdit behind it to check or drive the Qt
// side.
class GuiLineEdit : public ::testing::Test {
protected:
    QLineEdit* ui() { return qobject_cast<QLineEdit*>(guitest::qtWidget(edit_.get())); }
    RESULT setInt(const char* name, const char* key, int value) {
        Record values;
        values.setValueByName(key, value);
        return edit_->setProperty(name, values, Order::nil());
    }
    RESULT setText(const char* name, const std::wstring& text) {
        Record values;
        // Turning one side into a std::string compares the characters, not the two pointers. The
        // comparison respects case, so only exactly "Label" selects the _label key.
        values.setValueByName(name == std::string("Label") ? "_label" : "_text", text);
        return edit_->setProperty(name, values, Order::nil());
    }
    // The value the get of the property writes under its key, or "-" when it answers 0.
    std::wstring get(const char* name, const char* key) {
        Record out;
        // The "-" keeps a refused get apart from an empty text, which is returned as an empty
        // string.
        if (edit_->getProperty(name, out, Order::nil()) != kiv::RESULT_OK) return L"-";
        std::wstring value;
        out.getValueByName(key, value);
        return value;
    }
    // An empty list can mean no completer, a completer with another kind of model, or no
    // candidates. A test that needs to know that there is no completer asks the line edit itself.
    QStringList candidates() {
        QCompleter* completer = ui()->completer();
        if (completer == nullptr) return {};
        auto* model = qobject_cast<QStringListModel*>(completer->model());
        return model != nullptr ? model->stringList() : QStringList();
    }

    // It must stay above edit_, since members are built in declaration order and the application
    // comes first.
    kiv::IComponent* application_ = guitest::application();
    Made edit_{"kiv.gui.LineEdit"};
};

TEST_F(GuiLineEdit, PropertiesByNameReachTheQtLineEdit) {
    struct Case {
        const char* name;
        const char* key;
        int value;
        int readBack;
    };
    // The rows run on one edit, so their order matters: the checks after the loop see what the
    // last row for each property left. In Qt's numbers 4 is AlignHCenter and 2 is AlignRight. With
    // AlignVCenter, 128, the widget holds 132 for the first row, yet the get answers 4.
    const Case cases[] = {
        {"alignment", "_halignment", 4, 4},  // vertical centring added, not read back
        {"ALIGNMENT", "_halignment", 2, 2}, {"Keyboard", "_keyboard", 5, 5},
        {"readonly", "_readOnly", 1, 1},    {"EchoMode", "_echoMode", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setInt(c.name, c.key, c.value), kiv::RESULT_OK) << c.name;
        Record out;
        ASSERT_EQ(edit_->getProperty(c.name, out, Order::nil()), kiv::RESULT_OK) << c.name;
        int got = -1;
        EXPECT_TRUE(out.getValueByName(c.key, got));
        EXPECT_EQ(got, c.readBack) << c.name;
    }
    // The second alignment row is still in force here.
    EXPECT_EQ(ui()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    ASSERT_EQ(setInt("Keyboard", "_keyboard", 1), kiv::RESULT_OK);
    // The keyboard kind is shown to others as the dynamic Qt property "flag". Kind 0 removes the
    // property instead of leaving an empty value, which is why isValid() is checked.
    EXPECT_EQ(ui()->property("flag").toString(), QString("number"));
    ASSERT_EQ(setInt("Keyboard", "_keyboard", 0), kiv::RESULT_OK);
    EXPECT_FALSE(ui()->property("flag").isValid());

    Record mask;
    mask.setValueByName("_mask", std::wstring(L"999"));
    EXPECT_EQ(edit_->setProperty("InputMask", mask, Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(ui()->inputMask(), QString("999"));
    // The mask admits digits only and would alter the text set next, so it is cleared first.
    ui()->setInputMask(QString());

    // The label is the text, both ways, and the shared label follows.
    ASSERT_EQ(setText("Label", L"温度"), kiv::RESULT_OK);
    EXPECT_EQ(get("text", "_text"), L"温度");
    EXPECT_EQ(get("Label", "_label"), L"温度");
}

TEST_F(GuiLineEdit, AHiddenTextIsNeitherReadNorSharedNorCompleted) {
    kivtest::TempDir folder;
    // A file beginning with "s" makes sure that completion of the path typed below would have
    // something to offer. A missing completer is then due to the hidden text and not to an empty
    // folder.
    std::ofstream(folder.file("secret.txt")).put('x');
    ASSERT_EQ(setText("Text", L"visible"), kiv::RESULT_OK);
    ASSERT_EQ(setInt("EchoMode", "_echoMode", 2), kiv::RESULT_OK);
    // In password mode, 2, setting the text still succeeds; only reading it back is refused. The
    // shared label must keep "visible", the last text set while it could be shown.
    EXPECT_EQ(setText("Text", L"hunter2"), kiv::RESULT_OK);
    EXPECT_EQ(get("Text", "_text"), L"-");
    EXPECT_EQ(get("Label", "_label"), L"-");
    Record handle;
    ASSERT_EQ(edit_->getProperty("ActionHandle", handle, Order::nil()), kiv::RESULT_OK);
    unsigned long long number = 0;
    handle.getValueByName("_handle", number);
    ASSERT_NE(kiv::findActionHandle(number), nullptr);
    EXPECT_EQ(kiv::findActionHandle(number)->label(), L"visible");
    // This goes past the component straight to the QLineEdit, as typing would, so hiding must also
    // hold for changes that Qt reports.
    ui()->setText(QString::fromStdString(folder.path() + "/s"));
    EXPECT_EQ(ui()->completer(), nullptr);
    ui()->setFocus();
    // Return ends editing of a changed text, another moment at which the text could reach the
    // shared label.
    QTest::keyClick(ui(), Qt::Key_Return);
    EXPECT_EQ(kiv::findActionHandle(number)->label(), L"visible");
}

TEST_F(GuiLineEdit, PathCompletionIsRebuiltOnlyInAnotherFolder) {
    kivtest::TempDir root;
    std::filesystem::create_directory(root.file("a"));
    std::filesystem::create_directory(root.file("b"));
    std::ofstream(root.file("a/one.txt")).put('1');
    std::ofstream(root.file("b/two.txt")).put('2');
    const QString a = QString::fromStdString(root.file("a"));
    const QString b = QString::fromStdString(root.file("b"));

    ui()->setText(a + "/o");
    EXPECT_EQ(candidates(), QStringList{a + "/one.txt"});
    // The new file also fits the next text, so if the folder were read again other.txt would show
    // up in the candidates.
    std::ofstream(root.file("a/other.txt")).put('3');
    ui()->setText(a + "/ot");  // the same folder: the list stays
    EXPECT_EQ(candidates(), QStringList{a + "/one.txt"});
    ui()->setText(b + "/t");
    EXPECT_EQ(candidates(), QStringList{b + "/two.txt"});

    // Completion off: the last list stays.
    ASSERT_EQ(setInt("AutoComplete", "_autoComplete", 0), kiv::RESULT_OK);
    ui()->setText(a + "/o");
    // The text names folder a again, yet the candidates are still those of b: with completion off
    // nothing is rebuilt and nothing is cleared.
    EXPECT_EQ(candidates(), QStringList{b + "/two.txt"});

    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(edit_->getPlugs("autocomplete", plugs));
    ASSERT_EQ(plugs.size(), 1u);
    EXPECT_NE(plugs[0], nullptr);
}

TEST_F(GuiLineEdit, KeysAndFocusSendTheEditorSignals) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(
        guitest::listen(edit_.get(), spy.get(),
                        {gui::kEditingFinishedSignal, gui::kCancelEditSignal, gui::kNextEditSignal,
                         gui::kEndEditSignal, gui::kEditorHasFocusSignal}));
    // The exec signal goes to a slot of its own, but the spy records it in the same list, so its
    // place among the editor signals is checked too.
    ASSERT_TRUE(kiv::connectSignal(
        edit_.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key), spy.get(),
        "onActionExec", false));
    // Taking the focus and changing the text may send signals themselves, so the spy is cleared
    // only afterwards. The changed text is what the first Return below will finish.
    ui()->setFocus();
    ui()->setText("changed");
    call(spy.get(), "clear");
    QTest::keyClick(ui(), Qt::Key_Escape);
    QTest::keyClick(ui(), Qt::Key_Return);
    QTest::keyClick(ui(), Qt::Key_Return);  // unchanged text: no second end of editing
    // The focus events are made by hand to choose their reason, which real focus changes would not
    // allow. sendEvent delivers at once and does not take ownership, so they can live on the
    // stack.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(ui(), &popup);
    QFocusEvent window(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(ui(), &window);
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(ui(), &tab);
    // Escape gives cancelEdit. The first Return gives nextEdit, editingFinished and exec in that
    // order, the second only nextEdit. Losing the focus to a popup sends nothing, losing it with
    // the window sends endEdit, and getting it back sends hasFocus.
    EXPECT_EQ(heard(spy.get()),
              (Texts{L"editor.cancelEdit kiv.gui.LineEdit", L"editor.nextEdit kiv.gui.LineEdit",
                     L"editor.editingFinished kiv.gui.LineEdit", L"exec kiv.gui.LineEdit",
                     L"editor.nextEdit kiv.gui.LineEdit", L"editor.endEdit kiv.gui.LineEdit",
                     L"editor.hasFocus kiv.gui.LineEdit"}));
}

}  // namespace
