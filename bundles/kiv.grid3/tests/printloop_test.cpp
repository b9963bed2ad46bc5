// Printing a sheet through the dialog seam into PDF files: one page without a listener, pages
// from a listener's records, page ranges, refused and empty records, the orientation.

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <functional>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/platform/printdialog.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/sheet/printloop.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/metaobject.h"
#include "kivtest/callrecorder.h"
#include "kivtest/tempdir.h"
#include "sheetpagelistener.h"

namespace {

using grid3test::PageListener;
using grid3test::pdfPages;
using kiv::data::Record;

// The fixture calls G3::printSheet directly, with no print component. The recorder is the sender
// of the signals and also the receiver of its own end signal, so ends() shows what was sent. One
// sheet holds the shown content, and a second takes the pages of a listener.
class PrintLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid3test::application();
        // The slot is declared on the recorder before the connection names it.
        sender.addSignalSlot("onEnd", endId);
        ASSERT_TRUE(kiv::connectSignal(&sender, endId, &sender, "onEnd", false));
        auto cell = sheet.createCell(1, 1, 1, 1);
        // This text marks the shown sheet, so a test can tell whether page records were written
        // over it.
        sheet.addPart(cell->serial(), GSheetBindPart::Text, 3)->data = L"shown";
    }
    void TearDown() override { G3::PrintDialog::answerWith(nullptr); }

    // The dialog prints to the file, with the range when given, and answers `accept`.
    void answer(bool accept, int from = 0, int to = 0) {
        G3::PrintDialog::answerWith([=](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            orientation = printer.pageLayout().orientation();
            // The offered range is noted before the lines below may replace it with the test's own
            // range.
            offeredRange = printer.printRange();
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return accept;
        });
    }
    // The listener is connected only in tests that call this; the others take the path that prints
    // the sheet as one page.
    void listen() {
        ASSERT_TRUE(kiv::connectSignal(
            &sender, kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"),
            &listener, "onBeginPage", false));
    }
    // The entries carry the signal's argument, "onEnd(1)" for true and "onEnd(0)" for false.
    std::vector<std::string> ends() const { return sender.callsOf("onEnd"); }

    const kiv::EventId endId{"kiv.grid3.feature.signal.print.end", "!7"};
    kivtest::TempDir dir;
    const std::string pdf = dir.path() + "/out.pdf";
    kivtest::CallRecorder sender;
    PageListener listener;
    GSheet sheet;
    GSheet pages;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPrinter::PrintRange offeredRange = QPrinter::AllPages;
};

TEST_F(PrintLoopTest, WithoutAListenerOnePageIsPrintedAndBothAnswersGiveThree) {
    answer(false);
    // The same sheet is passed as the shown one and as the one for pages, since no page record
    // will replace its content.
    EXPECT_EQ(G3::printSheet(&sender, sheet, sheet, nullptr), kiv::RESULT_OK);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    answer(true);
    EXPECT_EQ(G3::printSheet(&sender, sheet, sheet, nullptr), kiv::RESULT_OK);
    EXPECT_EQ(offeredRange, QPrinter::CurrentPage);
    EXPECT_EQ(pdfPages(pdf), 1);
    // The end signal belongs to jobs with a listener: nothing is sent here although the recorder
    // is connected to it.
    EXPECT_TRUE(ends().empty());
    EXPECT_EQ(sheet.cells().size(), 1u);
}

TEST_F(PrintLoopTest, AListenerGivesItsPagesAndTheEndSignal) {
    listen();
    listener.pages = 3;
    answer(true);
    // With a sheet of its own for the pages, the shown sheet keeps its text while the other ends
    // up with the third page.
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_OK);
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_EQ(listener.asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ends(), (std::vector<std::string>{"onEnd(1)"}));
    ASSERT_EQ(sheet.cells().size(), 1u) << "the shown sheet stays";
    EXPECT_EQ(sheet.cells().begin()->second->bind.part(0)->data, L"shown");
    EXPECT_EQ(pages.cells().begin()->second->bind.part(0)->data, L"第3页");
}

TEST_F(PrintLoopTest, ARangeAsksItsPagesOnly) {
    listen();
    // Ten pages are more than the range needs, so it is the range and not the listener that stops
    // the job after index 2.
    listener.pages = 10;
    answer(true, 2, 3);
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_OK);
    EXPECT_EQ(listener.asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(ends(), (std::vector<std::string>{"onEnd(1)"}));
}

TEST_F(PrintLoopTest, ARefusedPageEndsWithFalseAndZero) {
    listen();
    listener.pages = 3;
    // The record for index 0 is the one refused. A refusal answers RESULT_NONE, unlike a cancelled
    // dialog, which answers RESULT_OK.
    listener.spoil = 0;
    answer(true);
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(ends(), (std::vector<std::string>{"onEnd(0)"}));
}

// The lines kept for the pages printed before a refused one are let go of too.
TEST_F(PrintLoopTest, ARefusedPageLetsGoOfTheKeptLines) {
    listen();
    listener.pages = 3;
    // Index 0 is printed first and index 1 is refused, so there are lines from a finished page to
    // let go of.
    listener.spoil = 1;
    answer(true);
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(ends(), (std::vector<std::string>{"onEnd(0)"}));
    // No job is running any more, so the flag is raised by hand before the kept lines are asked
    // for. Lines left from index 0 would give a size above 0.
    pages.printing = true;
    EXPECT_EQ(pages.printedLines()->size(), 0u);
}

TEST_F(PrintLoopTest, AListenerFillingOnceStopsAtTheEmptyRecord) {
    listen();
    listener.pages = 5;
    // Only the first record is filled. The empty one for index 1 ends the job normally, although
    // the listener has five pages, and the end signal is true because a page was printed.
    listener.fillOnce = true;
    answer(true);
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_OK);
    EXPECT_EQ(listener.asked, (std::vector<int>{0, 1}));
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(ends(), (std::vector<std::string>{"onEnd(1)"}));
}

TEST_F(PrintLoopTest, ACancelledDialogSendsNothingAndAListenerThatNeverFillsPrintsNothing) {
    listen();
    answer(false);
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_OK);
    // The dialog comes before the first page request, so a cancelled job never reaches the
    // listener.
    EXPECT_TRUE(listener.asked.empty());
    EXPECT_TRUE(ends().empty());
    answer(true);
    EXPECT_EQ(G3::printSheet(&sender, sheet, pages, nullptr), kiv::RESULT_OK);
    EXPECT_EQ(listener.asked, (std::vector<int>{0}));
    // RESULT_OK together with a false end signal means that nothing was refused but nothing was
    // printed either.
    EXPECT_EQ(ends(), (std::vector<std::string>{"onEnd(0)"}));
}

TEST_F(PrintLoopTest, TheOrientationFollowsThePage) {
    // Landscape needs a width greater than the height, so the square page counts as portrait.
    const struct {
        double width, height;
        QPageLayout::Orientation expected;
    } cases[] = {{297, 210, QPageLayout::Landscape},
                 {210, 297, QPageLayout::Portrait},
                 {200, 200, QPageLayout::Portrait}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sheet.setPageSize(QSizeF(c.width, c.height)));
        // A cancelled dialog is enough, because the orientation is set on the printer before the
        // dialog is asked.
        answer(false);
        G3::printSheet(&sender, sheet, sheet, nullptr);
        EXPECT_EQ(orientation, c.expected) << c.width << "x" << c.height;
    }
}

}  // namespace
