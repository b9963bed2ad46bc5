/*
 * Prints a sheet on a printer set up in a dialog, either as it is shown or as pages asked for one
 * at a time from a listener. Whether a listener is connected is settled before the dialog opens,
 * because it also picks the preselected print range. Both ways paint through printPage and hold a
 * release guard declared ahead of the painter, so the lines kept for printing last until the
 * painter is gone.
 */
#include "kiv.grid3/sheet/printloop.h"

#include <QPainter>
#include <QPrinter>

#include "kiv.grid3/platform/printdialog.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/signals.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace G3 {

namespace {

void printPage(GSheet& sheet, QPrinter& printer, QPainter& painter) {
    const int resolution = printer.resolution();
    // The full paper, not just its printable area, in device pixels: a width of 210 mm at 1200 dpi
    // is about 9921.
    const QRect paper = printer.pageLayout().fullRectPixels(resolution);
    sheet.renderToDevice(&painter, paper.width(), paper.height(), resolution);
}

bool listensForPages(kiv::IComponent* sender) {
    if (sender == nullptr) return false;
    kiv::EventSlot* slot = sender->const_runtimeData().eventSlot();
    const kiv::grid3::SignalDef& signal = kiv::grid3::kPrintBeginPageSignal;
    return slot != nullptr && slot->isSignalConnected(kiv::EventId(signal.id, signal.key));
}

void sendEnd(kiv::IComponent* sender, bool printed) {
    kiv::gui::sendSignal(sender, kiv::grid3::kPrintEndSignal, printed);
}

// Lets go of the lines a sheet kept while printing, however the printing ends.
class PrintedLinesRelease {
public:
    explicit PrintedLinesRelease(GSheet& sheet) : sheet_(sheet) {}
    PrintedLinesRelease(const PrintedLinesRelease&) = delete;
    PrintedLinesRelease& operator=(const PrintedLinesRelease&) = delete;
    ~PrintedLinesRelease() { sheet_.releasePrintedLines(); }

private:
    GSheet& sheet_;
};

}  // namespace

int printSheet(kiv::IComponent* sender, GSheet& shown, GSheet& pages, QWidget* dialogParent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(shown.pageSize.width() > shown.pageSize.height()
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    if (!listensForPages(sender)) {
        printer.setPrintRange(QPrinter::CurrentPage);
        const PrintedLinesRelease release(shown);  // after the painter has ended
        if (PrintDialog::run(printer, dialogParent)) {
            QPainter painter(&printer);
            printPage(shown, printer, painter);
        }
        return kiv::RESULT_OK;
    }
    printer.setPrintRange(QPrinter::AllPages);
    if (!PrintDialog::run(printer, dialogParent)) return kiv::RESULT_OK;
    int index = 0;
    int last = -1;
    // The dialog counts pages from 1 and the loop from 0, so pages 3 to 5 give index 2 and last 4.
    // A last of -1 leaves the end open.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        index = printer.fromPage() - 1;
        last = printer.toPage() - 1;
    }
    const PrintedLinesRelease release(pages);  // after the painter has ended
    QPainter painter(&printer);
    // Starts as true, so a listener has to clear it before the first page prints.
    bool stop = true;
    bool printed = false;
    kiv::data::Record page;
    for (int count = 0; count < kMaxPrintPages && (last < 0 || index <= last); ++count) {
        void* args[] = {kiv::ProcArgs::countSlot(3), &index, &stop, &page};
        const kiv::grid3::SignalDef& signal = kiv::grid3::kPrintBeginPageSignal;
        const int answer =
            sender->runtimeData().sendEvent(kiv::EventId(signal.id, signal.key), args);
        if (answer != kiv::RESULT_OK || stop || (page.count() == 0 && page.propertyCount() == 0)) {
            break;
        }
        if (!pages.read(page)) {
            sendEnd(sender, false);
            return kiv::RESULT_NONE;
        }
        // The printer starts out on its first page; asking for a new one just ahead of later pages
        // leaves no blank page at the end.
        if (printed) printer.newPage();
        printPage(pages, printer, painter);
        // Emptied so that a listener adding nothing for the next index ends the loop instead of
        // repeating this page.
        page.clear();
        printed = true;
        ++index;
    }
    painter.end();
    sendEnd(sender, printed);
    return kiv::RESULT_OK;
}

}  // namespace G3
