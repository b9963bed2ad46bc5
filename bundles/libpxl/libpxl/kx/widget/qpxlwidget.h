#pragma once
// The run-time drawing widget: loads drawings for running, paints them antialiased, and hands
// every signal the drawing raises to Qt as PxlSignal.

#include <QCursor>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/model/model.h"
#include "kx/object/eventslot.h"
#include "kx/view/uiview.h"
#include "kx/widget/drawingwidgetsupport.h"
#include "kx/widget/kxmessage.h"

namespace kx {
class Data;
class DbObjectReader;
class Variable;
// The library's double-precision real.
using Real = double;
}  // namespace kx

class KIV_API QPxlWidget : public QWidget, public kx::IViewHandler, public kx::ISignalEventHandler {
    Q_OBJECT

public:
    explicit QPxlWidget(QWidget* parent = nullptr);
    ~QPxlWidget() override;

    // Loads for running and becomes the drawing's signal event handler.
    bool load(const std::wstring& path, kx::Data& data);

    bool isTransparent() const { return transparent_; }
    void setTransparent(bool on);

    // Property access and commands on the drawing; true only when the drawing reports success.
    bool set(const std::string& name, const kx::Variable& value);
    bool get(const std::string& name, kx::Variable& value) const;
    bool command(const std::string& name, const std::vector<kx::Variable*>& args);

    void getSelection(std::vector<kx::DbObjectReader>& out);
    kx::View& kxview() { return view_; }
    kx::Model& kxmodel() { return model_; }

    void setVisible(bool visible) override;

    // kx::ISignalEventHandler: emits PxlSignal with a copy of the arguments.
    bool onSignalEvent(const std::string& signal, const std::vector<kx::Variable*>& args) override;

    // kx::IViewHandler
    bool onBeginCommand(kx::Command& command) override;
    bool onShowCommandMessage(const std::wstring& text) override;
    bool onWaitInput(kx::CommandWaitReason reason) override;
    bool onEndCommand() override;
    bool onCursorChanged(kx::Cursor cursor) override;
    bool onEntitySelected(kx::DbEntity* entity) override;
    bool onEntityUnSelected(kx::DbEntity* entity) override;
    bool onGetColor(QColor& colour) override;
    bool onGetString(std::wstring& text) override;
    bool onShowContextMenu(const QPoint& point, const std::wstring& title,
                           std::string& command) override;
    bool onShowTooltip(const QPoint& point, const std::wstring& text) override;
    void onRedraw() override;
    void onRedrawArea(const QRect& area) override;
    void onUpdateGrid() override;
    void onStatusChanged(kx::ViewStatus status) override;
    void onMouseMove(const QPointF& world) override;
    bool onRequest(REQUEST request, const kx::Data& data) override;
    QWidget* widget() override { return this; }

signals:
    void statusChanged(kx::ViewStatus vs);
    void fpsChanged(kx::Real vs);
    void PxlSignal(KxMessage msg);
    void showCustomMenu(QPoint pos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    kx::Model model_;
    kx::View view_;
    QCursor rotateCursor_;
    bool transparent_ = false;
    kx::PinchState pinch_;
};
