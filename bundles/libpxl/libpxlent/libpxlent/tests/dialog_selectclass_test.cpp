// The class chooser: which classes it lists, and choosing or closing it programmatically.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "classdef_testsupport.h"
#include "command_testsupport.h"
#include "entity_testsupport.h"
#include "kx/object/classdefine.h"
#include "libpxlent/dialogs/selectclass.h"

namespace {

// Defines an extra class, "h8test.chooser", and checks how the chooser dialog treats it beside the
// classes already in the registry. Each test creates its own dialog after that definition, because
// the class has to be known when the list is filled. The dialog is then driven from a zero-delay
// timer while exec runs, and the choice is read from className afterwards.
class SelectClassTest : public ::testing::Test {
protected:
    SelectClassTest()
        : plain_(
              classdeftest::makeClass("h8test.chooser", "", "r{ }", classdeftest::makeTestObject)) {
        entitytest::ensureGuiApplication();
    }

    static QListWidget* listOf(kx::SelectClass& dialog) { return dialog.findChild<QListWidget*>(); }
    static QListWidgetItem* itemNamed(kx::SelectClass& dialog, const QString& name) {
        const QList<QListWidgetItem*> found = listOf(dialog)->findItems(name, Qt::MatchExactly);
        // A name listed twice gives null just like a missing one, so a duplicate entry also fails
        // the tests.
        return found.size() == 1 ? found[0] : nullptr;
    }

    std::unique_ptr<kx::ClassDefine> plain_;
    // Dialogs load fonts that fontconfig keeps to the end of the process.
    commandtest::LeakCheckPause fonts_;
};

TEST_F(SelectClassTest, ListsOnlyClassesThatAreNeitherEntitiesNorInterfaces) {
    kx::SelectClass dialog;
    EXPECT_EQ(dialog.size(), QSize(400, 600));
    QListWidget* list = listOf(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->iconSize(), QSize(32, 32));

    // Counting the classes that qualify complements the lookup by name: the final comparison also
    // catches rows that belong to no registered class.
    int expected = 0;
    for (const auto& entry : kx::ClassDefine::classDefineMap()) {
        const kx::ClassDefine* define = entry.second;
        const bool listed = !define->inheritFrom("entity") && !define->isInterface();
        if (listed) ++expected;
        EXPECT_EQ(itemNamed(dialog, QString::fromStdString(entry.first)) != nullptr, listed)
            << entry.first;
    }
    EXPECT_EQ(list->count(), expected);
    // These names are spelled out so that the check does not rest solely on inheritFrom and
    // isInterface, which the loop above uses.
    for (const char* name : {"entity", "line", "text", "lcd", "timer", "curve", "set"})
        EXPECT_EQ(itemNamed(dialog, QLatin1String(name)), nullptr) << name;
    // Listed without an icon: its icon URL does not resolve.
    QListWidgetItem* chooser = itemNamed(dialog, QStringLiteral("h8test.chooser"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->icon().isNull());
}

TEST_F(SelectClassTest, ADoubleClickChoosesAndAccepts) {
    kx::SelectClass dialog;
    EXPECT_TRUE(dialog.className().empty());
    // A double click without an item must neither choose a class nor close the dialog with a
    // result.
    dialog.onItemDoubleClicked(nullptr);
    EXPECT_TRUE(dialog.className().empty());
    EXPECT_EQ(dialog.result(), 0);

    // The zero-delay timer fires once exec processes events. The signal is emitted directly, so no
    // item position or mouse event is needed.
    QTimer::singleShot(0, [&dialog] {
        emit listOf(dialog)->itemDoubleClicked(itemNamed(dialog, QStringLiteral("h8test.chooser")));
    });
    dialog.setModal(true);
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(dialog.className(), "h8test.chooser");
}

TEST_F(SelectClassTest, ClosingRejectsAndChoosesNothing) {
    kx::SelectClass dialog;
    // Closing the window has to end exec with the rejected code 0 and leave the class name empty.
    QTimer::singleShot(0, [&dialog] { dialog.close(); });
    dialog.setModal(true);
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_TRUE(dialog.className().empty());
}

}  // namespace
