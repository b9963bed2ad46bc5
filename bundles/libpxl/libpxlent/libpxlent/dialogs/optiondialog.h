#pragma once
// The view options dialog: grid and ruler-guide display, and the page settings (size, colour,
// background image). It edits its own copy of an option tree; the caller copies it back after
// acceptance.

#include <QColor>
#include <QDialog>

#include "kivcommon/api.h"
#include "kx/data/data.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class KIV_API OptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionDialog(QWidget* parent = nullptr);
    ~OptionDialog() override;

    // Loads a copy of the option tree and fills the controls.
    void setData(const kx::Data& options);
    // Copies the working tree, keyword included, over the given node.
    void copyDataTo(kx::Data& options) const;

private slots:
    void on_OKButton_clicked();
    void on_CancelButton_clicked();
    void on_checkBox_Display_Grid_clicked(bool checked);
    void on_checkBox_Display_Ruler_clicked(bool checked);
    void on_checkBox_Display_Page_clicked(bool checked);
    void on_checkBox_Snap_Grid_clicked(bool checked);
    void on_checkBox_Snap_Ruler_clicked(bool checked);
    void on_checkBox_Snap_Grip_clicked(bool checked);
    void on_checkBox_Snap_Ortho_clicked(bool checked);
    void on_page_enable_clicked(int state);
    void on_lineEdit_Page_Width_editingFinished();
    void on_lineEdit_Page_Height_editingFinished();
    void on_lineEdit_Page_Image_editingFinished();
    void on_pushButton_Page_ImageSelect_clicked();
    void on_checkBox_Page_Fullscreen_clicked(bool checked);
    void on_pushButton_Page_ColorSelect_clicked();

private:
    void buildWidgets();
    void connectControls();
    void showColor(const QColor& color);
    kx::Data& node(const char* name);

    QTabWidget* tabWidget_ = nullptr;
    QCheckBox* displayGrid_ = nullptr;
    QCheckBox* displayRuler_ = nullptr;
    QCheckBox* displayPage_ = nullptr;
    QLabel* displayPageLabel_ = nullptr;
    QCheckBox* snapGrid_ = nullptr;
    QCheckBox* snapRuler_ = nullptr;
    QCheckBox* snapGrip_ = nullptr;
    QCheckBox* snapOrtho_ = nullptr;
    QWidget* snapTab_ = nullptr;
    QCheckBox* pageEnable_ = nullptr;
    QLineEdit* pageWidth_ = nullptr;
    QLineEdit* pageHeight_ = nullptr;
    QLineEdit* pageImage_ = nullptr;
    QPushButton* pageImageSelect_ = nullptr;
    QCheckBox* pageFullscreen_ = nullptr;
    QWidget* pageColor_ = nullptr;
    QPushButton* pageColorSelect_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QColor color;
    kx::Data data;
};
