#include "kiv.gui/dialog/searchtextedit.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextCursor>
#include <QTextDocument>

namespace kiv::gui {

void SearchTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3) {
        search();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void SearchTextEdit::search() {
    const QString text =
        QInputDialog::getText(this, QString::fromUtf8("搜索"), QString::fromUtf8("要搜索的文字"),
                              QLineEdit::Normal, QString());
    if (text.isEmpty()) {
        QMessageBox::information(
            this, tr("Empty Search Field"),
            QStringLiteral("The search field is empty. Please enter a word and click Find."),
            QMessageBox::Ok);
        return;
    }
    if (!highlight(text)) {
        QMessageBox::information(this, tr("Word Not Found"),
                                 QStringLiteral("Sorry, the word cannot be found."),
                                 QMessageBox::Ok);
    }
}

bool SearchTextEdit::highlight(const QString& text) {
    QTextDocument* doc = document();
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setFontFamily(QStringLiteral("Fixedsys"));
    all.setCharFormat(plain);

    QTextCursor start(doc);
    QTextCharFormat marked = start.charFormat();
    marked.setBackground(QBrush(Qt::blue, Qt::SolidPattern));
    marked.setForeground(QBrush(Qt::yellow, Qt::SolidPattern));

    bool found = false;
    QTextCursor edit(doc);
    edit.beginEditBlock();
    QTextCursor match(doc);
    while (!match.isNull() && !match.atEnd()) {
        match = doc->find(text, match, QTextDocument::FindCaseSensitively);
        if (match.isNull()) break;
        found = true;
        match.movePosition(QTextCursor::WordRight, QTextCursor::KeepAnchor);
        match.mergeCharFormat(marked);
    }
    edit.endEditBlock();
    return found;
}

}  // namespace kiv::gui
