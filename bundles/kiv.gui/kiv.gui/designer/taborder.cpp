#include "kiv.gui/designer/taborder.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <map>
#include <set>

#include "kiv.gui/designer/node.h"

namespace kiv::gui::ui {

class DesignLayer::TabOrder::TabOrderEventFilter : public QObject {
public:
    TabOrderEventFilter(TabOrder* order, QObject* parent) : QObject(parent), order_(order) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !object->isWidgetType()) return false;
        auto* press = static_cast<QMouseEvent*>(event);
        return order_->clickLabel(static_cast<QWidget*>(object), press->pos());
    }

private:
    TabOrder* order_;
};

namespace {

int orderOf(const data::Record& entry) {
    int order = 0;
    entry.getValueByName("order", order);
    return order;
}

}  // namespace

DesignLayer::TabOrder::TabOrder(DesignLayer* layer)
    : layer_(layer), filter_(new TabOrderEventFilter(this, layer)) {
    font_.setFamily(QString());
    font_.setPointSize(13);
}

DesignLayer::TabOrder::~TabOrder() = default;

void DesignLayer::TabOrder::addNode(Node* node) {
    QWidget* widget = node->widget();
    if (widget == nullptr || (widget->focusPolicy() & Qt::TabFocus) == 0) return;
    const std::string path = node->path();
    if (entries_.at(path).isValid()) return;
    data::Record& entry = entries_.push(path);
    entry.setValueByName("order", static_cast<int>(entries_.count()));
    entry.setValueByName("node", nodeNumber(node));
}

void DesignLayer::TabOrder::removeNode(Node* node) {
    const unsigned long long number = nodeNumber(node);
    int found = -1;
    for (unsigned i = 0; i < entries_.count(); ++i) {
        unsigned long long value = 0;
        if (entries_.const_at(i).getValueByName("node", value) && value == number) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found < 0) return;
    const int order = orderOf(entries_.const_at(static_cast<unsigned>(found)));
    entries_.remove(static_cast<unsigned>(found));
    for (unsigned i = 0; i < entries_.count(); ++i) {
        const int other = orderOf(entries_.const_at(i));
        if (other > order) entries_.at(i).setValueByName("order", other - 1);
    }
}

void DesignLayer::TabOrder::renameEntry(const std::string& oldPath, const std::string& newPath) {
    if (oldPath == newPath) return;
    // The node's own entry and those of the widgets inside it.
    const std::string inside = oldPath + '.';
    for (unsigned i = 0; i < entries_.count(); ++i) {
        data::Record& entry = entries_.at(i);
        const std::string& path = entry.keyword();
        if (path == oldPath || path.compare(0, inside.size(), inside) == 0) {
            entry.setKeyword(newPath + path.substr(oldPath.size()));
        }
    }
}

void installFilterRecursively(QObject* root, QObject* filter, bool install) {
    if (root == nullptr) return;
    for (QObject* child : root->children()) {
        if (child->isWidgetType()) installFilterRecursively(child, filter, install);
    }
    if (install) {
        root->installEventFilter(filter);
    } else {
        root->removeEventFilter(filter);
    }
}

void DesignLayer::TabOrder::setActive(bool on) {
    active_ = on;
    if (on) current_ = -1;
    installFilterRecursively(layer_->surface(), filter_, on);
    layer_->update();
}

bool DesignLayer::TabOrder::sortedPaths(std::vector<std::string>& out) const {
    if (entries_.count() == 0) return false;
    std::map<int, std::string> byOrder;
    for (unsigned i = 0; i < entries_.count(); ++i) {
        const data::Record& entry = entries_.const_at(i);
        byOrder[orderOf(entry)] = entry.keyword();
    }
    for (const auto& item : byOrder) out.push_back(item.second);
    return true;
}

