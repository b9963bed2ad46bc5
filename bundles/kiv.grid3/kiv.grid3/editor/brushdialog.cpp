#include "kiv.grid3/editor/brushdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kiv.grid3/editor/dialogrunner.h"
#include "kiv.grid3/value/pickercolors.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv.gui/platform/text.h"
#include "kiv/runtime/language.h"

namespace {

struct BrushCell {
    int style;
    const char* text;
    int row;
    int column;
    int container;
};

constexpr BrushCell kBrushCells[] = {
    {0, "Qt::NoBrush", 0, 0, 3},
    {1, "Qt::SolidPattern", 0, 1, 4},
    {2, "Qt::Dense1Pattern", 0, 2, 5},
    {3, "Qt::Dense2Pattern", 1, 0, 6},
    {4, "Qt::Dense3Pattern", 1, 1, 7},
    {5, "Qt::Dense4Pattern", 1, 2, 10},
    {6, "Qt::Dense5Pattern", 2, 0, 12},
    {7, "Qt::Dense6Pattern", 2, 1, 11},
    {8, "Qt::Dense7Pattern", 2, 2, 13},
    {9, "Qt::HorPattern", 3, 0, 15},
    {10, "Qt::VerPattern", 3, 1, 14},
    {11, "Qt::CrossPattern", 3, 2, 16},
    {12, "Qt::BDiagPattern", 4, 0, 18},
    {13, "Qt::FDiagPattern", 4, 1, 9},
    {14, "Qt::DiagCrossPattern", 4, 2, 17},
    {15, "Qt::LinearGradientPattern", 5, 0, 8},
    {16, "Qt::RadialGradientPattern", 5, 1, 19},
    {17, "Qt::ConicalGradientPattern", 5, 2, 2},
    {24, "Qt::TexturePattern", 6, 0, 20},
};

QString brushText(const char* text) {
    return kiv::gui::platform::fromWide(
        kiv::tr(std::string("BrushDialog"), kiv::gui::platform::toWide(QString::fromUtf8(text))));
}

}  // namespace

BrushStyleWidget::BrushStyleWidget(QWidget* parent) : QWidget(parent) {}

void BrushStyleWidget::setStyle(int style) {
    style_ = style;
    update();
}

void BrushStyleWidget::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), height(), static_cast<Qt::BrushStyle>(style_));
    }
    QWidget::paintEvent(event);
}

BrushDialog::BrushDialog(const QBrush& brush, QWidget* parent) : QDialog(parent), brush_(brush) {
    buildForm();
    connect(colorButton_, &QPushButton::clicked, this, &BrushDialog::setBrushColor);
}

void BrushDialog::buildForm() {
    QGridLayout* grid = G3::buildPickerFrame(
        *this, QStringLiteral("BrushDialog"), QSize(664, 641), brushText("Dialog"),
        QStringLiteral("verticalLayout_22"), true, colorButton_, colorText_);

    auto* group = new QGroupBox(QStringLiteral("笔刷样式"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setMaximumSize(16777215, 16777215);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_21"));
    groupLayout->setSpacing(2);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    auto* cells = new QGridLayout();
    cells->setObjectName(QStringLiteral("gridLayout"));
    groupLayout->addLayout(cells);
    grid->addWidget(group, 1, 0, 1, 2);

    for (const BrushCell& cell : kBrushCells) {
        auto* container = new QWidget(group);
        container->setObjectName(QStringLiteral("widget_%1").arg(cell.container));
        auto* column = new QVBoxLayout(container);
        column->setObjectName(cell.container == 2
                                  ? QStringLiteral("verticalLayout")
                                  : QStringLiteral("verticalLayout_%1").arg(cell.container));
        column->setSpacing(2);
        auto* swatch = new BrushStyleWidget(container);
        swatch->setObjectName(QStringLiteral("bs_%1").arg(cell.style));
        swatch->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        swatch->setStyle(cell.style);
        column->addWidget(swatch);
        auto* button = new QRadioButton(brushText(cell.text), container);
        button->setObjectName(QStringLiteral("radioButton_%1").arg(cell.style));
        column->addWidget(button);
        styleButtons_[cell.style] = button;
        const int style = cell.style;
        connect(button, &QRadioButton::clicked, this, [this, style] { chooseStyle(style); });
        cells->addWidget(container, cell.row, cell.column, 1, cell.style == 24 ? 3 : 1);
    }

    G3::addPickerButtons(*this);
}

QRadioButton* BrushDialog::styleButton(int style) const {
    auto found = styleButtons_.find(style);
    return found != styleButtons_.end() ? found->second : nullptr;
}

void BrushDialog::chooseStyle(int style) {
    G3::setBrushStyleNumber(brush_, style);
    for (const auto& [number, button] : styleButtons_) button->setChecked(number == style);
}

void BrushDialog::setBrushColor(bool) {
    QColor chosen;
    if (!G3::DialogRunner::current().pickColor(brush_.color(), QString(), false, chosen)) return;
    brush_.setColor(chosen);
    updateColor();
}

void BrushDialog::updateColor() {
    G3::showPickedColor(brush_.color(), *colorText_, *colorButton_);
}

// The platform runner's brush picker is this dialog.
bool G3::DialogRunner::pickBrush(const QBrush& start, QBrush& chosen) {
    BrushDialog dialog(start, nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.brush();
    return true;
}
