#pragma once
// UiListWidget: the Qt class of the list widget. It sends the current row, the row of a double
// clicked item and, for a mouse request, the global position of a context menu; it shows no
// menu of its own.

#include <QListWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiListWidget : public SizeHinted<QListWidget>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiListWidget(QWidget* parent);
    void connectOwnSignals();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private Q_SLOTS:
    void onCurrentRowChanged(int row);
    void onItemDoubleClicked(QListWidgetItem* item);
};

}  // namespace kiv::gui