bool DesignLayer::TabOrder::apply(const std::vector<std::string>& paths) {
    if (paths.size() != entries_.count()) return false;
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        if (!entries_.at(path).isValid() || !seen.insert(path).second) return false;
    }
    std::vector<QWidget*> chain;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        data::Record& entry = entries_.at(paths[i]);
        entry.setValueByName("order", static_cast<int>(i + 1));
        Node* node = layer_->liveNode(entry);
        if (node != nullptr && node->widget() != nullptr) chain.push_back(node->widget());
    }
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    if (active_ && layer_->surface() != nullptr) layer_->surface()->update();
    return true;
}

bool DesignLayer::TabOrder::labelOf(const data::Record& entry, QRect& rect) const {
    Node* node = layer_->liveNode(entry);
    QWidget* root = layer_->surface();
    int order = 0;
    if (node == nullptr || root == nullptr || !entry.getValueByName("order", order)) return false;
    QWidget* widget = node->widget();
    if (widget == nullptr || !widget->isVisible()) return false;
    const QPoint at = widget->mapTo(root, QPoint(0, 0));
    const QRect text = QFontMetrics(font_).boundingRect(QString::number(order));
    rect = QRect(at, QSize(text.width() + 12, text.height() + 6));
    QWidget* parent = widget->parentWidget();
    if (parent == nullptr) return true;
    const QRect visible = parent->visibleRegion().boundingRect();
    const QRect shown(parent->mapTo(root, visible.topLeft()), visible.size());
    return rect.intersects(shown);
}

bool DesignLayer::TabOrder::clickLabel(QWidget* widget, const QPoint& position) {
    QWidget* root = layer_->surface();
    if (!active_ || root == nullptr) return false;
    const QPoint at = widget == root ? position : widget->mapTo(root, position);
    for (unsigned i = 0; i < entries_.count(); ++i) {
        data::Record& entry = entries_.at(i);
        if (orderOf(entry) == current_) continue;
        QRect rect;
        if (labelOf(entry, rect) && rect.contains(at)) {
            assignNext(entry);
            return true;
        }
    }
    return false;
}

// Takes the entry out of the running order and puts it in at the counter's place, so that a
// click below the counter keeps the orders a permutation as well.
void DesignLayer::TabOrder::assignNext(data::Record& entry) {
    current_ = current_ == -1 ? 1 : current_ + 1;
    const int n = static_cast<int>(entries_.count());
    const int target = std::min(current_, n);
    std::vector<data::Record*> ordered;
    for (unsigned i = 0; i < entries_.count(); ++i) ordered.push_back(&entries_.at(i));
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const data::Record* a, const data::Record* b) { return orderOf(*a) < orderOf(*b); });
    ordered.erase(std::find(ordered.begin(), ordered.end(), &entry));
    ordered.insert(ordered.begin() + (target - 1), &entry);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ordered[i]->setValueByName("order", static_cast<int>(i + 1));
    }
    if (static_cast<unsigned>(current_) >= static_cast<unsigned>(n - 1)) current_ = -1;
    if (layer_->surface() != nullptr) layer_->surface()->update();
    layer_->markModified();
}

void DesignLayer::TabOrder::paint(QPainter& painter) {
    painter.setFont(font_);
    for (unsigned i = 0; i < entries_.count(); ++i) {
        const data::Record& entry = entries_.const_at(i);
        QRect rect;
        if (!labelOf(entry, rect)) continue;
        const int order = orderOf(entry);
        const bool pending = current_ < 0 || current_ < order;
        painter.fillRect(rect, pending ? QColor(0, 0, 0, 160) : QColor(255, 220, 180, 230));
        painter.setPen(pending ? QColor(250, 250, 250) : QColor(50, 50, 50));
        painter.drawText(QPoint(rect.left() + 5, rect.top() + rect.height() - 5),
                         QString::number(order));
        painter.setPen(pending ? QColor(10, 10, 10) : QColor(100, 60, 20));
        painter.drawRect(rect);
    }
}

}  // namespace kiv::gui::ui
