#pragma once
// UiListView: the Qt widget of the list view. The data model decides at every event whether
// the thumbnail or the list controller lays out, paints and hit-tests the items; an optional
// header module's scene sits across the top and pushes the items down by its height. Items
// are not selected: the one under the mouse is highlighted and a press is reported.

#include <QSize>
#include <QWidget>
#include <string>

#include "kiv.grid/listview/itemcontrollers.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

class IListViewDataModel;

class UiListView : public gui::SizeHinted<QWidget>, public gui::Wrapper, public ItemHost {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiListView(QWidget* parent);
    ~UiListView() override;

    // The list view component it belongs to (the header scene's parent); null lets it go.
    void setOwner(IComponent* owner) { owner_ = owner; }
    IComponent* listViewOwner() const { return owner_; }
    void setDataModel(IComponent* model);
    void dataModelRemoved(IComponent* model);
    // Back to the top, laid out again for the current size, repainted.
    void reset();
    void relayout();

    IListViewDataModel* dataModel() const override;
    // The controller of the data model's mode (the other one's bars go), null without model.
    ItemController* currentController();
    ThumbnailController& thumbnails() { return thumbnails_; }
    ListController& list() { return list_; }
    int headerHeight() const override { return headerHeight_; }
    int scrollX() const override { return scrollX_; }
    int scrollY() const override { return scrollY_; }
    QSize margin() const override { return QSize(10, 10); }
    QWidget& barParent() override { return *this; }
    void scrolled(Qt::Orientation orientation, int value) override {
        orientation == Qt::Vertical ? vertScrollChanged(value) : horiScrollChanged(value);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A bar moved: the view scrolls to its value.
    void vertScrollChanged(int value);
    void horiScrollChanged(int value);
    void releaseHeader();
    void loadHeader(IListViewDataModel& model);
    void placeHeader();

    IComponent* owner_ = nullptr;
    int headerHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    ThumbnailController thumbnails_;
    ListController list_;
    std::string headerModuleId_;
    ComponentWeakHandle header_;
    ComponentWeakHandle headerScene_;
    ComponentWeakHandle dataModel_;
    // Its interface, looked up once; valid while dataModel_ holds it.
    IListViewDataModel* typedModel_ = nullptr;
};

}  // namespace kiv::grid
