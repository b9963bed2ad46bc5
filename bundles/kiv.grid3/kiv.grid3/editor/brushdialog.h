#pragma once
// BrushDialog: the modal choice of a brush (a colour through the colour dialog and one of 19
// styles, each a swatch with a radio button). It opens on the given brush without showing it;
// brush() is the result. BrushStyleWidget: the swatch of one style.

#include <QBrush>
#include <QDialog>
#include <QWidget>
#include <map>

class QLabel;
class QPushButton;
class QRadioButton;

class BrushStyleWidget : public QWidget {
    Q_OBJECT

public:
    explicit BrushStyleWidget(QWidget* parent);
    void setStyle(int style);
    int style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int style_ = 0;
};

class BrushDialog : public QDialog {
    Q_OBJECT

public:
    BrushDialog(const QBrush& brush, QWidget* parent);
    const QBrush& brush() const { return brush_; }

    // The radio button of a style number, null for none.
    QRadioButton* styleButton(int style) const;

public Q_SLOTS:
    void setBrushColor(bool _checked);
    void setBrushStyle0() { chooseStyle(0); }
    void setBrushStyle1() { chooseStyle(1); }
    void setBrushStyle2() { chooseStyle(2); }
    void setBrushStyle3() { chooseStyle(3); }
    void setBrushStyle4() { chooseStyle(4); }
    void setBrushStyle5() { chooseStyle(5); }
    void setBrushStyle6() { chooseStyle(6); }
    void setBrushStyle7() { chooseStyle(7); }
    void setBrushStyle8() { chooseStyle(8); }
    void setBrushStyle9() { chooseStyle(9); }
    void setBrushStyle10() { chooseStyle(10); }
    void setBrushStyle11() { chooseStyle(11); }
    void setBrushStyle12() { chooseStyle(12); }
    void setBrushStyle13() { chooseStyle(13); }
    void setBrushStyle14() { chooseStyle(14); }
    void setBrushStyle15() { chooseStyle(15); }
    void setBrushStyle16() { chooseStyle(16); }
    void setBrushStyle17() { chooseStyle(17); }
    void setBrushStyle24() { chooseStyle(24); }

private:
    void buildForm();
    void chooseStyle(int style);
    void updateColor();

    QBrush brush_;
    QPushButton* colorButton_ = nullptr;
    QLabel* colorText_ = nullptr;
    std::map<int, QRadioButton*> styleButtons_;
};
