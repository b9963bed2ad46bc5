#pragma once
// UiDesign: the UI view's Qt widget. It keeps what the view's properties set (mode, module id
// and URL, background colour and image, scene size) and paints by mode: the designer backdrop
// in design mode, a tinted area naming the module in placeholder mode, the background over the
// scene rectangle in run mode.

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <string>

#include "kiv.gui/widget/uiwidget.h"

namespace kiv::gui {

namespace ui {
class DesignLayer;
}

class UiDesign : public UiWidget {
    Q_OBJECT
    Q_PROPERTY(int mode READ mode)
    Q_PROPERTY(QString infoText READ infoText)
    Q_PROPERTY(bool tabOrderMode READ isTabOrderMode)

public:
    static constexpr int kDefaultSceneWidth = 640;
    static constexpr int kDefaultSceneHeight = 480;
    // Room kept around the scene in design mode.
    static constexpr int kDesignMargin = 100;

    // Makes the design layer over the surface and the root node "scene".
    explicit UiDesign(QWidget* parent);

    ui::DesignLayer* layer() const { return layer_; }

    int mode() const { return mode_; }
    void setMode(int mode);

    const std::string& moduleId() const { return moduleId_; }
    const std::wstring& moduleUrl() const { return moduleUrl_; }
    void setModuleId(const std::string& id);
    void setModuleUrl(const std::wstring& url);
    const QString& infoText() const { return infoText_; }

    const QColor& backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    const std::wstring& imageUrl() const { return imageUrl_; }
    const QImage& image() const { return image_; }
    void setBackground(const std::wstring& url, const QImage& image);
    void setImageUrl(const std::wstring& url);

    // The scene size is the design layer's (its corner grip).
    const QSize& sceneSize() const;
    void setSceneSize(const QSize& size);
    // The size the view takes in design mode within an area of the size given.
    QSize designSize(const QSize& area) const;

    // Switches the layer's tab-order mode; turning it on clears the selection and the drop
    // indicator.
    void setTabOrderMode(bool on);
    bool isTabOrderMode() const;
    // The dialog that holds the surface, while one does.
    QDialog* dialog() const { return dialog_; }
    void setDialog(QDialog* dialog) { dialog_ = dialog; }

    // The stored hint; else, outside design mode, the minimum size of the form's layout.
    QSize minimumSizeHint() const override;

protected:
    // In design mode the pointer and keys go to the layer with the root node.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildInfoText();
    // Background image, else colour, over the scene rectangle; false when neither applies.
    bool paintBackground(QPainter& painter);

    int mode_ = 1;
    std::string moduleId_;
    std::wstring moduleUrl_;
    QString infoText_;
    QColor background_{0, 0, 0, 0};
    std::wstring imageUrl_;
    QImage image_;
    ui::DesignLayer* layer_;
    QPointer<QDialog> dialog_;
};

}  // namespace kiv::gui
