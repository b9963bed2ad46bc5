/*
 * Builds a tabbed options dialog by hand and keeps its controls in step with a private option
 * tree. The constructor creates the widgets, then connects them, so each slot finds its pointers
 * set. setData copies a tree in and fills the display and page controls; after that each user edit
 * is written to the display, snap or page branch at once, without waiting for OK. The buttons only
 * close the dialog with a result code, and copyDataTo hands the edited tree back. Call setData
 * before showing the dialog, since the controls and the colour swatch otherwise show placeholders.
 */
#include "libpxlent/dialogs/optiondialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>

#include "kx/base/encoding.h"
#include "kx/base/language.h"

namespace {

// The parent owns the label, so callers may drop the returned pointer or chain setGeometry onto
// it. The 65 x 23 minimum is also the size the page tab gives its labels.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool smallFont) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumSize(65, 23);
    if (smallFont) {
        // Changes a copy of the label's current font, so the family and style stay and only the
        // size becomes 10 points.
        QFont font = label->font();
        font.setPointSize(10);
        label->setFont(font);
    }
    return label;
}

QCheckBox* makeCheck(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumHeight(23);
    // Right-to-left layout puts the indicator at the right edge of the cell; the boxes have no
    // text, as their captions are separate labels.
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// Order matters: buildWidgets assigns the pointers that the rest of the constructor uses,
// connectControls included.
OptionDialog::OptionDialog(QWidget* parent) : QDialog(parent) {
    buildWidgets();

    // Grey is a placeholder for the swatch until setData calls showColor with the stored colour.
    QPalette palette = pageColor_->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::gray, Qt::SolidPattern));
    pageColor_->setPalette(palette);
    tabWidget_->setCurrentIndex(0);

    // Each edit owns its validator. Accepted text is a number from 0 to 10000 with at most two
    // decimals, such as 210.55. While the text is not acceptable, for instance empty, QLineEdit
    // does not emit editingFinished, so the tree keeps its previous size.
    for (QLineEdit* edit : {pageWidth_, pageHeight_}) {
        auto* validator = new QDoubleValidator(0, 10000, 2, edit);
        edit->setValidator(validator);
    }
    connectControls();

    // The page-display row stays out of sight, yet its box is still filled by setData and its flag
    // still travels with the tree.
    displayPage_->hide();
    displayPageLabel_->hide();
    snapTab_->hide();
    // removeTab takes the page out of the tab bar without deleting it, so the snap boxes and their
    // connections stay valid. The lookup by indexOf keeps this right if the tab order changes.
    tabWidget_->removeTab(tabWidget_->indexOf(snapTab_));
}

OptionDialog::~OptionDialog() = default;

