#pragma once
// The layout group that the widget container, the group box, the frame container and the scroll
// area share: the kind of box layout (0 none, 1 horizontal "kiv.gui.HLayout", 2 vertical
// "kiv.gui.VLayout"), its spacing and margins, and the arrangement of the existing children when
// a layout is installed. The layout of a host widget is the layout component bound to its
// QLayout; another QLayout counts as none.

#include <QWidget>
#include <vector>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

class ILayout;
class IWidget;

namespace containerlayout {

ILayout* layoutOf(const QWidget* host);

// Changes the kind: the same kind keeps the layout (with its spacing and margins); otherwise
// the old layout and its component go, and a new layout component (a child of `owner`) is
// installed through the owner's setLayout. 3 without a host.
RESULT setLayoutType(IWidget& owner, QWidget* host, int type);
RESULT layoutType(const QWidget* host, int& out);

// Installs the layout component's Qt layout on the host; a box layout then takes `children` in
// the order of x + y of their positions (earlier children win ties, as if each took the first
// free key at or above its own).
RESULT installLayout(QWidget* host, IComponent* layout, const std::vector<QWidget*>& children);
// The widget children of a widget in child order; with `boundOnly` only those bound to a
// component.
std::vector<QWidget*> childWidgets(const QWidget* parent, bool boundOnly);
// The positions of `keys` in arrangement order: by the first free key at or above each key,
// taken in list order.
std::vector<std::size_t> arrangementOrder(const std::vector<long long>& keys);

RESULT setSpacing(const QWidget* host, unsigned int spacing);
RESULT spacing(const QWidget* host, unsigned int& out);
RESULT setContentsMargins(const QWidget* host, int left, int top, int right, int bottom);
RESULT contentsMargins(const QWidget* host, int& left, int& top, int& right, int& bottom);
RESULT layout(const QWidget* host, IComponent*& out);
RESULT setLayoutDirection(QWidget* host, int direction);
RESULT layoutDirection(const QWidget* host, int& out);

}  // namespace containerlayout
}  // namespace kiv::gui
