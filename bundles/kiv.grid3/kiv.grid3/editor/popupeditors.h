#pragma once
// The pop-up cell editors: GFieldSelectEditor ("fieldselect") takes a value a pop-up module
// hands back under a pop-up field, GObjectEditor ("objecteditor") a reference key chosen in
// one. Both show a one-line edit over the cell and the pop-up's window next to it, or run its
// scene as a modal dialog when the pop-up asks for that. Their options come from the cell's
// editor parameters: "component" (the pop-up module, a module path), "opened" (typing allowed)
// and, for the field select, "popupfield". An editor exists only with a pop-up.

#include <QWidget>
#include <string>

#include "kiv.grid3/editor/ieditor.h"

class QLineEdit;

namespace G3 {
class PopupEditBridge;
}
namespace kiv::data {
class Record;
class Variant;
}  // namespace kiv::data

class GPopupEditor : public QWidget, public G3::IEditor, public G3::IKeyEventListener {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor G3::IKeyEventListener)

public:
    bool isInline() override;
    void activate() override;
    void place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
               GCellStyle* style) override;
    void hide() override;
    bool setValue(const kiv::BField& cell) override;
    void close() override;
    bool isBusy() override { return busy_; }

    bool onKeyEvent(QKeyEvent* event) override;

    QLineEdit* lineEdit() const { return line_; }
    G3::PopupEditBridge* bridge() const { return bridge_; }
    bool isConnected() const { return connected_; }

protected:
    GPopupEditor(int reason, G3::IController* controller, const std::wstring& field,
                 const std::string& record, const kiv::BField& cell, QWidget* parent);
    ~GPopupEditor() override = default;

    // The editor parameters, read once; false without data or without a "component".
    bool readDefine();
    // Opens the pop-up with the key and field "onInit" receives and the values record; makes
    // the line edit. False when no pop-up came about.
    bool openPopup(const std::string& initKey, const std::wstring& popupField,
                   const kiv::data::Record& values, bool shortScreen);
    // The modal dialog ran with this result.
    virtual void modalEnded(int result) { static_cast<void>(result); }
    virtual void typed(const QString& text);
    void disconnectPopup() { connected_ = false; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    const kiv::data::Record* define_ = nullptr;
    bool opened_ = false;
    QLineEdit* line_ = nullptr;
    G3::PopupEditBridge* bridge_ = nullptr;
    kiv::BField current_;

private:
    void typeIntoLine(QKeyEvent* event);

    bool connected_ = false;
    bool busy_ = false;
    bool typingIntoLine_ = false;
};

class GFieldSelectEditor : public GPopupEditor {
    Q_OBJECT

public:
    GFieldSelectEditor(int reason, G3::IController* controller, const std::wstring& field,
                       const std::string& record, const kiv::BField& cell, QWidget* parent);

    // False when no pop-up came about.
    bool open();

    const kiv::BField* value() override { return &current_; }
    bool isModified() override;
    void popupValueChanged() override;
    void popupRequestClose(bool accept) override;

    const std::wstring& popupField() const { return popupField_; }

protected:
    ~GFieldSelectEditor() override = default;
    // The dialog's own result is not used: only a close request ends the edit.
    void modalEnded(int result) override;

private:
    enum class Closing { None, Commit, Cancel };
    void endEdit(bool commit);
    void showHanded(const kiv::data::Variant& handed);

    std::wstring popupField_;
    // The close request made while the modal dialog ran.
    Closing closing_ = Closing::None;
};

class GObjectEditor : public GPopupEditor {
    Q_OBJECT

public:
    GObjectEditor(int reason, G3::IController* controller, const std::wstring& field,
                  const std::string& record, const kiv::BField& cell, QWidget* parent);

    bool open();

    const kiv::BField* value() override;
    bool isModified() override;
    void popupValueChanged() override;
    void popupRequestClose(bool accept) override;

    const std::string& objectIdText() const { return objectId_; }

protected:
    ~GObjectEditor() override = default;
    void modalEnded(int result) override;
    void typed(const QString& text) override;

private:
    bool isCompound() const;
    bool referencedText(std::wstring& out) const;
    void showText(const std::wstring& text);

    std::wstring keyField_;
    std::string objectId_;
    kiv::BField keyValue_;
    bool modified_ = false;
};
