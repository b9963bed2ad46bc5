/*
 * Drives a canvas from Qt events: a timer steps the scene's animation, painting scales it, and
 * mouse input is mapped back into scene coordinates for hit tests. A press is recorded in the
 * canvas's press state, which later moves, releases and paints read. Releasing the left or right
 * button over a part sends the click signal through the bound component.
 */
#include "kiv.gui/display/uikxscene.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <string>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

UiKxScene::UiKxScene(QWidget* parent) : SizeHinted<QWidget>(parent) {
    setMouseTracking(true);
    connect(&frameTimer_, &QTimer::timeout, this, &UiKxScene::onFrame);
}

UiKxScene::~UiKxScene() = default;

void UiKxScene::startFrameTimer() {
    if (canvas_.frameInterval() <= kFrameFloor) return;
    frameTimer_.start(canvas_.frameInterval());
}

void UiKxScene::onFrame() {
    canvas_.scene().animate();
    update();
    if (canvas_.frameInterval() < kFrameFloor) frameTimer_.stop();
}

QPointF UiKxScene::scenePoint(const QPoint& position) const {
    const float scale = canvas_.unitScale();
    // Undoes the paint scale: at scale 2 the pixel (100, 40) is the scene point (50, 20).
    return QPointF(position.x() / scale, position.y() / scale);
}

// press.pressed must not be null here; both callers test it first.
void UiKxScene::releasePress() {
    UiKx::Canvas::PressState& press = canvas_.pressState();
    press.pressed->setFlag(UiKx::Part::Highlighted, false);
    press.pressed = nullptr;
    update();
}

void UiKxScene::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.save();
    painter.setTransform(QTransform::fromScale(canvas_.unitScale(), canvas_.unitScale()));
    canvas_.paint(painter);
    // The hint is drawn after the scale is undone, since the cursor is kept in widget pixels.
    painter.restore();
    const UiKx::Canvas::PressState& press = canvas_.pressState();
    if (!press.touchHint.isNull() && press.pressed != nullptr) {
        painter.drawImage(QPoint(press.cursor.x() - press.touchHint.width() / 2,
                                 press.cursor.y() - press.touchHint.height() / 2),
                          press.touchHint);
    }
}

void UiKxScene::mousePressEvent(QMouseEvent* event) {
    UiKx::Part* hit = canvas_.hitTest(scenePoint(event->pos()));
    UiKx::Canvas::PressState& press = canvas_.pressState();
    // Without a touch hint image no press is recorded, but a release still sends its click.
    if (hit == nullptr || !hit->hasFlag(UiKx::Part::Active) || press.touchHint.isNull()) return;
    press.pressed = hit;
    press.cursor = event->pos();
    if (press.showBorder) hit->setFlag(UiKx::Part::Highlighted, true);
    update();
}

void UiKxScene::mouseMoveEvent(QMouseEvent* event) {
    UiKx::Canvas::PressState& press = canvas_.pressState();
    if (event->buttons() != Qt::NoButton) {
        press.cursor = event->pos();
        update();
    } else if (press.pressed != nullptr) {
        // No button is down although a press is still recorded, so it is ended here.
        releasePress();
    }
}

void UiKxScene::mouseReleaseEvent(QMouseEvent* event) {
    const UiKx::Canvas::PressState& press = canvas_.pressState();
    if (press.pressed != nullptr && !press.touchHint.isNull()) releasePress();
    // The click goes to the part under the cursor at release, which need not be the pressed one.
    UiKx::Part* hit = canvas_.hitTest(scenePoint(event->pos()));
    if (hit == nullptr) return;
    int button = 0;
    if (event->button() == Qt::LeftButton) {
        button = 1;
    } else if (event->button() == Qt::RightButton) {
        button = 2;
    } else {
        return;
    }
    IComponent* owner = boundComponent(*this);
    std::string id = hit->id();
    float x = 0;
    float y = 0;
    sendSignal(owner, kSceneClickSignal, id, x, y, button);
}

void UiKxScene::resizeEvent(QResizeEvent* event) {
    canvas_.resize(event->size());
    widgetevents::sendResize(*this, *this);
}

}  // namespace kiv::gui
