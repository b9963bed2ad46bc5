#pragma once
// What a designer scenario does to the script half of a drawing as a user would: the script
// model dock's tree picked with the mouse, the script tab's code editor typed into with key
// events, its member list and call tip read back.

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QtTest/QTest>
#include <string>

#include "kivtest/designerscenario.h"

namespace kivtest {

// The script model dock's tree: the record tree view's grid widget.
inline QWidget* scriptModelTree() {
    return shownWidgetBelowTitle(QStringLiteral("脚本模型"), "kiv::grid::KivGridView");
}

// The row at that index of a tree whose rows above it are closed (rows of the grid's default
// height), clicked once or twice with the left button.
inline void clickTreeRow(QWidget* tree, int row, bool twice) {
    constexpr int kRowHeight = 22;
    const QPoint at(60, row * kRowHeight + kRowHeight / 2);
    QEvent::Type types[] = {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    const int count = twice ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        const Qt::MouseButton button =
            types[i] == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            types[i] == QEvent::MouseButtonPress || types[i] == QEvent::MouseButtonDblClick
                ? Qt::MouseButtons(Qt::LeftButton)
                : Qt::MouseButtons(Qt::NoButton);
        QMouseEvent event(types[i], at, tree->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(tree, &event);
    }
}

// The code editor of the script tab that is shown.
inline QsciScintillaBase* shownScriptEditor() {
    return qobject_cast<QsciScintillaBase*>(shownWidget(nullptr, "ScintillaEdit"));
}

inline std::string editorText(QsciScintillaBase* editor) {
    if (editor == nullptr) return std::string();
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    editor->SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(length + 1),
                          text.data());
    text.resize(static_cast<size_t>(length));
    return text;
}

// Types the text at the caret, key by key (a member list on show stays open).
inline void typeKeys(QsciScintillaBase* editor, const QString& text) {
    for (QChar character : text) {
        if (character == QLatin1Char('\n')) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClicks(editor, QString(character));
        }
    }
}

// Types the text at the end of the editor's text.
inline void typeAtEnd(QsciScintillaBase* editor, const QString& text) {
    editor->setFocus();
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    typeKeys(editor, text);
}

// The entry the shown member list has chosen, empty without a list.
inline std::string chosenListEntry(QsciScintillaBase* editor) {
    if (editor->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) == 0) return std::string();
    std::string text(256, '\0');
    const long length =
        editor->SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, 0UL, text.data());
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

}  // namespace kivtest
