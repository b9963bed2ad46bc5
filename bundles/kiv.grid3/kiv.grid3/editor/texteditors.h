/*
 * Declares two in-place editors, each at once a Qt widget and a G3::IEditor, so that Qt delivers
 * keys and focus changes while the grid drives the editor through the interface. Each is built for
 * one field of one record and carries a cell value of its own in current_. An edit ends with
 * close(), which marks the editor and leaves its deletion to the event loop.
 */
#pragma once
// The text cell editors: GTextEditor ("lineeditor"), a one-line edit with a numeric validator
// for numeric fields and completions for the others, and GPlainTextEditor ("plaintext").

#include <QLineEdit>
#include <QPlainTextEdit>

#include "kiv.grid3/editor/ieditor.h"
#include "kiv.gui/input/ilineedit.h"

class QStringListModel;

namespace kiv::data {
class Record;
}

class GTextEditor : public QLineEdit, public G3::IEditor {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor)

public:
    GTextEditor(int reason, G3::IController* controller, const std::wstring& field,
                const std::string& record, const kiv::BField& cell, QWidget* parent);

    void activate() override;
    void place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
               GCellStyle* style) override;
    // Goes through setVisible because this override hides QWidget::hide; a plain hide() here would
    // call itself without end.
    void hide() override { setVisible(false); }
    const kiv::BField* value() override;
    bool setValue(const kiv::BField& cell) override;
    bool isModified() override;
    // Deletion waits for the event loop, so close() can be called from the editor's own key or
    // focus handler. The mark comes first because events can still reach the widget until then.
    void close() override {
        markClosed();
        deleteLater();
    }

    // The owner supplied the completion provider (it is not released with the editor).
    bool hasOwnersProvider() const { return providerHandedOver_; }
    QStringListModel* completionModel() const { return completionModel_; }

protected:
    // Protected: code outside the class can neither delete the editor directly nor put one on the
    // stack, which leaves close() as the way out.
    ~GTextEditor() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onTextChanged(const QString& text);

private:
    void askOwnerForProvider();
    void refreshCompletions(const kiv::data::Record& candidates);
    bool completionShowing() const;

    QStringListModel* completionModel_ = nullptr;
    kiv::gui::feature::AutoComplete completion_;
    bool providerHandedOver_ = false;
    kiv::BField current_;
};

class GPlainTextEditor : public QPlainTextEdit, public G3::IEditor {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor)

public:
    GPlainTextEditor(int reason, G3::IController* controller, const std::wstring& field,
                     const std::string& record, const kiv::BField& cell, QWidget* parent);

    void activate() override;
    void place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
               GCellStyle* style) override;
    void hide() override { setVisible(false); }
    const kiv::BField* value() override;
    bool setValue(const kiv::BField& cell) override;
    bool isModified() override;
    void close() override {
        markClosed();
        deleteLater();
    }

protected:
    ~GPlainTextEditor() override = default;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    kiv::BField current_;
};
