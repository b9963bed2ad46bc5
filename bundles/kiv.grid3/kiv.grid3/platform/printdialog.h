#pragma once
// The print dialog: the program asks the user through the modal QPrintDialog (printers of the
// system, a PDF file always offered); a test puts its own answer in place, which sets up the
// printer (a PDF file, a page range) and accepts or cancels.

#include <functional>

class QPrinter;
class QWidget;

namespace G3 {

class PrintDialog {
public:
    // Accepts (true) or cancels with the printer set up as the user chose.
    using Answer = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // Runs the dialog on the printer; true when it was accepted.
    static bool run(QPrinter& printer, QWidget* parent);
    // Null puts the modal dialog back. Needs the application object.
    static void answerWith(Answer answer);
};

}  // namespace G3