void OptionDialog::buildWidgets() {
    setObjectName(QStringLiteral("OptionDialog"));
    setWindowTitle(tr(" 选项"));
    resize(498, 378);
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    tabWidget_ = new QTabWidget(this);
    tabWidget_->setObjectName(QStringLiteral("tabWidget"));
    gridLayout->addWidget(tabWidget_, 0, 0);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget"));
    auto* horizontalLayout = new QHBoxLayout(buttons);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The expanding spacer takes up the free width and pushes both buttons to the right.
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton_ = makeButton(buttons, "OKButton", tr("确定"));
    cancelButton_ = makeButton(buttons, "CancelButton", tr("取消"));
    horizontalLayout->addWidget(okButton_);
    horizontalLayout->addWidget(cancelButton_);
    gridLayout->addWidget(buttons, 1, 0);

    // Display tab.
    auto* tab1 = new QWidget();
    tab1->setObjectName(QStringLiteral("tab_1"));
    auto* layoutWidget = new QWidget(tab1);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(9, 9, 171, 91);
    auto* gridLayout2 = new QGridLayout(layoutWidget);
    gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout2->setContentsMargins(0, 0, 0, 0);
    displayGrid_ = makeCheck(layoutWidget, "checkBox_Display_Grid");
    displayRuler_ = makeCheck(layoutWidget, "checkBox_Display_Ruler");
    displayPage_ = makeCheck(layoutWidget, "checkBox_Display_Page");
    displayPageLabel_ = makeLabel(layoutWidget, "label_3", tr("页面："), false);
    gridLayout2->addWidget(makeLabel(layoutWidget, "label", tr("网格线："), true), 0, 0);
    gridLayout2->addWidget(displayGrid_, 0, 1);
    gridLayout2->addWidget(makeLabel(layoutWidget, "label_2", tr("标尺参考线："), true), 1, 0);
    gridLayout2->addWidget(displayRuler_, 1, 1);
    gridLayout2->addWidget(displayPageLabel_, 2, 0);
    gridLayout2->addWidget(displayPage_, 2, 1);
    tabWidget_->addTab(tab1, tr("显示"));

    // Snap tab: built, then taken out of the tab widget.
    snapTab_ = new QWidget();
    snapTab_->setObjectName(QStringLiteral("tab_2"));
    auto* layoutWidget1 = new QWidget(snapTab_);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    layoutWidget1->setGeometry(10, 10, 171, 121);
    auto* gridLayout3 = new QGridLayout(layoutWidget1);
    gridLayout3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout3->setContentsMargins(0, 0, 0, 0);
    snapGrid_ = makeCheck(layoutWidget1, "checkBox_Snap_Grid");
    snapRuler_ = makeCheck(layoutWidget1, "checkBox_Snap_Ruler");
    snapGrip_ = makeCheck(layoutWidget1, "checkBox_Snap_Grip");
    snapOrtho_ = makeCheck(layoutWidget1, "checkBox_Snap_Ortho");
    // Pairs each caption with its box; the position in the array is the grid row, so the third
    // entry, snapGrip_, lands in row 2.
    const struct {
        const char* label;
        QString text;
        QCheckBox* box;
    } snapRows[] = {
        {"label_4", tr("网格线："), snapGrid_},
        {"label_5", tr("标尺参考线："), snapRuler_},
        {"label_6", tr("实体锚点："), snapGrip_},
        {"label_7", tr("正交校正："), snapOrtho_},
    };
    int row = 0;
    for (const auto& snapRow : snapRows) {
        gridLayout3->addWidget(makeLabel(layoutWidget1, snapRow.label, snapRow.text, true), row, 0);
        gridLayout3->addWidget(snapRow.box, row, 1);
        ++row;
    }
    // addTab gives the parentless page a parent, which then deletes it; this ownership outlasts
    // the removal of the tab in the constructor.
    tabWidget_->addTab(snapTab_, tr("捕捉"));

    // Page tab, absolute positions.
    auto* tab3 = new QWidget();
    tab3->setObjectName(QStringLiteral("tab_3"));
    pageEnable_ = new QCheckBox(tr("支持页面信息"), tab3);
    pageEnable_->setObjectName(QStringLiteral("pageEnableCB"));
    pageEnable_->setGeometry(10, 20, 341, 16);
    // Without a layout here, positions are fixed pixels: a label spans x 10 to 75, its edit starts
    // at 81, and the rows are 30 apart. Longer captions need new numbers by hand.
    makeLabel(tab3, "label_8", tr("页面宽度："), true)->setGeometry(10, 50, 65, 23);
    pageWidth_ = makeEdit(tab3, "lineEdit_Page_Width", QRect(81, 50, 133, 23));
    makeLabel(tab3, "label_9", tr("页面高度："), true)->setGeometry(10, 80, 65, 23);
    pageHeight_ = makeEdit(tab3, "lineEdit_Page_Height", QRect(81, 80, 133, 23));

    auto* groupBox = new QGroupBox(tr(" 背景"), tab3);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    // Children of the group box are placed relative to it, so the image edit at y 22 sits at y 152
    // of the tab.
    groupBox->setGeometry(0, 130, 481, 121);
    makeLabel(groupBox, "label_10", tr("背景图片："), false)->setGeometry(11, 21, 65, 23);
    pageImage_ = makeEdit(groupBox, "lineEdit_Page_Image", QRect(82, 22, 321, 20));
    pageImageSelect_ = makeButton(groupBox, "pushButton_Page_ImageSelect", tr("文件选择"));
    pageImageSelect_->setGeometry(410, 21, 60, 23);
    makeLabel(groupBox, "label_11", tr("全屏显示："), false)->setGeometry(11, 50, 65, 23);
    pageFullscreen_ = makeCheck(groupBox, "checkBox_Page_Fullscreen");
    pageFullscreen_->setGeometry(82, 50, 16, 23);
    makeLabel(groupBox, "label_12", tr("背景色："), false)->setGeometry(11, 79, 65, 23);
    pageColor_ = new QWidget(groupBox);
    pageColor_->setObjectName(QStringLiteral("widget_Page_Color"));
    pageColor_->setGeometry(82, 80, 21, 20);
    // A plain QWidget paints its palette's Window brush only with auto-fill on; the swatch would
    // show no colour without it.
    pageColor_->setAutoFillBackground(true);
    pageColorSelect_ = makeButton(groupBox, "pushButton_Page_ColorSelect", tr("颜色选择"));
    pageColorSelect_->setGeometry(110, 80, 60, 23);
    tabWidget_->addTab(tab3, tr("页面设置"));
}

