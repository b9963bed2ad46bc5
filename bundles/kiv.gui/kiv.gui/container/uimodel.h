#pragma once
// UiModel: the module view's canvas. It owns the function model (made with the canvas and the
// module view as the model's owner) and hands it its paint, pointer, wheel, key and resize
// events; the model asks for scrolling and resizing through the two signals.

#include <QWidget>
#include <memory>

namespace kiv {
class IComponent;
}
namespace ds {
class Model;
}

namespace kiv::gui {

class UiModel : public QWidget {
    Q_OBJECT

public:
    UiModel(QWidget* parent, IComponent* owner);
    ~UiModel() override;

    ds::Model& model() { return *model_; }

Q_SIGNALS:
    void requestScroll(int dx, int dy);
    void sigRequestResize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<ds::Model> model_;
};

}  // namespace kiv::gui
