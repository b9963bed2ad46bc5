#pragma once
// The calendar cell editors: GDateEditor ("date") and GDateTimeEditor ("datetime"), spin boxes
// with a calendar pop-up. Each change is checked with the controller at once; the value is
// written when the edit ends. An empty cell opens on today and counts as changed only when the
// user moves it; an unchanged date-time keeps its milliseconds and is not modified.

#include <QDateEdit>
#include <QDateTimeEdit>

#include "kiv.grid3/editor/ieditor.h"

class GDateEditor : public QDateEdit, public G3::IEditor {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor)

public:
    GDateEditor(int reason, G3::IController* controller, const std::wstring& field,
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
    ~GDateEditor() override = default;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onDateChanged(const QDate& date);

private:
    QDate opened_;
    kiv::BField current_;
};

class GDateTimeEditor : public QDateTimeEdit, public G3::IEditor {
    Q_OBJECT
    Q_INTERFACES(G3::IEditor)

public:
    GDateTimeEditor(int reason, G3::IController* controller, const std::wstring& field,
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
    ~GDateTimeEditor() override = default;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onDateTimeChanged(const QDateTime& dateTime);

private:
    QDateTime opened_;
    kiv::BField current_;
};
