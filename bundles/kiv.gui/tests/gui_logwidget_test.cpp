// The log view fed by the runtime's own log: a tab per channel, the level colours, a channel
// emptied, everything cleared and made again, and the F3 search with its messages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/log/log.h"

namespace {

using guitest::Made;
using guitest::qtWidget;

// Gives null when the view's widget is not a QTabWidget. The first test asserts that it is one;
// pageOf uses the result without a check.
QTabWidget* tabsOf(kiv::IComponent* view) {
    return qobject_cast<QTabWidget*>(qtWidget(view));
}

// Looks a page up by the title shown on its tab, not by the channel's name: the page of channel
// "MQ" is found only as "消息队列". Null means that no tab has this title.
QTextEdit* pageOf(kiv::IComponent* view, const QString& channel) {
    QTabWidget* tabs = tabsOf(view);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == channel) return qobject_cast<QTextEdit*>(tabs->widget(i));
    }
    return nullptr;
}

// The text colour of each paragraph (its first character).
std::vector<QColor> paragraphColours(QTextEdit* page) {
    std::vector<QColor> colours;
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
        // A paragraph without text has no fragment to take a colour from, and even an empty
        // document holds one such block.
        if (block.text().isEmpty()) continue;
        colours.push_back(block.begin().fragment().charFormat().foreground().color());
    }
    return colours;
}

// Goes straight to the page, whatever has the focus. The search dialogs are modal, so the call
// does not return before they are closed.
void pressF3(QWidget* page) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(page, &press);
}

class GuiLogWidget : public ::testing::Test {
protected:
    // Every level is written while the test runs.
    void SetUp() override {
        // The log is shared by the whole process, so channels left by an earlier test would show
        // up as tabs in a new view.
        kiv::logClearAll();
        // The level has to be read before it is raised, since TearDown gives this value back to
        // the tests that follow. The new 10 lies above 6.5, the highest level written here.
        level_ = kiv::logLevel();
        kiv::logSetLevel(10);
    }
    void TearDown() override {
        kiv::logSetLevel(level_);
        kiv::logClearAll();
    }

    float level_ = 0;

    // Initialised with the fixture, before SetUp and before a test makes its first view, since Qt
    // widgets need the application object.
    kiv::IComponent* application_ = guitest::application();
};

TEST_F(GuiLogWidget, RecordsGetATabPerChannelInTheirLevelColours) {
    Made view("kiv.gui.LogWidget");
    ASSERT_NE(tabsOf(view.get()), nullptr);
    // The view has no page of its own: a tab comes with the first record of a channel.
    EXPECT_EQ(tabsOf(view.get())->count(), 0);
    struct Case {
        float level;
        QColor colour;
    };
    // Levels are fractional, and the cases show where the colours part: 3.5 is still nearly black
    // while 4.0 has the grey green, and 5.9 is a darker grey than 6.5.
    const Case cases[] = {{0.5f, QColor(255, 0, 0)},    {1.0f, QColor(0, 0, 255)},
                          {2.0f, QColor(0, 200, 0)},    {3.5f, QColor(10, 10, 10)},
                          {4.0f, QColor(80, 100, 80)},  {5.9f, QColor(120, 120, 120)},
                          {6.5f, QColor(190, 190, 190)}};
    std::vector<QColor> expected;
    for (const Case& test : cases) {
        // One record makes one paragraph, appended at the end, so the colours are expected in the
        // order of writing.
        kiv::logWriteRecord(L"通道甲", L"level " + std::to_wstring(test.level), test.level);
        expected.push_back(test.colour);
    }
    kiv::logWriteRecord(L"通道乙", L"other", 3);
    QTextEdit* page = pageOf(view.get(), QString::fromUtf8("通道甲"));
    ASSERT_NE(page, nullptr);
    // Comparing whole lists also checks that there are exactly seven paragraphs and that the other
    // channel's record is not among them.
    EXPECT_EQ(paragraphColours(page), expected);
    EXPECT_NE(pageOf(view.get(), QString::fromUtf8("通道乙")), nullptr);
    EXPECT_EQ(tabsOf(view.get())->count(), 2);
    EXPECT_EQ(page->lineWrapMode(), QTextEdit::NoWrap);
}

// The channels the platform names in English get a title a user reads, on a new page and on a
// page made by a new view alike; the others keep their name.
TEST_F(GuiLogWidget, APageIsTitledForTheUser) {
    // Written before the view exists, with the last argument set to keep the record, so this page
    // is filled from the log. The two records below reach the view as they are written.
    kiv::logWriteRecord(L"MQ", L"kept", 2, true);
    Made view("kiv.gui.LogWidget");
    kiv::logWriteRecord(L"DataSet", L"new", 2);
    kiv::logWriteRecord(L"系统配置", L"own", 3);
    std::vector<std::string> titles;
    for (int i = 0; i < tabsOf(view.get())->count(); ++i) {
        titles.push_back(tabsOf(view.get())->tabText(i).toStdString());
    }
    // Tabs stand in the order in which the channels came. The third name is already one for the
    // user and stays as it is.
    EXPECT_EQ(titles, (std::vector<std::string>{"消息队列", "数据集", "系统配置"}));
    ASSERT_NE(pageOf(view.get(), QString::fromUtf8("消息队列")), nullptr);
    EXPECT_EQ(pageOf(view.get(), QString::fromUtf8("消息队列"))->toPlainText(), "kept");
}

