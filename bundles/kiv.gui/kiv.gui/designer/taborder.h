#pragma once
// ui::DesignLayer::TabOrder: the keyboard focus order of the designed widgets. One entry per
// node whose widget takes Tab focus, keyed by the node's path with its 1-based "order"; the
// orders stay 1..n after every operation. In tab-order mode the numbers show as labels and a
// click on a label gives it the next number of the pass.

#include <QFont>
#include <QObject>
#include <QRect>
#include <string>
#include <vector>

#include "kiv.gui/designer/designlayer.h"
#include "kiv/data/record.h"

class QPainter;

namespace kiv::gui::ui {

class DesignLayer::TabOrder {
public:
    explicit TabOrder(DesignLayer* layer);
    ~TabOrder();
    TabOrder(const TabOrder&) = delete;
    TabOrder& operator=(const TabOrder&) = delete;

    bool isActive() const { return active_; }
    int current() const { return current_; }
    const data::Record& entries() const { return entries_; }

    void addNode(Node* node);
    void removeNode(Node* node);
    // Forgets every entry at once (all designed widgets are going).
    void clear() { entries_.clearChildren(); }
    void renameEntry(const std::string& oldPath, const std::string& newPath);
    void setActive(bool on);
    bool sortedPaths(std::vector<std::string>& out) const;
    // Renumbers in the order given and chains the widgets' Qt tab order; false (and no change)
    // unless the paths name every entry once.
    bool apply(const std::vector<std::string>& paths);
    bool clickLabel(QWidget* widget, const QPoint& position);
    void assignNext(data::Record& entry);
    void paint(QPainter& painter);

private:
    class TabOrderEventFilter;

    // The label rectangle of an entry in the surface's coordinates; false when not shown.
    bool labelOf(const data::Record& entry, QRect& rect) const;

    bool active_ = false;
    DesignLayer* layer_;
    data::Record entries_;
    QFont font_;
    TabOrderEventFilter* filter_;
    int current_ = -1;
};

// Installs or removes the filter on the root and every descendant widget, depth first.
void installFilterRecursively(QObject* root, QObject* filter, bool install);

}  // namespace kiv::gui::ui
