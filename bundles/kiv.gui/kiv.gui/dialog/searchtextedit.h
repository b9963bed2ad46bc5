#pragma once
// SearchTextEdit: a log page. F3 asks for a text and highlights every case-sensitive occurrence
// (to the end of its word) in yellow on blue, after resetting the page's formats; every other
// key is the text edit's own.

#include <QTextEdit>

namespace kiv::gui {

class SearchTextEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit SearchTextEdit(QWidget* parent = nullptr) : QTextEdit(parent) {}

    // Highlights `text`; false when it does not occur. Every earlier colour is reset first.
    bool highlight(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void search();
};

}  // namespace kiv::gui
