#include "kiv.grid3/platform/printdialog.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QVariant>

namespace G3 {

namespace {

// The answer lives on the application, so that every copy of this code in the process (the
// bundle's and a test program's) finds the same one.
constexpr const char* kPrintAnswerProperty = "kiv.grid3.printAnswer";

PrintDialog::Answer* installedAnswer() {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    const QVariant held = QCoreApplication::instance()->property(kPrintAnswerProperty);
    return held.isValid() ? reinterpret_cast<PrintDialog::Answer*>(held.value<quintptr>())
                          : nullptr;
}

}  // namespace

bool PrintDialog::run(QPrinter& printer, QWidget* parent) {
    if (Answer* answer = installedAnswer()) return (*answer)(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialog::answerWith(Answer answer) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    delete installedAnswer();
    application->setProperty(
        kPrintAnswerProperty,
        answer ? QVariant::fromValue(reinterpret_cast<quintptr>(new Answer(std::move(answer))))
               : QVariant());
}

}  // namespace G3
