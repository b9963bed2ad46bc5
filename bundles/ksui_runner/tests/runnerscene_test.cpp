// The screen runner on a module whose scene is built through the UI view's design layer in run
// mode: widgets stand in their layout order on the pages of a tab widget, and Tab moves the
// focus in the order the module stores.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "ksui_runner/screenrunner.h"
#include "runnertesting.h"

// The runtime's headers name members signals and slots: Qt's headers come after them.
#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// A screen module: a tab widget whose first page holds a vertical layout of A, a spacer, B and
// C; the stored tab order is the tab widget, C, A, B.
const char kFixtureModule[] = R"(v0001t
run{
  bool valid=true;
  string guid="fixture.screen.run";
  moduledefine{ services{ input{ string name="setModuleValue"; string key="#x"; } } }
  extend{
    script{ string type="lua"; se{ setModuleValue{ string key="#x"; } } }
    taborder{ scene.tabs{} scene.tabs.one.column.c{} scene.tabs.one.column.a{}
              scene.tabs.one.column.b{} }
  }
  content{
    components{
      scene{
        properties{ SceneSize{ int32 _width=400; int32 _height=300; } }
        tabs{ string component="kiv.gui.TabWidget";
          properties{ Geometry{ int32 _left=0; int32 _top=0; int32 _width=400; int32 _height=300; } }
          one{ string component="kiv.gui.WidgetContainer";
            properties{ Label{ wstring _label="第一页"; } }
            column{ string component="kiv.gui.WidgetContainer";
              properties{ LayoutType{ int32 _type=2; }
                Geometry{ int32 _left=0; int32 _top=0; int32 _width=200; int32 _height=240; } }
              a{ string component="kiv.gui.Button"; properties{ Label{ wstring _label="A"; } } }
              gap{ string component="kiv.gui.Spacer"; }
              b{ string component="kiv.gui.Button"; properties{ Label{ wstring _label="B"; } } }
              c{ string component="kiv.gui.Button"; properties{ Label{ wstring _label="C"; } } }
            }
          }
          two{ string component="kiv.gui.WidgetContainer";
            properties{ Label{ wstring _label="第二页"; } } }
        }
      }
    }
  }
}
function setModuleValue(m, value)
  return 3
end
)";

// Looks at all levels below the dialog and compares the whole text; the first match wins, and null
// means that the button has not been built yet.
QPushButton* buttonOf(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

TEST(RunnerScene, WidgetsStandInLayoutOrderOnTheirPagesAndTabFollowsTheStoredOrder) {
    // Declared before the runner, so the folder is deleted only after the runner is gone.
    QTemporaryDir kivlib;
    ASSERT_TRUE(kivlib.isValid());
    ASSERT_TRUE(QDir(kivlib.path()).mkpath(QStringLiteral("qel/qel工程管理")));
    // Takes the place of the qel screen module, under the same relative path as in the run tree.
    QFile module(kivlib.filePath(QStringLiteral("qel/qel工程管理/画面运行.jm")));
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    module.write(kFixtureModule);
    // Closing writes out the buffered text, so the runner reads the complete module.
    module.close();

    runnertest::ExampleCommandLine commandLine(kivlib.path().toStdString());
    kiv::runner::ScreenRunner runner;
    // Declared after the runner, hence destroyed before it: the run is finished while the runner
    // still exists, also when an assertion below leaves the test.
    runnertest::FinishesTheRun finish{runner};
    ASSERT_TRUE(runner.start(commandLine.count(), commandLine.argv()));

    // The timer's handler only collects values here, and the assertions follow once the screen has
    // closed. An ASSERT inside the lambda would leave just the lambda, not the test.
    bool checked = false;
    QString tabText;
    int tabCount = 0;
    std::vector<int> tops;
    bool spacerBetween = false;
    std::vector<QString> focusOrder;
    QElapsedTimer clock;
    clock.start();
    // showScreen() holds the control while the dialog is open, so the inspection has to run from a
    // timer that is started before it.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && !checked) {
            auto* tabs = dialog->findChild<QTabWidget*>();
            QPushButton* a = buttonOf(dialog, QStringLiteral("A"));
            QPushButton* b = buttonOf(dialog, QStringLiteral("B"));
            QPushButton* c = buttonOf(dialog, QStringLiteral("C"));
            // An early tick may find the dialog without all its widgets; nothing is recorded then
            // and the next tick, 20 ms later, tries again.
            if (tabs != nullptr && a != nullptr && b != nullptr && c != nullptr) {
                checked = true;
                tabCount = tabs->count();
                tabText = tabs->tabText(0);
                // y() counts from the parent widget, so the three values compare only because the
                // buttons share the column as their parent.
                tops = {a->y(), b->y(), c->y()};
                auto* column = qobject_cast<QBoxLayout*>(a->parentWidget()->layout());
                // Four items are expected: A, the spacer, B, C. Index 1 is the spacer, and
                // spacerItem() answers null for an item that holds a widget.
                spacerBetween = column != nullptr && column->count() == 4 &&
                                column->itemAt(1)->spacerItem() != nullptr;
                // A widget gets the keyboard focus only in the active window, so this comes before
                // setFocus().
                QApplication::setActiveWindow(dialog);
                c->setFocus(Qt::OtherFocusReason);
                // Each round records the focus first and then presses Tab: C is noted, Tab leads
                // to A, A is noted, Tab leads to B, B is noted. The last Tab has no effect on the
                // result.
                for (int i = 0; i < 3; ++i) {
                    QWidget* focused = QApplication::focusWidget();
                    auto* button = qobject_cast<QPushButton*>(focused);
                    // Focus on something other than a push button is kept as an empty text, so a
                    // wrong stop shows up in the comparison at its own place.
                    focusOrder.push_back(button != nullptr ? button->text() : QString());
                    if (focused != nullptr) QTest::keyClick(focused, Qt::Key_Tab);
                }
            }
        }
        // After 8 seconds an open dialog is closed even if its widgets never came, so that
        // showScreen() can return and the test fails with a message.
        if (checked || clock.elapsed() > 8000) {
            poll.stop();
            if (dialog != nullptr) dialog->close();
        }
    });
    poll.start();
    runner.showScreen();
    poll.stop();

    ASSERT_TRUE(checked) << "the fixture's scene never showed";
    EXPECT_EQ(tabCount, 2);
    EXPECT_EQ(tabText, QStringLiteral("第一页"));
    // Guards the indexing below, which would read past the end of a shorter vector.
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_TRUE(spacerBetween) << "the spacer stands second in the column";
    EXPECT_EQ(focusOrder, (std::vector<QString>{"C", "A", "B"}));
}

}  // namespace
