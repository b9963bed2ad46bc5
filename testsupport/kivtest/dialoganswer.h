#pragma once
// Answers the next modal dialogs of a test on the offscreen platform: on every event-loop turn
// while one shows, its line edits get the given texts in order and the button with the given
// label is pressed (the dialog is rejected when it has none).

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

namespace kivtest {

class DialogAnswer {
public:
    DialogAnswer(const QStringList& texts, const QString& button) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, texts, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            title_ = dialog->windowTitle();
            shown_.clear();
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            for (int i = 0; i < edits.size(); ++i) {
                shown_ << edits[i]->text();
                if (i < texts.size()) edits[i]->setText(texts[i]);
            }
            ++answered_;
            for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
            }
            dialog->reject();
        });
        timer_.start();
    }
    const QString& title() const { return title_; }
    // What the line edits showed when the dialog came up.
    const QStringList& shown() const { return shown_; }
    int answered() const { return answered_; }

private:
    QTimer timer_;
    QString title_;
    QStringList shown_;
    int answered_ = 0;
};

}  // namespace kivtest