// The channels every program writes at its start, and two that differ only in a letter, read
// apart in their tabs.
TEST_F(GuiLogWidget, TheStartChannelsReadInChineseAndApart) {
    // The records come before the view, so these tabs are made from the channels the log already
    // knows, not from records arriving.
    for (const wchar_t* channel :
         {L"Bundle", L"main", L"designer", L"module", L"nmodule", L"nmodel"}) {
        kiv::logWriteRecord(channel, L"line", 3);
    }
    Made view("kiv.gui.LogWidget");
    std::vector<std::string> titles;
    for (int i = 0; i < tabsOf(view.get())->count(); ++i) {
        titles.push_back(tabsOf(view.get())->tabText(i).toStdString());
    }
    // Looked for one by one, so neither the order of the tabs nor further channels can fail the
    // test.
    for (const char* title : {"组件包", "主程序", "设计器", "模块", "模块装配", "模块组件"}) {
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    }
}

TEST_F(GuiLogWidget, ANewViewShowsTheKeptRecordsAndFollowsTheCurrentChannel) {
    // Kept records of two channels, written before there is a view, so that the new view has to
    // sort them into pages and keep their order and colours.
    kiv::logWriteRecord(L"kept", L"first", 0.5f, true);
    kiv::logWriteRecord(L"kept", L"second", 2, true);
    kiv::logWriteRecord(L"another", L"third", 3, true);
    Made view("kiv.gui.LogWidget");
    QTextEdit* page = pageOf(view.get(), "kept");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->toPlainText(), "first\nsecond");
    EXPECT_EQ(paragraphColours(page), (std::vector<QColor>{QColor(255, 0, 0), QColor(0, 200, 0)}));
    // The switch may take a turn of the event loop, hence the wait. Its result is not used: the
    // comparison after it decides, and prints both widgets if they differ.
    ASSERT_TRUE(kiv::logSetCurrentChannel(L"another"));
    guitest::waitUntil(
        [&] { return tabsOf(view.get())->currentWidget() == pageOf(view.get(), "another"); });
    EXPECT_EQ(tabsOf(view.get())->currentWidget(), pageOf(view.get(), "another"));
}

TEST_F(GuiLogWidget, ARemovedChannelEmptiesItsPageAndClearingAllDeletesThePages) {
    Made view("kiv.gui.LogWidget");
    kiv::logWriteRecord(L"gone", L"text", 3, true);
    kiv::logWriteRecord(L"stays", L"text", 3, true);
    // A QPointer becomes null when its object is deleted, which tells an emptied page from one
    // that is gone.
    QPointer<QTextEdit> gone = pageOf(view.get(), "gone");
    ASSERT_FALSE(gone.isNull());
    kiv::logClearChannel(L"gone");
    // Clearing a channel takes the text but leaves the page in place, so the count stays at 2.
    ASSERT_TRUE(guitest::waitUntil([&] { return gone->toPlainText().isEmpty(); }));
    EXPECT_EQ(tabsOf(view.get())->count(), 2);

    kiv::logClearAll();
    ASSERT_TRUE(guitest::waitUntil([&] { return tabsOf(view.get())->count() == 0; }));
    // The count alone would not show this: a QTabWidget that removes a tab does not delete the
    // page.
    EXPECT_TRUE(gone.isNull());
    kiv::logWriteRecord(L"gone", L"again", 3);
    // The same channel gets a new page, which holds only the new record and not the text from
    // before the clearing.
    QTextEdit* again = pageOf(view.get(), "gone");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toPlainText(), "again");
}

TEST_F(GuiLogWidget, F3SearchesCaseSensitivelyAndSaysWhenThereIsNothingToFind) {
    Made view("kiv.gui.LogWidget");
    // Two lines that differ in the case of one letter, both in the red of level 0.5. The check
    // after the loop needs that red to see that the search took it away.
    kiv::logWriteRecord(L"search", L"Error here", 0.5f);
    kiv::logWriteRecord(L"search", L"error there", 0.5f);
    QTextEdit* page = pageOf(view.get(), "search");
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* typed;
        const char* message;  // the title of the message shown, empty for none
    };
    // The search that finds something comes last, because its marks are what the rest of the test
    // reads.
    const Case cases[] = {{"", "Empty Search Field"}, {"Missing", "Word Not Found"}, {"Error", ""}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        QString shownTitle;
        QString asked;
        // A timer still pending when the case ends goes with the guard, not into a later test.
        QObject guard;
        // Queued before the key is pressed: the input dialog runs its own event loop inside
        // pressF3, and only there can the timer fire and find the dialog as the active modal
        // widget.
        QTimer::singleShot(0, &guard, [&] {
            auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (input == nullptr) return;
            asked = input->windowTitle() + "|" + input->labelText();
            input->setTextValue(test.typed);
            // Queued before the input is accepted, so that it fires while a message box is
            // waiting. When the word is found there is no box, the cast gives null and the title
            // stays empty.
            QTimer::singleShot(0, &guard, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    shownTitle = box->windowTitle();
                    box->accept();
                }
            });
            input->accept();
        });
        // Once this returns the dialogs are closed, so the texts noted by the timers can be
        // compared at once.
        pressF3(page);
        EXPECT_EQ(asked, QString::fromUtf8("搜索|要搜索的文字"));
        EXPECT_EQ(shownTitle, QString(test.message));
    }
    // "Error" and the rest of its word are marked; "error" and the level colours are not.
    std::vector<QString> marked;
    // A fragment is a run of characters in one format, so a marked stretch of text gives one entry
    // in the list.
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.background().color() == Qt::blue) marked.push_back(it.fragment().text());
            EXPECT_NE(format.foreground().color(), QColor(255, 0, 0));
        }
    }
    // The mark reaches over the space behind the word, and the line with "error" adds nothing,
    // since the search minds the case.
    EXPECT_EQ(marked, std::vector<QString>{QStringLiteral("Error ")});
}

}  // namespace
