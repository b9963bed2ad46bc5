#pragma once
// Drives the modal text editor from tests: the action runs on the first editor that shows
// modally, from the event loop that runs it.

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "libpxlent/dialogs/htmleditor.h"

namespace texteditortest {

// Gives up after about ten seconds when no editor shows.
inline void whenEditorShows(std::function<void(HtmlEditor&)> action) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, action]() {
        auto* editor = qobject_cast<HtmlEditor*>(QApplication::activeModalWidget());
        if (!editor && ++*ticks < 1000) return;
        timer->stop();
        timer->deleteLater();
        if (editor) action(*editor);
    });
    timer->start();
}

inline QTextEdit* textEditOf(HtmlEditor& editor) {
    return editor.findChild<QTextEdit*>(QStringLiteral("textEdit"));
}

inline void press(HtmlEditor& editor, const char* button) {
    editor.findChild<QPushButton*>(QLatin1String(button))->click();
}

// Replaces the plain text and presses OK.
inline void answerPlain(const QString& text) {
    whenEditorShows([text](HtmlEditor& editor) {
        textEditOf(editor)->setPlainText(text);
        press(editor, "okButton");
    });
}

inline void answerCancel() {
    whenEditorShows([](HtmlEditor& editor) { press(editor, "cancelButton"); });
}

}  // namespace texteditortest
