#pragma once
// SheetWidget: the Qt widget of the sheet component; it owns the sheet model, paints it and
// hands it its size and mouse events. The data binding of the component goes to the model.

#include <QWidget>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::grid3 {

class SheetWidget : public gui::SizeHinted<QWidget>, public gui::Wrapper {
    Q_OBJECT

public:
    explicit SheetWidget(QWidget* parent);
    ~SheetWidget() override;

    GSheet& sheet() { return sheet_; }
    void setOwnerComponent(IComponent* component) { sheet_.setComponent(component); }
    bool setDBView(IComponent* view) { return sheet_.setDBView(view); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    GSheet sheet_;
};

}  // namespace kiv::grid3
