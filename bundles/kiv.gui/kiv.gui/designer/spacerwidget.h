#pragma once
// ui::SpacerWidget: the small widget over a QSpacerItem of a designed box layout, carrying the
// spacer's node (kind 8, "kiv.gui.Spacer") so that the space can be selected and sized. Its one
// property is "SizeHint" {"_width", "_height"}. It lives as long as its box layout: without
// one it gets no node and goes at the next turn.

#include <QPointer>
#include <QWidget>
#include <string>

#include "kiv/data/record.h"

#include <QBoxLayout>

class QSpacerItem;

namespace kiv::gui::ui {

class DesignLayer;
class Node;

class SpacerWidget : public QWidget {
public:
    // The node is named "Spacer" with a generated number unless a name is given.
    SpacerWidget(QWidget* parent, QBoxLayout* layout, QSpacerItem* item, DesignLayer* layer,
                 const std::string& name = std::string());
    ~SpacerWidget() override;

    // The node the widget holds; null without a box layout or once a paint found it dead.
    Node* node() const;
    bool isHorizontal() const;
    bool getSizeHint(data::Record& record) const;
    bool setSizeHint(const data::Record& record);
    // Takes the node's item out of the layout it stands in and deletes it.
    void takeItemFromLayout();
    QBoxLayout* boxLayout() const { return layout_; }
    // The spacer now stands in another box layout.
    void rebind(QBoxLayout* layout) { layout_ = layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isLive() const;

    QPointer<QBoxLayout> layout_;
};

// True for a spacer widget whose node has its item and whose layout still exists.
bool isLiveSpacer(const QWidget* widget);

}  // namespace kiv::gui::ui
