#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <map>

#include "kiv.gui/designer/designdrag.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/spacerwidget.h"

namespace kiv::gui::ui {

namespace {

// The box layout a spacer node's item stands in, or null.
QBoxLayout* spacerLayoutOf(Node* node) {
    if (node->kind() != kSpacer || node->spacerItem() == nullptr) return nullptr;
    auto* spacer = dynamic_cast<SpacerWidget*>(node->widget());
    return spacer != nullptr ? spacer->boxLayout() : nullptr;
}

}  // namespace

void DesignLayer::startDrag(Node* node, QMouseEvent* event) {
    data::Record payload(designdrag::kRecordKeyword);
    payload.setValueByName("sender", nodeNumber(node));
    QImage picture;
    buildDragPayload((event->modifiers() & Qt::ShiftModifier) != 0, node,
                     onSurface(node, event->pos()), picture, payload);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(designdrag::kMimeType), designdrag::encodeRecord(payload));
    auto* drag = new QDrag(node->widget());
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(picture));
    int x = 0;
    int y = 0;
    payload.getValueByName("offset.x", x);
    payload.getValueByName("offset.y", y);
    drag->setHotSpot(QPoint(x, y));
    if (drag->exec(Qt::MoveAction, Qt::MoveAction) != Qt::MoveAction) restoreAfterDrag(payload);
}

bool DesignLayer::buildDragPayload(bool copy, Node*, const QPoint& at, QImage& picture,
                                   data::Record& payload) {
    copyDrag_ = copy;
    std::map<QWidget*, Node*> candidates;
    for (Node* node : selected_) {
        if (node->isMovable() && node->widget() != nullptr) candidates[node->widget()] = node;
    }
    std::map<QWidget*, Node*> dragged;
    for (const auto& candidate : candidates) {
        if (!candidate.first->isVisible()) continue;
        bool below = false;
        for (QWidget* up = candidate.first->parentWidget();
             up != nullptr && up != surface_ && !below; up = up->parentWidget()) {
            below = candidates.count(up) != 0;
        }
        if (!below) dragged.insert(candidate);
    }
    if (dragged.size() > 1) {
        for (auto it = dragged.begin(); it != dragged.end();) {
            it = it->second->kind() == kSpacer ? dragged.erase(it) : std::next(it);
        }
    }
    const bool spacerAlone = dragged.size() == 1 && dragged.begin()->second->kind() == kSpacer;
    QRect united;
    for (const auto& item : dragged) {
        united |= QRect(onSurface(item.first, QPoint(0, 0)), item.first->size());
    }
    if (united.isEmpty()) return false;

    picture = QImage(united.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    data::Record& widgets = payload.setValueByName("base.x", united.x())
                                .setValueByName("base.y", united.y())
                                .push("widgets");
    for (const auto& item : dragged) {
        QWidget* widget = item.first;
        const QPoint offset = onSurface(widget, QPoint(0, 0)) - united.topLeft();
        QImage image(widget->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.drawImage(offset, designdrag::translucent(image, designdrag::kNodePictureAlpha));
        widgets.push("widget")
            .setValueByName("node", nodeNumber(item.second))
            .setValueByName("node.x", offset.x())
            .setValueByName("node.y", offset.y())
            .setValueByName("node.width", widget->width())
            .setValueByName("node.height", widget->height());
    }
    painter.end();

    if (!copy) {
        for (const auto& item : dragged) {
            item.first->hide();
            QBoxLayout* layout = spacerLayoutOf(item.second);
            if (layout == nullptr) continue;
            item.second->setDragPlace(layout->indexOf(item.second->spacerItem()));
            layout->removeItem(item.second->spacerItem());
            layout->update();
        }
    }
    payload.setValueByName("component", std::string(spacerAlone ? "kiv.gui.Spacer" : ""))
        .setValueByName("width", united.width())
        .setValueByName("height", united.height())
        .setValueByName("offset.x", at.x() - united.x())
        .setValueByName("offset.y", at.y() - united.y());
    return true;
}

void DesignLayer::restoreAfterDrag(const data::Record& payload) {
    if (copyDrag_) {
        copyDrag_ = false;
        return;
    }
    const data::Record& widgets = payload.const_at("widgets");
    for (unsigned i = 0; widgets.isValid() && i < widgets.count(); ++i) {
        Node* node = liveNode(widgets.const_at(i));
        if (node == nullptr) continue;
        QBoxLayout* layout = spacerLayoutOf(node);
        if (layout != nullptr && node->dragPlace().has_value()) {
            layout->insertItem(*node->dragPlace(), node->spacerItem());
            node->setDragPlace(std::nullopt);
            layout->update();
        }
        if (QWidget* widget = node->widget()) widget->show();
    }
}

}  // namespace kiv::gui::ui
