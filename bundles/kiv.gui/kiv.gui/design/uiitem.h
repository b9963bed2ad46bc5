#pragma once
// UiItem: the Qt widget of a designer palette entry: icon and text, highlighted under the
// mouse; a mouse press starts a drag in the designer's format (designdrag.h) with a picture
// the component class draws itself.

#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class UiItem : public SizeHinted<QWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiItem(QWidget* parent);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setIcon(const QIcon& icon);
    void setItem(const std::string& componentClass, const std::string& objectName,
                 const QSize& designSize, const data::Record& data);

    // The drag's MIME bytes and picture, or false when the class gives no picture; the
    // temporary component made for the picture is released in every case.
    bool prepareDrag(QByteArray& bytes, QImage& picture) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateMinimumSize();

    QString text_;
    QIcon icon_;
    QSize textSize_;
    bool hover_ = false;
    std::string componentClass_;
    std::string objectName_;
    QSize designSize_;
    data::Record data_;
};

}  // namespace kiv::gui
