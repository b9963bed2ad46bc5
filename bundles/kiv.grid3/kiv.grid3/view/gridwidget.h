#pragma once
// GridWidget: the Qt widget of a record grid. It owns the grid controller, paints through it,
// hands it its size, runs the controller's queued actions on event 6001 and shows a wait
// message over a frozen picture of the grid.

#include <QPixmap>
#include <QWidget>
#include <string>

#include "kiv.grid3/engine/ggrid.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv {
class IComponent;
}

namespace G3 {

class GridWidget : public kiv::gui::SizeHinted<QWidget>, public kiv::gui::Wrapper {
public:
    explicit GridWidget(QWidget* parent = nullptr);
    ~GridWidget() override;

    GGrid& grid() { return grid_; }
    // The component that made the widget; null once it went away.
    kiv::IComponent* ownerView() const { return ownerView_; }
    void setOwnerView(kiv::IComponent* view);

    // The wait message: the first call freezes the picture; false when nothing changed.
    bool showMessage(const std::wstring& text);
    bool hideMessage();
    bool messageShown() const { return messageShown_; }
    const std::wstring& message() const { return message_; }

    // Counts the data loads the owner made.
    int dataLoads = 0;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GGrid grid_;
    kiv::IComponent* ownerView_ = nullptr;
    QPixmap frozen_;
    std::wstring message_;
    bool messageShown_ = false;
};

}  // namespace G3