// The check boxes use clicked, which setChecked does not emit, so setData can fill them without
// writing to the tree. pageEnable_ is the exception: stateChanged also fires on changes made by
// code. Many slot names fit Qt's on_objectName_signal pattern; adding connectSlotsByName would
// connect those a second time.
void OptionDialog::connectControls() {
    connect(okButton_, &QPushButton::clicked, this, &OptionDialog::on_OKButton_clicked);
    connect(cancelButton_, &QPushButton::clicked, this, &OptionDialog::on_CancelButton_clicked);
    connect(displayGrid_, &QCheckBox::clicked, this,
            &OptionDialog::on_checkBox_Display_Grid_clicked);
    connect(displayRuler_, &QCheckBox::clicked, this,
            &OptionDialog::on_checkBox_Display_Ruler_clicked);
    connect(displayPage_, &QCheckBox::clicked, this,
            &OptionDialog::on_checkBox_Display_Page_clicked);
    connect(snapGrid_, &QCheckBox::clicked, this, &OptionDialog::on_checkBox_Snap_Grid_clicked);
    connect(snapRuler_, &QCheckBox::clicked, this, &OptionDialog::on_checkBox_Snap_Ruler_clicked);
    connect(snapGrip_, &QCheckBox::clicked, this, &OptionDialog::on_checkBox_Snap_Grip_clicked);
    connect(snapOrtho_, &QCheckBox::clicked, this, &OptionDialog::on_checkBox_Snap_Ortho_clicked);
    connect(pageEnable_, &QCheckBox::stateChanged, this, &OptionDialog::on_page_enable_clicked);
    connect(pageWidth_, &QLineEdit::editingFinished, this,
            &OptionDialog::on_lineEdit_Page_Width_editingFinished);
    connect(pageHeight_, &QLineEdit::editingFinished, this,
            &OptionDialog::on_lineEdit_Page_Height_editingFinished);
    connect(pageImage_, &QLineEdit::editingFinished, this,
            &OptionDialog::on_lineEdit_Page_Image_editingFinished);
    connect(pageImageSelect_, &QPushButton::clicked, this,
            &OptionDialog::on_pushButton_Page_ImageSelect_clicked);
    connect(pageFullscreen_, &QCheckBox::clicked, this,
            &OptionDialog::on_checkBox_Page_Fullscreen_clicked);
    connect(pageColorSelect_, &QPushButton::clicked, this,
            &OptionDialog::on_pushButton_Page_ColorSelect_clicked);
}

// Gives the slots a writable reference into the working tree, so a setValue on it changes what
// copyDataTo later hands out.
kx::Data& OptionDialog::node(const char* name) {
    return data.get(name);
}

// Sets the brush for all colour groups, so the swatch keeps its colour when on_page_enable_clicked
// disables it.
void OptionDialog::showColor(const QColor& shown) {
    QPalette palette = pageColor_->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(shown, Qt::SolidPattern));
    pageColor_->setPalette(palette);
}

// Copies first and then reads from the copy, so the controls and later edits refer to the same
// tree. Missing values fall back to false, 0 or an empty path. The snap boxes are not filled; that
// branch simply passes through.
void OptionDialog::setData(const kx::Data& options) {
    data.copyFrom(options, true);
    const kx::Data& display = data.const_at("display");
    displayGrid_->setChecked(display.getBool("grid", false));
    displayRuler_->setChecked(display.getBool("ruler", false));
    displayPage_->setChecked(display.getBool("page", false));

    const kx::Data& page = data.const_at("page");
    const bool enabled = page.getBool("enable", false);
    // Loading the box must not write "enable" before the tree is complete; the switch below does.
    {
        const QSignalBlocker blocker(pageEnable_);
        pageEnable_->setChecked(enabled);
    }
    // Sizes are shown without decimals: 297.4 appears as 297, while setText emits no
    // editingFinished and so leaves 297.4 in the tree.
    pageWidth_->setText(QString::number(page.getReal("width", 0), 'f', 0));
    pageHeight_->setText(QString::number(page.getReal("height", 0), 'f', 0));
    pageImage_->setText(QString::fromStdWString(kx::toWString(page.getString("image", ""))));
    pageFullscreen_->setChecked(page.getBool("fullscreen", false));
    // The number is packed as AARRGGBB, and the default 0 means fully transparent black. The cast
    // keeps the low 32 bits, so 4294967295 gives opaque white.
    color.setRgba(static_cast<QRgb>(page.getInt("color", 0)));
    showColor(color);

    // Called directly because the box's signal was blocked, and an unchanged state would emit none
    // anyway. This sets the enabled state of the page controls and writes "enable" even when the
    // loaded tree had no such value.
    on_page_enable_clicked(enabled ? Qt::Checked : Qt::Unchecked);
}

