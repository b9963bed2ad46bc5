#pragma once
// ui::BandCache: the design surface's rectangles of the outermost designed nodes (and of the
// plain widgets above them), in the order a walk of the surface's widget tree meets them, for
// the rubber band. It watches the surface and every widget it read, and turns stale on any
// event that can move, resize, reparent, reorder, add, remove, show or hide one; the layer also
// marks it stale on its own edits. The next band rebuilds it. A hidden widget is moved without
// an event, so while one it read is hidden every band reads the widgets again.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <vector>

class QWidget;

namespace kiv::gui::ui {

class Node;

class BandCache : public QObject {
public:
    // `skipped` is the layer: a child of the surface that is never walked.
    BandCache(QWidget* surface, const QWidget* skipped);

    void invalidate() { stale_ = true; }
    bool isStale() const { return stale_ || hidden_; }
    // Finds the outermost nodes whose widgets meet the band (surface coordinates) and whose
    // plain ancestors do too; until the next call they are hits() in walk order and
    // hitsByAddress(), each hitCount() long.
    void collect(const QRect& band);
    Node* const* hits() const { return hits_.data(); }
    Node* const* hitsByAddress() const { return hitsByAddress_.data(); }
    std::size_t hitCount() const { return hitCount_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // A rectangle's edges as QRect::intersects compares them; an empty one meets nothing.
    struct Edges {
        int left, top, right, bottom;
        static Edges of(const QRect& rect);
        bool meets(const Edges& other) const {
            return left <= other.right && other.left <= right && top <= other.bottom &&
                   other.top <= bottom;
        }
    };
    struct Entry {
        Edges edges;  // on the surface
        Node* node;   // null for a plain widget, whose entries follow it
        int parent;   // the entry of the plain widget it sits in, or -1
        int rank;     // a node's place in byAddress_
    };
    void rebuild();
    void add(QWidget* widget, const QPoint& origin, int parent);

    QWidget* surface_;
    const QWidget* skipped_;
    bool stale_ = true;
    bool hidden_ = false;
    std::vector<Entry> entries_;
    // The nodes by address, and a bit per node of the last band's hits in that order.
    std::vector<Node*> byAddress_;
    std::vector<std::uint64_t> metByAddress_;
    std::vector<char> met_;
    // As long as there are nodes; the first hitCount_ are the last band's.
    std::vector<Node*> hits_;
    std::vector<Node*> hitsByAddress_;
    std::size_t hitCount_ = 0;
};

}  // namespace kiv::gui::ui
