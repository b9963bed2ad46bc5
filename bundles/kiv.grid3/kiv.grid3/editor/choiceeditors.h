#pragma once
// The choice cell editors: GComboBoxEditor ("combobox") over the field type's value set,
// GCustomComboxEditor ("customcombobox") over entries the owner supplies, and GCheckBoxEditor
// ("checkbox"), which toggles a two-state value. Closed sets, custom lists without text entry
// and the check box write each change at once.

#include <QComboBox>
#include <map>
#include <string>
#include <vector>

#include "kiv.grid3/editor/ieditor.h"

namespace kiv {
class BTableMetaMetaDefine;
}

class GComboBoxEditor : public QComboBox, public G3::IEditor {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor)

public:
    GComboBoxEditor(int reason, G3::IController* controller, const std::wstring& field,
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

    // The item position of a text, -1 when the set has none.
    int positionOf(const std::wstring& text) const;

protected:
    ~GComboBoxEditor() override = default;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onTextChanged(const QString& text);

private:
    bool isOpenSet() const;
    std::wstring chosenText() const;
    // Puts a display text on screen: false when a closed set has no item for it.
    bool showText(const std::wstring& shown);
    void showCurrent();

    const kiv::BTableMetaMetaDefine* type_;
    bool firstPlacement_ = true;
    std::map<std::wstring, int> indexMap_;
    kiv::BField current_;
};

class GCustomComboxEditor : public QComboBox, public G3::IEditor {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor)

public:
    GCustomComboxEditor(int reason, G3::IController* controller, const std::wstring& field,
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
    ~GCustomComboxEditor() override = default;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onTextChanged(const QString& text);

private:
    int positionOf(const std::wstring& text) const;
    void showText(const std::wstring& shown);
    void showCurrent();

    bool firstPlacement_ = true;
    bool textEntry_ = true;
    std::vector<std::wstring> entries_;
    kiv::BField current_;
};

class GCheckBoxEditor : public QWidget, public G3::IEditor {
public:
    GCheckBoxEditor(int reason, G3::IController* controller, const std::wstring& field,
                    const std::string& record, const kiv::BField& cell, QWidget* parent);

    void activate() override { setFocus(Qt::OtherFocusReason); }
    void place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
               GCellStyle* style) override;
    void hide() override { setVisible(false); }
    const kiv::BField* value() override { return &current_; }
    bool setValue(const kiv::BField& cell) override;
    bool isModified() override;
    void close() override;

    // "是" or "1" becomes 0, anything else 1; then the change is written.
    void toggle();
    GCellStyle* style() const { return style_; }

protected:
    ~GCheckBoxEditor() override = default;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    GCellStyle* style_ = nullptr;
    kiv::BField current_;
};
