#pragma once
// VToolBoxButton: the header button of one page of a VToolBox, with an optional icon and an
// optional close box in its top right corner.

#include <QFrame>
#include <QIcon>
#include <QString>

class QMouseEvent;
class QPaintEvent;

namespace kiv::pxlt {

class VToolBoxButton : public QFrame {
    Q_OBJECT

public:
    explicit VToolBoxButton(QWidget* parent);

    void setIcon(const QIcon& icon);
    void setText(const QString& text);
    QString text() const { return text_; }
    bool closable = false;
    int indexInPage = 0;

    // Whether the position lies in the 16 x 16 close box (edges included).
    bool isInCloseBox(const QPoint& position) const;
    bool isCloseHovered() const { return closeHovered_; }

Q_SIGNALS:
    void closeClicked(int indexInPage);
    void clicked(int indexInPage);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    QString text_;
    bool closeHovered_ = false;
    QString normalStyleSheet_;
    int margin_ = 4;
    int iconSize_ = 16;
};

}  // namespace kiv::pxlt
