/*
 * Gives container widgets a shared set of layout operations that work on the host QWidget. The
 * state is in Qt: layoutOf finds the component bound to the host's current QLayout on each call,
 * and nothing is cached here. setLayoutType replaces the layout by discarding the old one,
 * creating a component and handing it to the owner's setLayout. installLayout puts the Qt layout
 * on the host and fills it with the given children, in an order that arrangementOrder derives from
 * their positions.
 */
#include "kiv.gui/container/containerlayout.h"

#include <QBoxLayout>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/container/uiboxlayout.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui::containerlayout {

namespace {

// Callers pass and receive these values as plain integers through setLayoutType and layoutType, so
// the numbers must not change.
constexpr int kNone = 0;
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

int kindOf(const ILayout* layout) {
    // The interface casts take a non-const pointer; the layout is only queried.
    auto* component = const_cast<ILayout*>(layout);
    if (IHLayout::cast(component) != nullptr) return kHorizontal;
    if (IVLayout::cast(component) != nullptr) return kVertical;
    return kNone;
}

// The host's Qt layout leaves its component at once (no deferred deletion of a layout that is
// already gone), then the component is released.
void discardLayout(QWidget* host, ILayout* component) {
    QLayout* layout = host->layout();
    auto* link = dynamic_cast<Wrapper*>(layout);
    auto* binder = link != nullptr ? dynamic_cast<LayoutBinder*>(link->binder()) : nullptr;
    // The binder has to let go before the delete, or it would keep a pointer to a destroyed
    // layout. The release comes last because the binder is part of the component.
    if (binder != nullptr) binder->detachObject();
    delete layout;
    component->release();
}

// The smallest key at or above `key` that is still free; `next` leads from a taken key towards
// the free ones and is shortened on the way.
long long takeFreeKey(std::unordered_map<long long, long long>& next, long long key) {
    long long free = key;
    while (true) {
        auto found = next.find(free);
        if (found == next.end()) break;
        free = found->second;
    }
    // Walks the same path again and points every link just past the key being taken. The old link
    // must be read before it is overwritten. With 5 requested three times, the results are 5, 6
    // and 7, and the link of 5 moves from 6 to 7 to 8, so later searches skip the taken run.
    for (long long at = key; at != free;) {
        long long& link = next[at];
        at = link;
        link = free + 1;
    }
    next[free] = free + 1;
    return free;
}

}  // namespace

ILayout* layoutOf(const QWidget* host) {
    return host != nullptr ? layoutComponentOf(host->layout()) : nullptr;
}

RESULT setLayoutType(IWidget& owner, QWidget* host, int type) {
    if (host == nullptr) return RESULT_OK;
    if (ILayout* current = layoutOf(host)) {
        if (kindOf(current) == type) return RESULT_OK;
        // A different kind, or any type other than 1 and 2, removes the current layout; for the
        // latter the check below then ends the call with no layout installed.
        discardLayout(host, current);
    } else if (type != kHorizontal && type != kVertical) {
        return RESULT_OK;
    }
    if (type != kHorizontal && type != kVertical) return RESULT_OK;
    const char* classId = type == kHorizontal ? "kiv.gui.HLayout" : "kiv.gui.VLayout";
    IComponent* made = createComponent(std::string(classId), &owner);
    if (made == nullptr) return RESULT_NONE;
    // Goes through the owner and not straight to installLayout, so the owner's own setLayout
    // decides the result.
    return owner.setLayout(made);
}

RESULT layoutType(const QWidget* host, int& out) {
    out = kNone;
    if (host == nullptr) return RESULT_NONE;
    // A host with no layout component still answers RESULT_OK, with kind 0; only a missing host
    // gives RESULT_NONE.
    if (const ILayout* current = layoutOf(host)) out = kindOf(current);
    return RESULT_OK;
}

std::vector<QWidget*> childWidgets(const QWidget* parent, bool boundOnly) {
    std::vector<QWidget*> children;
    if (parent == nullptr) return children;
    for (QObject* child : parent->children()) {
        // The children of a QWidget also include its layout and other plain objects; this test is
        // what makes the static_cast valid.
        if (!child->isWidgetType()) continue;
        auto* widget = static_cast<QWidget*>(child);
        if (!boundOnly || componentOfWidget(widget) != nullptr) children.push_back(widget);
    }
    return children;
}

