/*
 * Builds the common widgets of a colour picker dialog and shows the chosen colour in them.
 * buildPickerFrame comes first, as it creates the dialog's layout that addPickerButtons appends
 * to. The button and label it hands out are the ones showPickedColor can then fill.
 */
#include "kiv.grid3/value/pickercolors.h"

#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace G3 {

// The returned grid has only row 0 filled, so a dialog can add its own rows from row 1 on. The
// widgets belong to the dialog through their Qt parents, and button and text are out-parameters
// that are overwritten.
QGridLayout* buildPickerFrame(QDialog& dialog, const QString& name, const QSize& size,
                              const QString& title, const QString& mainLayout, bool fixedHeight,
                              QPushButton*& button, QLabel*& text) {
    if (dialog.objectName().isEmpty()) dialog.setObjectName(name);
    dialog.resize(size);
    dialog.setWindowTitle(title);
    auto* main = new QVBoxLayout(&dialog);
    main->setObjectName(mainLayout);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    // Nesting the grid in the main layout leaves room below it for the button box.
    main->addLayout(grid);
    auto* label = new QLabel(QStringLiteral("颜色："), &dialog);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    auto* colorBox = new QWidget(&dialog);
    colorBox->setObjectName(QStringLiteral("widget"));
    if (fixedHeight) colorBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* colorRow = new QHBoxLayout(colorBox);
    colorRow->setObjectName(QStringLiteral("horizontalLayout"));
    colorRow->setSpacing(4);
    colorRow->setContentsMargins(0, 0, 0, 0);
    button = new QPushButton(colorBox);
    button->setObjectName(QStringLiteral("pushColorButton"));
    button->setFixedSize(32, 24);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setIconSize(QSize(64, 16));
    colorRow->addWidget(button);
    text = new QLabel(colorBox);
    text->setObjectName(QStringLiteral("ColorTextlabel"));
    text->setSizePolicy(QSizePolicy::MinimumExpanding,
                        fixedHeight ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    colorRow->addWidget(text);
    grid->addWidget(colorBox, 0, 1);
    return grid;
}

void addPickerButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, &dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Appended at the end, so rows put in the main layout later would stand below the buttons.
    dialog.layout()->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}

void showPickedColor(const QColor& colour, QLabel& label, QPushButton& button) {
    label.setText(QStringLiteral("[%1,%2,%3](%4)")
                      .arg(colour.red())
                      .arg(colour.green())
                      .arg(colour.blue())
                      .arg(colour.alpha()));
    // A button of 32 by 24 gives a swatch of 24 by 16. The pixmap is at least 1 by 1, because a
    // pixmap with a zero side is null and could not be filled.
    const int width = button.width() - 8;
    const int height = button.height() - 8;
    QPixmap swatch(qMax(width, 1), qMax(height, 1));
    swatch.fill(colour);
    button.setIcon(QIcon(swatch));
    button.setIconSize(QSize(width, height));
}

}  // namespace G3
