#include "kiv.gui/designer/bandcache.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <climits>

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

// QRect::intersects normalizes both rectangles and finds nothing in a null one; inline, the
// band's loop over the cached edges costs a comparison per edge and no call.
BandCache::Edges BandCache::Edges::of(const QRect& rect) {
    if (rect.isNull()) return Edges{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const QRect normal = rect.normalized();
    return Edges{normal.left(), normal.top(), normal.right(), normal.bottom()};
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
    for (const Entry& entry : entries_) {
        if (entry.node != nullptr) byAddress_.push_back(entry.node);
    }
    std::sort(byAddress_.begin(), byAddress_.end());
    for (Entry& entry : entries_) {
        if (entry.node == nullptr) continue;
        entry.rank =
            static_cast<int>(std::lower_bound(byAddress_.begin(), byAddress_.end(), entry.node) -
                             byAddress_.begin());
    }
    metByAddress_.assign((byAddress_.size() + 63) / 64, 0);
    met_.assign(entries_.size(), 0);
    hits_.assign(byAddress_.size(), nullptr);
    hitsByAddress_.assign(byAddress_.size(), nullptr);
    stale_ = false;
}

// A node ends the walk below it; a plain widget's children follow its entry.
void BandCache::add(QWidget* widget, const QPoint& origin, int parent) {
    widget->installEventFilter(this);
    if (!widget->isVisible()) hidden_ = true;
    const QRect onSurface = widget->geometry().translated(origin);
    Node* node = Node::of(widget);
    const int index = static_cast<int>(entries_.size());
    entries_.push_back(Entry{Edges::of(onSurface), node, parent, -1});
    if (node != nullptr) return;
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) add(static_cast<QWidget*>(child), onSurface.topLeft(), index);
    }
}

void BandCache::collect(const QRect& band) {
    if (isStale()) rebuild();
    const Edges reach = Edges::of(band);
    const std::size_t count = entries_.size();
    const Entry* entries = entries_.data();
    char* met = met_.data();
    Node** hits = hits_.data();
    std::uint64_t* metBits = metByAddress_.data();
    std::fill(metByAddress_.begin(), metByAddress_.end(), 0);
    std::size_t found = 0;
    // A parent's entry comes before its children's: its mark is known when they are met. Each
    // node is written to the slot after the last hit and kept there only when met (no branch
    // on the hit); there are no fewer slots than nodes.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        const bool hit = (entry.parent < 0 || met[entry.parent] != 0) && entry.edges.meets(reach);
        met[i] = hit ? 1 : 0;
        if (entry.node != nullptr) {
            hits[found] = entry.node;
            found += hit ? 1 : 0;
            metBits[entry.rank >> 6] |= std::uint64_t(hit ? 1 : 0) << (entry.rank & 63);
        }
    }
    hitCount_ = found;
    // The set bits in order give the hits by address without a sort.
    Node** byAddress = hitsByAddress_.data();
    std::size_t placed = 0;
    for (std::size_t word = 0; word < metByAddress_.size(); ++word) {
        for (std::uint64_t bits = metBits[word]; bits != 0; bits &= bits - 1) {
            byAddress[placed++] = byAddress_[word * 64 + __builtin_ctzll(bits)];
        }
    }
}

}  // namespace kiv::gui::ui
