#pragma once
// LuaScriptorTitle: the title bar over the script editor. It lays its rich-text title out in a
// text document and paints it on a light grey ground.

#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QWidget>

namespace kiv::pxlt {

class LuaScriptorTitle : public QWidget {
    Q_OBJECT

public:
    explicit LuaScriptorTitle(QWidget* parent = nullptr);

    // Shows the HTML title; the text is drawn within the rectangle its layout takes.
    void setTitle(const QString& html);
    const QString& title() const { return title_; }
    const QRectF& contentRect() const { return contentRect_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QTextDocument document_;
    QRectF contentRect_;
};

}  // namespace kiv::pxlt
