#pragma once
// G3::IEditor: an in-cell editor of a grid or sheet, opened on one cell by the controller's
// cache and ended only through close(). G3::IKeyEventListener: keys aimed at an editing widget
// from outside it.

#include <QObject>
#include <QRect>
#include <string>

#include "kiv/store/bfield.h"

class GCellStyle;
class QFont;
class QKeyEvent;

namespace G3 {

class IController;

class IEditor {
public:
    IEditor(const IEditor&) = delete;
    IEditor& operator=(const IEditor&) = delete;

    // False for editors that run a dialog instead of lying over their cell.
    virtual bool isInline() { return true; }
    virtual void activate() = 0;
    // Lays the editor over the cell: its rectangle, the visible part, the cell's font and style.
    virtual void place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                       GCellStyle* style) = 0;
    virtual void hide() = 0;
    // The edited value as it stands; the nil field when the input does not convert.
    virtual const kiv::BField* value() = 0;
    virtual bool setValue(const kiv::BField& cell) = 0;
    virtual bool isModified() = 0;
    // Ends the editor's life; nothing may use it afterwards.
    virtual void close() = 0;
    virtual void popupValueChanged() {}
    virtual void popupRequestClose(bool accept) { static_cast<void>(accept); }
    // True while a dialog or a modal pop-up of the editor runs: it must be neither closed nor
    // replaced then.
    virtual bool isBusy() { return false; }

    // Writes the modified value to the cell the editor opened on: false when unchanged, without
    // data, invalid, read-only, refused or reset during the write. Success makes the written
    // value the new start value.
    bool commit();

    IController* listener;
    int startReason;
    kiv::BField startValue;
    std::wstring fieldName;
    std::string recordId;

protected:
    IEditor(int reason, IController* controller, const std::wstring& field,
            const std::string& record, const kiv::BField& cell);
    virtual ~IEditor() = default;

    // Set by close(): a closed editor that still waits for its deletion reports nothing (its
    // focus loss would end the next edit).
    void markClosed() { closed_ = true; }
    bool isClosed() const { return closed_; }
    // A focus loss ends the edit with a commit, unless the editor is closed or keeps the focus.
    void endOnFocusLoss(bool keepsFocus);

private:
    bool closed_ = false;
};

class IKeyEventListener {
public:
    // Always true.
    virtual bool onKeyEvent(QKeyEvent* event) = 0;
    virtual bool onEnterKey() { return true; }

protected:
    ~IKeyEventListener() = default;
};

}  // namespace G3

// Widget editors answer qt_metacast("G3::IEditor") with their editor part.
Q_DECLARE_INTERFACE(G3::IEditor, "G3::IEditor")
Q_DECLARE_INTERFACE(G3::IKeyEventListener, "G3::IKeyEventListener")
