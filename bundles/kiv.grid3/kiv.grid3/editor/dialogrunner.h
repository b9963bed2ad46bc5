#pragma once
// G3::DialogRunner: how the cell pickers and the pen and brush dialogs run their modal dialogs
// (the platform colour and font dialogs, the pen and brush dialogs). One runner is current;
// tests put a scripted one in its place. Each answers false when the dialog was cancelled.
// The platform pen and brush pickers are defined beside their dialogs (pendialog.cpp,
// brushdialog.cpp).

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

namespace G3 {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;

    virtual bool pickColor(const QColor& start, const QString& title, bool showAlpha,
                           QColor& chosen);
    virtual bool pickFont(const QFont& start, QFont& chosen);
    virtual bool pickPen(const QPen& start, QPen& chosen);
    virtual bool pickBrush(const QBrush& start, QBrush& chosen);

    static DialogRunner& current();
    // Makes the runner current (not owned); null brings the platform runner back.
    static void replace(DialogRunner* runner);
};

}  // namespace G3
