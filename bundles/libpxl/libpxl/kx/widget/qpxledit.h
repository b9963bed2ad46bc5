#pragma once
// The design-time frame around a drawing: the canvas, two page rulers and the command bar.

#include <QWidget>
#include <string>

#include "kivcommon/api.h"
#include "kx/view/uiview.h"

class QPxlCommandBar;
class QPxlPageRuler;
class QPxlView;

namespace kx {
class Command;
class Data;
}  // namespace kx

class KIV_API QPxlEdit : public QWidget {
    Q_OBJECT

public:
    explicit QPxlEdit(QWidget* parent = nullptr);
    ~QPxlEdit() override;

    QPxlView* view() const { return view_; }
    QPxlPageRuler* horizontalRuler() const { return hRuler_; }
    QPxlPageRuler* verticalRuler() const { return vRuler_; }
    QPxlCommandBar* commandBar() const { return commandBar_; }

    // Loads the drawing for editing; false on failure (the frame is left unrepainted).
    bool load(const std::wstring& path, kx::Data& data);

    void beginCommand(kx::Command& command);
    void endCommand();
    void showMessage(const std::wstring& text);
    // Marks the mouse's world position on both rulers.
    void setViewCursor(const QPointF& world);
    void updateGrid();
    void updateLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onStatusChanged(kx::ViewStatus vs);

private:
    QPxlPageRuler* hRuler_ = nullptr;
    QPxlPageRuler* vRuler_ = nullptr;
    QPxlView* view_ = nullptr;
    QPxlCommandBar* commandBar_ = nullptr;
};
