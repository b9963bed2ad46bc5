/*
 * Edits a copy of a pen in a modal form; the caller reads the copy back after an accepted dialog.
 * The constructor builds the widgets, wires them and only then fills them from pen_, so filling
 * the width and the custom dash text already runs their change handlers. After that each handler
 * writes straight into pen_, and the colour and line style handlers also refresh what shows them.
 * A custom dash is converted both ways between QPen's pattern and a text of dashes and spaces.
 */
#include "kiv.grid3/editor/pendialog.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>
#include <charconv>

#include "kiv.grid3/editor/dialogrunner.h"
#include "kiv.grid3/value/pickercolors.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv.gui/platform/text.h"
#include "kiv/runtime/language.h"

namespace {

QString penText(const char* text) {
    return kiv::gui::platform::fromWide(
        kiv::tr(std::string("PenDialog"), kiv::gui::platform::toWide(QString::fromUtf8(text))));
}

// "%g" in the C locale.
QString widthText(double width) {
    char buffer[32];
    // to_chars writes no terminator, so the length comes from result.ptr. Six significant digits
    // turn 2.50 into "2.5" and 1.2345678 into "1.23457".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, width, std::chars_format::general, 6);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

QRadioButton* addRadio(QLayout& layout, QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    layout.addWidget(button);
    return button;
}

QGroupBox* addGroup(QWidget* parent, const QString& name, const char* title,
                    const QString& layoutName) {
    auto* group = new QGroupBox(penText(title), parent);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    layout->setObjectName(layoutName);
    return group;
}

}  // namespace

PenDialog::PenDialog(const QPen& pen, QWidget* parent) : QDialog(parent), pen_(pen) {
    buildForm();
    // The C locale matches widthText() and onWidthTextChanged(), so a point is the decimal sign
    // whatever the user's locale is. The validator filters typing only; setText() goes past it.
    auto* validator = new QDoubleValidator(0, 100, 2, width_);
    validator->setLocale(QLocale::c());
    width_->setValidator(validator);
    connect(width_, &QLineEdit::textChanged, this, &PenDialog::onWidthTextChanged);
    // The buttons are wired to clicked, which setChecked() does not emit, so the checks set below
    // and in updateStyleButtons() do not come back as a user's choice.
    connect(colorButton_, &QPushButton::clicked, this, &PenDialog::setPenColor);
    connect(caps_[0], &QRadioButton::clicked, this, &PenDialog::setFlatCap);
    connect(caps_[1], &QRadioButton::clicked, this, &PenDialog::setSquareCap);
    connect(caps_[2], &QRadioButton::clicked, this, &PenDialog::setRoundCap);
    connect(joins_[0], &QRadioButton::clicked, this, &PenDialog::setBevelJoin);
    connect(joins_[1], &QRadioButton::clicked, this, &PenDialog::setMiterJoin);
    connect(joins_[2], &QRadioButton::clicked, this, &PenDialog::setRoundJoin);
    connect(lines_[0], &QRadioButton::clicked, this, &PenDialog::setSolidLine);
    connect(lines_[1], &QRadioButton::clicked, this, &PenDialog::setDashLine);
    connect(lines_[2], &QRadioButton::clicked, this, &PenDialog::setDotLine);
    connect(lines_[3], &QRadioButton::clicked, this, &PenDialog::setDashDotLine);
    connect(lines_[4], &QRadioButton::clicked, this, &PenDialog::setDashDotDotLine);
    connect(lines_[5], &QRadioButton::clicked, this, &PenDialog::setCustomDashLine);
    connect(customEdit_, &QTextEdit::textChanged, this, &PenDialog::onCustomDashTextChanged);
    const Qt::PenStyle samples[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                    Qt::DashDotDotLine};
    for (int i = 0; i < 5; ++i) drawStyleIcon(*lines_[i], samples[i]);
    // Fires textChanged, so the pen's width is at once read back from this text, with its six
    // significant digits.
    width_->setText(widthText(pen_.widthF()));
    updateColor();
    switch (pen_.capStyle()) {
        case Qt::FlatCap:
            caps_[0]->setChecked(true);
            break;
        case Qt::SquareCap:
            caps_[1]->setChecked(true);
            break;
        case Qt::RoundCap:
            caps_[2]->setChecked(true);
            break;
        default:
            break;
    }
    // Another join, such as Qt::SvgMiterJoin, leaves the three buttons unchecked, and the pen
    // keeps it until one is clicked.
    switch (pen_.joinStyle()) {
        case Qt::BevelJoin:
            joins_[0]->setChecked(true);
            break;
        case Qt::MiterJoin:
            joins_[1]->setChecked(true);
            break;
        case Qt::RoundJoin:
            joins_[2]->setChecked(true);
            break;
        default:
            break;
    }
    updateStyleButtons();
}

// Creates the widgets that the constructor wires and fills, so it must run before them. The shared
// frame supplies the grid, the colour button and the colour text; rows 1 to 5 are filled here.
void PenDialog::buildForm() {
    QGridLayout* grid =
        G3::buildPickerFrame(*this, QStringLiteral("PenDialog"), QSize(539, 572), penText("Dialog"),
                             QStringLiteral("verticalLayout_2"), false, colorButton_, colorText_);

    auto* widthLabel = new QLabel(QStringLiteral("线宽："), this);
    widthLabel->setObjectName(QStringLiteral("label_5"));
    grid->addWidget(widthLabel, 1, 0);
    width_ = new QLineEdit(this);
    width_->setObjectName(QStringLiteral("lineEdit_width"));
    grid->addWidget(width_, 1, 1);

    QGroupBox* capGroup =
        addGroup(this, QStringLiteral("groupBox"), "Cap Style", QStringLiteral("verticalLayout"));
    capGroup->setMaximumHeight(100);
    const char* capTexts[] = {"Flat", "Square", "Round"};
    for (int i = 0; i < 3; ++i) {
        caps_[i] = addRadio(*capGroup->layout(), capGroup,
                            QStringLiteral("radioButton_cs%1").arg(i + 1), penText(capTexts[i]));
    }
    grid->addWidget(capGroup, 2, 0, 1, 2);

    QGroupBox* joinGroup = addGroup(this, QStringLiteral("groupBox_2"), "Join Style",
                                    QStringLiteral("verticalLayout_3"));
    joinGroup->setMaximumHeight(120);
    const char* joinTexts[] = {"Bevel", "Miter", "Round"};
    for (int i = 0; i < 3; ++i) {
        joins_[i] = addRadio(*joinGroup->layout(), joinGroup,
                             QStringLiteral("radioButton_js%1").arg(i + 1), penText(joinTexts[i]));
    }
    grid->addWidget(joinGroup, 3, 0, 1, 2);

    QGroupBox* lineGroup = addGroup(this, QStringLiteral("groupBox_3"), "Pen Style",
                                    QStringLiteral("verticalLayout_4"));
    for (int i = 0; i < 5; ++i) {
        lines_[i] = addRadio(*lineGroup->layout(), lineGroup,
                             QStringLiteral("radioButton_ps%1").arg(i + 1), QString());
    }
    // Qt groups auto-exclusive radio buttons by parent widget. Inside this box the custom button
    // stands apart from the five above, so clicking one of those does not uncheck it;
    // updateStyleButtons() does.
    auto* customBox = new QWidget(lineGroup);
    customBox->setObjectName(QStringLiteral("widget_2"));
    customBox->setMinimumSize(20, 20);
    auto* customRow = new QHBoxLayout(customBox);
    customRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    customRow->setContentsMargins(0, 0, 0, 0);
    lines_[5] =
        addRadio(*customRow, customBox, QStringLiteral("radioButton_ps6"), penText("Custom"));
    lines_[5]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lines_[5]->setMinimumSize(65, 16);
    lines_[5]->setMaximumWidth(70);
    customSample_ = new QLabel(customBox);
    customSample_->setObjectName(QStringLiteral("CustomPenLabel"));
    customSample_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    customSample_->setMinimumSize(400, 16);
    customRow->addWidget(customSample_);
    customRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lineGroup->layout()->addWidget(customBox);
    customEdit_ = new QTextEdit(lineGroup);
    customEdit_->setObjectName(QStringLiteral("CustomEdit"));
    customEdit_->setMinimumWidth(50);
    lineGroup->layout()->addWidget(customEdit_);
    grid->addWidget(lineGroup, 4, 0, 1, 2);

    auto* hint = new QLabel(
        QStringLiteral(
            "线性模式：用\"-\"字符代表实线，用空格字符代表间隔，示例\"--     -----     \""),
        this);
    hint->setObjectName(QStringLiteral("label_2"));
    hint->setMinimumSize(16, 16);
    grid->addWidget(hint, 5, 0, 1, 2);

    // The cast is unchecked: it needs the frame's outer layout to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    G3::addPickerButtons(*this);
}

// Text that is no number, such as an empty field, leaves the last readable width in the pen.
void PenDialog::onWidthTextChanged(const QString& text) {
    bool ok = false;
    const double width = QLocale::c().toDouble(text, &ok);
    if (ok) pen_.setWidthF(width);
}

void PenDialog::setPenColor(bool) {
    QColor chosen;
    if (!G3::DialogRunner::current().pickColor(pen_.color(), QStringLiteral("Select Pen Color"),
                                               true, chosen)) {
        return;
    }
    pen_.setColor(chosen);
    updateColor();
}

// QPen::setStyle drops the dash pattern when the style changes, so a switch to Custom starts with
// an empty text and a switch away loses the typed one.
void PenDialog::chooseLine(Qt::PenStyle style) {
    pen_.setStyle(style);
    updateStyleButtons();
}

void PenDialog::updateColor() {
    G3::showPickedColor(pen_.color(), *colorText_, *colorButton_);
}

void PenDialog::updateStyleButtons() {
    for (QRadioButton* button : lines_) button->setChecked(false);
    // Qt numbers the styles from SolidLine, 1, to CustomDashLine, 6, and lines_ keeps that order:
    // DashDotLine is 4 and checks lines_[3]. NoPen is 0 and has no button.
    const int style = pen_.style();
    if (style >= 1 && style <= 6) lines_[style - 1]->setChecked(true);
    updateCustomDash();
}

void PenDialog::updateCustomDash() {
    if (pen_.style() != Qt::CustomDashLine) {
        customEdit_->setVisible(false);
        customSample_->setVisible(false);
        return;
    }
    customEdit_->setVisible(true);
    customSample_->setVisible(true);
    // Runs onCustomDashTextChanged() through textChanged, so the pattern is read back from the
    // text in whole numbers: 2.5 and 3 become two dashes and three spaces, which parse as 2 and 3.
    customEdit_->setPlainText(dashPatternText(pen_.dashPattern()));
    drawCustomSample(*customSample_);
}

// Runs while the user types, so it must not go through updateCustomDash(), which would replace the
// text and call back here. The parsed pattern can have an odd count ("-- -" gives 2, 1, 1) while
// QPen wants an even one, so it is set through the helper.
void PenDialog::onCustomDashTextChanged() {
    G3::setEvenDashPattern(pen_, parseDashText(customEdit_->toPlainText()));
    drawCustomSample(*customSample_);
}

QString PenDialog::dashPatternText(const QVector<qreal>& pattern) {
    QString text;
    for (int i = 0; i < pattern.size(); ++i) {
        // Even places are dashes and odd ones gaps: 2, 1, 3, 1 becomes "-- --- ". An entry below 1
        // adds no character, so its neighbours join into one run.
        const int count = static_cast<int>(pattern[i]);
        if (count >= 1) text += QString(count, i % 2 == 0 ? QChar('-') : QChar(' '));
    }
    return text;
}

// Pushes a run's length when the other kind starts, so entries alternate, beginning with a dash.
// "--   ----" pushes 2 at the first space, 3 at the next dash and 4 after the loop. Any character
// other than a space counts as a dash.
QVector<qreal> PenDialog::parseDashText(const QString& text) {
    QVector<qreal> pattern;
    int dashes = 0;
    int gaps = 0;
    bool leading = true;
    bool inDash = true;
    for (const QChar c : text) {
        const bool space = c == QChar(' ');
        if (leading && space) continue;
        leading = false;
        if (inDash) {
            if (!space) {
                ++dashes;
            } else {
                pattern.push_back(dashes);
                dashes = 0;
                gaps = 1;
                inDash = false;
            }
        } else if (space) {
            ++gaps;
        } else {
            pattern.push_back(gaps);
            gaps = 0;
            dashes = 1;
            inDash = true;
        }
    }
    // The last run has no successor to push it. For empty or all-space text this is a single 0, so
    // the result is never empty.
    pattern.push_back(inDash ? dashes : gaps);
    return pattern;
}

// The pixmap is 8 pixels smaller each way than the given size, with the line at half its height:
// 100 by 30 gives 92 by 22 and y = 11. The minimum of 1 avoids a null pixmap, which QPainter
// cannot paint on.
QPixmap PenDialog::sample(const QSize& size, const QPen& line) const {
    const int width = size.width();
    const int height = size.height();
    QPixmap pixmap(qMax(width - 8, 1), qMax(height - 8, 1));
    pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&pixmap);
    painter.setPen(line);
    painter.drawLine(0, height / 2 - 4, width - 8, height / 2 - 4);
    return pixmap;
}

// Shows the pattern alone, in black and 3 wide, not the pen's own colour and width. Qt measures
// dashes in pen widths, so an entry of 2 stands for 6 pixels.
void PenDialog::drawCustomSample(QLabel& label) {
    QPen line(Qt::black, 3, Qt::CustomDashLine);
    line.setDashPattern(pen_.dashPattern());
    label.setPixmap(sample(label.size(), line));
}

void PenDialog::drawStyleIcon(QRadioButton& button, Qt::PenStyle style) {
    button.setIcon(QIcon(sample(button.size(), QPen(Qt::black, 3, style))));
    button.setIconSize(button.size());
}

// The platform runner's pen picker is this dialog.
bool G3::DialogRunner::pickPen(const QPen& start, QPen& chosen) {
    // exec() blocks until the dialog ends; a cancel leaves chosen as the caller passed it.
    PenDialog dialog(start, nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.pen();
    return true;
}