void OptionDialog::copyDataTo(kx::Data& options) const {
    options.copyFrom(data, true);
}

void OptionDialog::on_OKButton_clicked() {
    // 1 equals QDialog::Accepted, so exec returns 1 here and 0 after a cancel.
    done(1);
}

void OptionDialog::on_CancelButton_clicked() {
    // Edits already made stay in the working tree after a cancel; they are dropped only because
    // the caller does not call copyDataTo, or when the next setData loads over them.
    reject();
}

void OptionDialog::on_checkBox_Display_Grid_clicked(bool checked) {
    node("display").setValue("grid", checked);
}

void OptionDialog::on_checkBox_Display_Ruler_clicked(bool checked) {
    node("display").setValue("ruler", checked);
}

void OptionDialog::on_checkBox_Display_Page_clicked(bool checked) {
    node("display").setValue("page", checked);
}

void OptionDialog::on_checkBox_Snap_Grid_clicked(bool checked) {
    node("snap").setValue("grid", checked);
}

void OptionDialog::on_checkBox_Snap_Ruler_clicked(bool checked) {
    node("snap").setValue("ruler", checked);
}

void OptionDialog::on_checkBox_Snap_Grip_clicked(bool checked) {
    node("snap").setValue("grip", checked);
}

void OptionDialog::on_checkBox_Snap_Ortho_clicked(bool checked) {
    node("snap").setValue("ortho", checked);
}

// Serves both the box's stateChanged signal and setData. Qt::Unchecked is 0, so any other state
// counts as on. Switching off only disables the controls; the stored size, image and colour remain
// in the tree.
void OptionDialog::on_page_enable_clicked(int state) {
    const bool enabled = state != 0;
    // The casts give the list one element type, which the loop needs to deduce it. pageEnable_ is
    // left out, or the user could not switch the page settings back on.
    for (QWidget* control :
         {static_cast<QWidget*>(pageWidth_), static_cast<QWidget*>(pageHeight_),
          static_cast<QWidget*>(pageImage_), static_cast<QWidget*>(pageFullscreen_), pageColor_,
          static_cast<QWidget*>(pageColorSelect_), static_cast<QWidget*>(pageImageSelect_)})
        control->setEnabled(enabled);
    node("page").setValue("enable", enabled);
}

void OptionDialog::on_lineEdit_Page_Width_editingFinished() {
    node("page").setValue("width", pageWidth_->text().toDouble());
}

void OptionDialog::on_lineEdit_Page_Height_editingFinished() {
    node("page").setValue("height", pageHeight_->text().toDouble());
}

void OptionDialog::on_lineEdit_Page_Image_editingFinished() {
    // Narrows the text with kx::toString, the counterpart of the kx::toWString call in setData;
    // change both together or stored paths stop matching what is shown.
    node("page").setValue("image", kx::toString(pageImage_->text().toStdWString()));
}

void OptionDialog::on_pushButton_Page_ImageSelect_clicked() {
    const QString filter =
        QString::fromStdWString(kx::tr(std::string(), L"所有图像格式(*.jpg *.png)"));
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open file"), QStringLiteral("."), filter);
    // An empty path means the file dialog was cancelled, and the current image stays.
    if (path.isEmpty()) return;
    pageImage_->setText(path);
    // setText does not emit editingFinished, so the chosen path has to be stored here.
    node("page").setValue("image", kx::toString(path.toStdWString()));
}

void OptionDialog::on_checkBox_Page_Fullscreen_clicked(bool checked) {
    node("page").setValue("fullscreen", checked);
}

void OptionDialog::on_pushButton_Page_ColorSelect_clicked() {
    const QColor chosen =
        QColorDialog::getColor(color, this, tr("选择页面背景颜色"), QColorDialog::ShowAlphaChannel);
    // A cancelled colour dialog returns an invalid colour; leaving here keeps the member, the
    // swatch and the tree unchanged.
    if (!chosen.isValid()) return;
    color = chosen;
    showColor(color);
    // rgba() is an unsigned 32-bit value, and opaque colours exceed the signed 32-bit range:
    // opaque black is 4278190080. The wider type keeps the number positive.
    node("page").setValue("color", static_cast<long long>(color.rgba()));
}
