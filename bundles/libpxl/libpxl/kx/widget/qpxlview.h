#pragma once
// The general drawing widget: owns a model and a view over it, paints the view and forwards
// input to it; inside an editing frame it is the design canvas.

#include <QCursor>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"
#include "kx/widget/drawingwidgetsupport.h"

class QPxlEdit;

namespace kx {
class Data;
class DbObjectReader;
}  // namespace kx

class KIV_API QPxlView : public QWidget, public kx::IViewHandler {
    Q_OBJECT
    Q_PROPERTY(bool antialias READ antialias WRITE setAntialias
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent
                   DESIGNABLE true SCRIPTABLE true STORED true)

public:
    // Without an edit frame the view runs (OM_RUN); inside one it keeps OM_EDIT.
    explicit QPxlView(QWidget* parent = nullptr, QPxlEdit* edit = nullptr);
    ~QPxlView() override;

    // Loads for editing or for running; the design tree receives the file's design data.
    bool load(const std::wstring& path, kx::Data& data, bool forEdit);

    bool antialias() const { return antialias_; }
    void setAntialias(bool on);
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool on);

    void getSelection(std::vector<kx::DbObjectReader>& out);
    kx::View& kxview() { return view_; }
    kx::Model& kxmodel() { return model_; }
    QPxlEdit* editFrame() const { return edit_; }

    void setVisible(bool visible) override;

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
    void fpsChanged(double vs);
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
    QPxlEdit* edit_ = nullptr;
    QCursor rotateCursor_;
    bool transparent_ = false;
    kx::PinchState pinch_;
    bool antialias_ = true;
    int64_t counterFrequency_ = 0;
};
