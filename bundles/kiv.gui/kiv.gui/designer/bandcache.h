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
    // The outermost nodes whose widgets meet the band (surface coordinates) and whose plain
    // ancestors do too, in walk order and by address.
    void collect(const QRect& band, std::vector<Node*>& inWalkOrder,
                 std::vector<Node*>& byAddress);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Entry {
        QRect rect;    // on the surface
        Node* node;    // null for a plain widget, whose entries follow it
        int parent;    // the entry of the plain widget it sits in, or -1
    };
    void rebuild();
    void add(QWidget* widget, const QPoint& origin, int parent);

    QWidget* surface_;
    const QWidget* skipped_;
    bool stale_ = true;
    bool hidden_ = false;
    std::vector<Entry> entries_;
    // The node entries by their node's address.
    std::vector<int> byAddress_;
    std::vector<char> met_;
};

}  // namespace kiv::gui::ui
