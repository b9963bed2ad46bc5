#include "kiv.gui/designer/bandcache.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "kiv.gui/designer/node.h"

namespace kiv::gui::ui {

BandCache::BandCache(QWidget* surface, const QWidget* skipped)
    : surface_(surface), skipped_(skipped) {
    if (surface_ != nullptr) surface_->installEventFilter(this);
}

bool BandCache::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ZOrderChange:
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::Hide:
        stale_ = true;
        break;
    default:
        break;
    }
    return false;
}

void BandCache::rebuild() {
    entries_.clear();
    byAddress_.clear();
    hidden_ = false;
    if (surface_ != nullptr) {
        for (QObject* child : surface_->children()) {
            if (child->isWidgetType() && child != skipped_) {
                add(static_cast<QWidget*>(child), QPoint(), -1);
            }
        }
    }
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (entries_[i].node != nullptr) byAddress_.push_back(i);
    }
    std::sort(byAddress_.begin(), byAddress_.end(),
              [this](int a, int b) { return entries_[a].node < entries_[b].node; });
    met_.assign(entries_.size(), 0);
    stale_ = false;
}

// A node ends the walk below it; a plain widget's children follow its entry.
void BandCache::add(QWidget* widget, const QPoint& origin, int parent) {
    widget->installEventFilter(this);
    if (!widget->isVisible()) hidden_ = true;
    const QRect onSurface = widget->geometry().translated(origin);
    Node* node = Node::of(widget);
    const int index = static_cast<int>(entries_.size());
    entries_.push_back(Entry{onSurface, node, parent});
    if (node != nullptr) return;
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) add(static_cast<QWidget*>(child), onSurface.topLeft(), index);
    }
}

void BandCache::collect(const QRect& band, std::vector<Node*>& inWalkOrder,
                        std::vector<Node*>& byAddress) {
    if (isStale()) rebuild();
    inWalkOrder.clear();
    byAddress.clear();
    const std::size_t count = entries_.size();
    const Entry* entries = entries_.data();
    char* met = met_.data();
    // A parent's entry comes before its children's: its mark is known when they are met.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        const bool hit = (entry.parent < 0 || met[entry.parent] != 0) && entry.rect.intersects(band);
        met[i] = hit ? 1 : 0;
        if (hit && entry.node != nullptr) inWalkOrder.push_back(entry.node);
    }
    if (inWalkOrder.empty()) return;
    byAddress.reserve(inWalkOrder.size());
    for (int i : byAddress_) {
        if (met[i] != 0) byAddress.push_back(entries[i].node);
    }
}

}  // namespace kiv::gui::ui