// A pushed-up key can land behind a larger one, which a stable sort would not do. Keys 10, 11, 10
// take 10, 11 and 12, so the order is 0, 1, 2 and the second 10 comes after the 11. The taken keys
// are distinct, so the sort has no ties.
std::vector<std::size_t> arrangementOrder(const std::vector<long long>& keys) {
    std::unordered_map<long long, long long> next;
    std::vector<std::pair<long long, std::size_t>> placed;
    placed.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        placed.emplace_back(takeFreeKey(next, keys[i]), i);
    std::sort(placed.begin(), placed.end());
    std::vector<std::size_t> order;
    order.reserve(placed.size());
    for (const auto& entry : placed) order.push_back(entry.second);
    return order;
}

RESULT installLayout(QWidget* host, IComponent* layout, const std::vector<QWidget*>& children) {
    ILayout* component = ILayout::cast(layout);
    if (host == nullptr || component == nullptr) return RESULT_NONE;
    auto* qtLayout = reinterpret_cast<QLayout*>(static_cast<uintptr_t>(component->owner()));
    if (qtLayout == nullptr) return RESULT_NONE;
    std::vector<long long> keys;
    keys.reserve(children.size());
    // Positions are read before the layout is installed, because from then on the layout sets the
    // children's geometry. A child at (10, 200) has key 210 and comes before one at (300, 0) with
    // key 300. Widening x first keeps the sum from overflowing int.
    for (const QWidget* child : children) {
        keys.push_back(static_cast<long long>(child->pos().x()) + child->pos().y());
    }
    host->setLayout(qtLayout);
    auto* box = qobject_cast<QBoxLayout*>(host->layout());
    // Qt can refuse a layout without reporting it, so the host is asked again. A layout that is no
    // box layout stays installed, but takes no children.
    if (host->layout() == nullptr) return RESULT_NONE;
    if (box != nullptr) {
        for (std::size_t i : arrangementOrder(keys)) box->addWidget(children[i]);
    }
    return RESULT_OK;
}

RESULT setSpacing(const QWidget* host, unsigned int spacing) {
    ILayout* current = layoutOf(host);
    return current != nullptr ? current->setSpacing(spacing) : RESULT_NONE;
}

RESULT spacing(const QWidget* host, unsigned int& out) {
    // Cleared first, so a host without a layout component reads as 0 along with RESULT_NONE.
    out = 0;
    ILayout* current = layoutOf(host);
    return current != nullptr ? current->spacing(out) : RESULT_NONE;
}

RESULT setContentsMargins(const QWidget* host, int left, int top, int right, int bottom) {
    ILayout* current = layoutOf(host);
    return current != nullptr ? current->setContentsMargins(left, top, right, bottom) : RESULT_NONE;
}

RESULT contentsMargins(const QWidget* host, int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = 0;
    ILayout* current = layoutOf(host);
    return current != nullptr ? current->contentsMargins(left, top, right, bottom) : RESULT_NONE;
}

// Having no layout component is a valid answer: null with RESULT_OK.
RESULT layout(const QWidget* host, IComponent*& out) {
    out = nullptr;
    if (host == nullptr) return RESULT_NONE;
    out = layoutOf(host);
    return RESULT_OK;
}

// Acts on the widget and not on its layout, so it also works when no layout is installed. The
// integer is passed on as a Qt::LayoutDirection without a range check.
RESULT setLayoutDirection(QWidget* host, int direction) {
    if (host == nullptr) return RESULT_NONE;
    host->setLayoutDirection(static_cast<Qt::LayoutDirection>(direction));
    return RESULT_OK;
}

RESULT layoutDirection(const QWidget* host, int& out) {
    // Unlike the spacing and margin getters, this leaves the output unchanged when there is no
    // host.
    if (host == nullptr) return RESULT_NONE;
    out = static_cast<int>(host->layoutDirection());
    return RESULT_OK;
}

}  // namespace kiv::gui::containerlayout
