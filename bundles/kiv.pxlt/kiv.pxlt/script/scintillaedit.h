#pragma once
// ScintillaEdit: a Scintilla code editor driven by its messages (SendScintilla). It reports
// Ctrl+S as a save request instead of inserting the key.

#include <string>
#include "kiv.pxlt/platform/qtwidgetheaders.h"

namespace kiv::pxlt {

class ScintillaEdit : public QsciScintillaBase {
    Q_OBJECT

public:
    explicit ScintillaEdit(QWidget* parent = nullptr);

    // The whole text as UTF-8.
    std::string text() const;
    // Replaces the text; the undo history starts afresh and the text counts as unmodified.
    void resetText(const std::string& utf8);
    bool isModified() const;
    void markUnmodified();
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

Q_SIGNALS:
    void saveRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kiv::pxlt
