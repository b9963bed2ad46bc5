#pragma once
// PenDialog: the modal edit of a pen: colour, width, cap and join style and line style, with a
// custom dash typed as dashes and spaces ("-" draws, a space leaves a gap). It shows the pen it
// opens on; pen() is the result.

#include <QDialog>
#include <QPen>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

class PenDialog : public QDialog {
    Q_OBJECT

public:
    PenDialog(const QPen& pen, QWidget* parent);
    QPen pen() const { return pen_; }

    // The dash pattern of a dash text: character runs counted, leading spaces skipped; an
    // empty text gives 0.
    static QVector<qreal> parseDashText(const QString& text);
    // The dash text of a pattern (entries truncated to integers).
    static QString dashPatternText(const QVector<qreal>& pattern);

public Q_SLOTS:
    void onWidthTextChanged(const QString& text);
    void setPenColor(bool _checked);
    void setFlatCap() { pen_.setCapStyle(Qt::FlatCap); }
    void setSquareCap() { pen_.setCapStyle(Qt::SquareCap); }
    void setRoundCap() { pen_.setCapStyle(Qt::RoundCap); }
    void setBevelJoin() { pen_.setJoinStyle(Qt::BevelJoin); }
    void setMiterJoin() { pen_.setJoinStyle(Qt::MiterJoin); }
    void setRoundJoin() { pen_.setJoinStyle(Qt::RoundJoin); }
    void setSolidLine() { chooseLine(Qt::SolidLine); }
    void setDashLine() { chooseLine(Qt::DashLine); }
    void setDotLine() { chooseLine(Qt::DotLine); }
    void setDashDotLine() { chooseLine(Qt::DashDotLine); }
    void setDashDotDotLine() { chooseLine(Qt::DashDotDotLine); }
    void setCustomDashLine() { chooseLine(Qt::CustomDashLine); }
    void onCustomDashTextChanged();

private:
    void buildForm();
    void chooseLine(Qt::PenStyle style);
    void updateColor();
    void updateStyleButtons();
    void updateCustomDash();
    void drawCustomSample(QLabel& label);
    void drawStyleIcon(QRadioButton& button, Qt::PenStyle style);
    QPixmap sample(const QSize& size, const QPen& line) const;

    QPen pen_;
    QPushButton* colorButton_ = nullptr;
    QLabel* colorText_ = nullptr;
    QLineEdit* width_ = nullptr;
    QRadioButton* caps_[3] = {};
    QRadioButton* joins_[3] = {};
    QRadioButton* lines_[6] = {};
    QLabel* customSample_ = nullptr;
    QTextEdit* customEdit_ = nullptr;
};
