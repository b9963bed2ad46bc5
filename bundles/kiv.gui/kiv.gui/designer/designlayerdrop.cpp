#include <QBoxLayout>
#include <QDropEvent>
#include <QMimeData>

#include "kiv.gui/designer/designdrag.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/taborder.h"

namespace kiv::gui::ui {

namespace {

bool isGuiClass(const std::string& classId) {
    return classId.rfind("kiv.gui.", 0) == 0;
}

// The palette writes its "data" as a record value; a payload may carry it as a child. The nil
// record when there is neither.
const data::Record& dropData(const data::Record& drag, data::Record& value) {
    if (drag.getValueByName("data", value)) return value;
    const data::Record& child = drag.const_at(std::string("data"));
    return child.isValid() ? child : data::Record::nil();
}

}  // namespace

bool DesignLayer::readDragRecord(const QMimeData* mime, DragFields& out) {
    const QString type = QString::fromLatin1(designdrag::kMimeType);
    if (mime == nullptr || !mime->hasFormat(type)) return false;
    if (!designdrag::decode(mime->data(type), out.record)) return false;
    out.sender = 0;
    out.offsetX = 0;
    out.offsetY = 0;
    const data::Record& drag = out.record;
    drag.getValueByName("sender", out.sender);
    drag.getValueByName("offset.x", out.offsetX);
    drag.getValueByName("offset.y", out.offsetY);
    drag.getValueByName("object_name", out.objectName);
    return drag.getValueByName("component", out.component) &&
           drag.getValueByName("width", out.width) && drag.getValueByName("height", out.height);
}

bool DesignLayer::acceptableDrag(QDropEvent* event, DragFields& fields) const {
    if (!readDragRecord(event->mimeData(), fields)) return false;
    if (fields.sender != 0) return event->source() == this;
    return fields.component == kSpacerClass || isGuiClass(fields.component);
}

bool DesignLayer::updateDropIndicator(const QPoint& position, bool mayTouchSpacer) {
    QWidget* widget = dropNode_ != nullptr ? dropNode_->widget() : nullptr;
    auto* box = widget != nullptr ? qobject_cast<QBoxLayout*>(widget->layout()) : nullptr;
    dropIndex_ = -1;
    if (box == nullptr) return false;
    const QPoint origin = onSurface(widget, QPoint(0, 0));
    const bool horizontal = isHorizontalLayout(box);
    const QRect area = box->geometry();
    const int at = horizontal ? position.x() : position.y();
    const auto lineAt = [&](int edge) {
        return horizontal ? QRect(edge, area.top() + 1, 1, area.height() - 2).translated(origin)
                          : QRect(area.left() + 1, edge, area.width() - 2, 1).translated(origin);
    };
    const auto isSpacer = [box](int index) {
        return index >= 0 && index < box->count() && box->itemAt(index)->spacerItem() != nullptr;
    };
    const int count = box->count();
    for (int d = 0; d < count; ++d) {
        const QRect g = box->itemAt(d)->geometry();
        const int first = horizontal ? g.left() : g.top();
        const int last = horizontal ? g.right() : g.bottom();
        const int middle = (first + last) / 2;
        int index = -1;
        int edge = 0;
        if (at < middle - 2) {
            index = d;
            edge = first;
        } else if (middle + 2 < at && at < last) {
            index = d + 1;
            edge = last;
        } else {
            continue;
        }
        if (!mayTouchSpacer && (isSpacer(index) || isSpacer(index - 1))) return false;
        dropIndex_ = index;
        dropRect_ = lineAt(edge);
        return true;
    }
    if (count == 0) {
        dropIndex_ = 0;
        dropRect_ = area.translated(origin);
        return true;
    }
    const QRect g = box->itemAt(count - 1)->geometry();
    const int last = horizontal ? g.right() : g.bottom();
    if ((mayTouchSpacer || !isSpacer(count - 1)) && at >= last) {
        dropIndex_ = count;
        dropRect_ = lineAt(last);
        return true;
    }
    return false;
}

void DesignLayer::acceptDrop(QDropEvent* event) const {
    event->setDropAction(event->source() == this ? Qt::MoveAction : event->proposedAction());
    event->accept();
}

void DesignLayer::dragOverNode(Node* node, QDropEvent* event, bool moving) {
    DragFields fields;
    if (tabOrder_->isActive() || !acceptableDrag(event, fields)) {
        event->ignore();
        dropIndex_ = -1;
        return;
    }
    dropIndex_ = -1;
    if (node != dropNode_) {
        dropNode_ = node;
        update();
    }
    QWidget* widget = node->widget();
    const bool spacer = fields.component == kSpacerClass;
    if (widget->layout() != nullptr) {
        if (!updateDropIndicator(event->pos(), !spacer) && moving) {
            event->ignore();
            update();
            return;
        }
    } else if (spacer && moving) {
        event->ignore();
        return;
    }
    update();
    acceptDrop(event);
}

void DesignLayer::dragEnterNode(Node* node, QDropEvent* event) {
    dragOverNode(node, event, false);
}

void DesignLayer::dragMoveNode(Node* node, QDropEvent* event) {
    dragOverNode(node, event, true);
}

void DesignLayer::dragLeaveNode() {
    dropIndex_ = -1;
    if (dropNode_ != nullptr) {
        dropNode_ = nullptr;
        update();
    }
}

bool DesignLayer::dropExisting(QWidget* target, const QPoint& at, const DragFields& fields) {
    return copyDrag_ ? copyDroppedNodes(target, at, fields.record)
                     : moveDroppedNodes(target, at, fields.record);
}

void DesignLayer::dropOnNode(Node* node, QDropEvent* event) {
    DragFields fields;
    if (tabOrder_->isActive()) {
        event->ignore();
        return;
    }
    const auto refuse = [this, event] {
        event->ignore();
        dropIndex_ = -1;
        update();
    };
    if (!acceptableDrag(event, fields)) return refuse();
    dropIndex_ = -1;
    if (node != dropNode_) {
        dropNode_ = node;
        update();
    }
    QWidget* parent = node->widget();
    auto* box = qobject_cast<QBoxLayout*>(parent->layout());
    const bool spacer = fields.component == kSpacerClass;
    if (parent->layout() != nullptr) {
        if (box == nullptr || !updateDropIndicator(event->pos(), !spacer)) return refuse();
    } else if (spacer) {
        return refuse();
    }
    if (fields.sender != 0) {
        if (!dropExisting(parent, event->pos(), fields)) return refuse();
    } else if (spacer) {
        if (!addSpacer(parent, dropIndex_, data::Record(), std::string())) return refuse();
        markModified();
        stayOnTop();
    } else {
        const QPoint at = event->pos() - QPoint(fields.offsetX, fields.offsetY);
        data::Record value;
        QWidget* made =
            createDesignWidget(parent, fields.component, at, fields.width, fields.height,
                               dropData(fields.record, value), fields.objectName + "1", true);
        if (made != nullptr && box != nullptr && dropIndex_ >= 0) {
            if (dropIndex_ < box->count()) {
                box->insertWidget(dropIndex_, made);
            } else {
                box->addWidget(made);
            }
            if (Node* madeNode = Node::of(made)) madeNode->setFree(false);
            parent->resize(parent->size().expandedTo(box->minimumSize()));
        }
        stayOnTop();
        markModified();
    }
    acceptDrop(event);
    dropIndex_ = -1;
    dropNode_ = nullptr;
    update();
}

void DesignLayer::dragEnterSurface(QDropEvent* event) {
    DragFields fields;
    if (tabOrder_->isActive() || !acceptableDrag(event, fields) ||
        fields.component == kSpacerClass) {
        event->ignore();
        return;
    }
    acceptDrop(event);
}

void DesignLayer::dragMoveSurface(QDropEvent* event) {
    dragEnterSurface(event);
}

void DesignLayer::dropOnSurface(QDropEvent* event) {
    DragFields fields;
    if (tabOrder_->isActive() || !acceptableDrag(event, fields) ||
        fields.component == kSpacerClass || surface_ == nullptr) {
        event->ignore();
        return;
    }
    if (fields.sender != 0) {
        if (dropExisting(surface_, event->pos(), fields)) {
            acceptDrop(event);
        } else {
            event->ignore();
        }
        return;
    }
    const QPoint at = event->pos() - QPoint(fields.offsetX, fields.offsetY);
    data::Record value;
    QWidget* made =
        createDesignWidget(surface_, fields.component, at, fields.width, fields.height,
                           dropData(fields.record, value), fields.objectName + "1", true);
    if (made == nullptr) {
        event->ignore();
        return;
    }
    stayOnTop();
    acceptDrop(event);
    markModified();
}

}  // namespace kiv::gui::ui
