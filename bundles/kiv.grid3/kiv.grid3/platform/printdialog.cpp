#include "kiv.grid3/platform/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace G3 {

namespace {

PrintDialog::Answer& printAnswer() {
    static PrintDialog::Answer answer;
    return answer;
}

}  // namespace

bool PrintDialog::run(QPrinter& printer, QWidget* parent) {
    if (printAnswer()) return printAnswer()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialog::answerWith(Answer answer) { printAnswer() = std::move(answer); }

}  // namespace G3
