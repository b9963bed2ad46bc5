#pragma once
// What the pen and brush dialogs share: the colour row, the colour label "[r,g,b](a)" and the
// colour button's icon, filled with the colour, 8 pixels smaller than the button.

class QColor;
class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QSize;
class QString;

namespace G3 {

// The frame of a picker dialog: its name (when it has none), size and title, the main
// vertical layout holding the grid "gridLayout_2", whose row 0 is the label "颜色：" and the
// container "widget" with the colour button "pushColorButton" and the colour text
// "ColorTextlabel" (a fixed-height row keeps the container and the text at their height).
QGridLayout* buildPickerFrame(QDialog& dialog, const QString& name, const QSize& size,
                              const QString& title, const QString& mainLayout, bool fixedHeight,
                              QPushButton*& button, QLabel*& text);
// The button box "buttonBox" (OK, Cancel) at the end of the main layout.
void addPickerButtons(QDialog& dialog);

void showPickedColor(const QColor& colour, QLabel& label, QPushButton& button);

}  // namespace G3
