#include "kiv.gui/designer/spacerwidget.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSpacerItem>

#include "kiv.gui/designer/node.h"
#include "kiv.gui/propertykeys.h"

namespace kiv::gui::ui {

namespace {

const QColor kSpacerColour(30, 30, 255);

}  // namespace

SpacerWidget::SpacerWidget(QWidget* parent, QBoxLayout* layout, QSpacerItem* item,
                           DesignLayer* layer, const std::string& name)
    : QWidget(parent), layout_(layout) {
    if (layout_.isNull()) {
        deleteLater();
        return;
    }
    auto* node = new Node(this, layer, "kiv.gui.Spacer", name.empty() ? "Spacer" : name,
                          name.empty(), kSpacer, nullptr);
    node->setSpacerItem(item);
    node->setFree(false);
    setFocusPolicy(Qt::ClickFocus);
}

SpacerWidget::~SpacerWidget() = default;

Node* SpacerWidget::node() const {
    return Node::of(this);
}

bool SpacerWidget::isLive() const {
    const Node* node = this->node();
    return node != nullptr && node->spacerItem() != nullptr && !layout_.isNull();
}

bool SpacerWidget::isHorizontal() const {
    if (layout_.isNull()) return false;
    const QBoxLayout::Direction direction = layout_->direction();
    return direction == QBoxLayout::LeftToRight || direction == QBoxLayout::RightToLeft;
}

bool SpacerWidget::getSizeHint(data::Record& record) const {
    if (!isLive() || record.keyword() != "SizeHint") return false;
    const QSize hint = node()->spacerItem()->sizeHint();
    record.setValueByName("_width", hint.width());
    record.setValueByName("_height", hint.height());
    record.setValueByName(kOrderKey, std::string("_width,_height"));
    return true;
}

bool SpacerWidget::setSizeHint(const data::Record& record) {
    if (!isLive() || record.keyword() != "SizeHint") return false;
    QSpacerItem* item = node()->spacerItem();
    int size = 0;
    if (isHorizontal()) {
        if (record.getValueByName("_width", size)) {
            item->changeSize(size, 0,
                             size != 0 ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding,
                             QSizePolicy::Minimum);
        }
    } else if (record.getValueByName("_height", size)) {
        item->changeSize(0, size, QSizePolicy::Minimum,
                         size != 0 ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding);
    }
    layout_->invalidate();
    layout_->update();
    return true;
}

void SpacerWidget::takeItemFromLayout() {
    Node* node = this->node();
    QSpacerItem* item = node != nullptr ? node->spacerItem() : nullptr;
    if (item == nullptr) return;
    node->setSpacerItem(nullptr);
    if (!layout_.isNull() && layout_->indexOf(item) >= 0) {
        layout_->removeItem(item);
        layout_->update();
    }
    delete item;
}

void SpacerWidget::paintEvent(QPaintEvent*) {
    if (!isLive()) {
        Node::deleteOf(this);
        deleteLater();
        return;
    }
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (w <= 3 || h <= 3) {
        painter.fillRect(rect(), kSpacerColour);
        return;
    }
    painter.setPen(kSpacerColour);
    if (!isHorizontal()) {
        painter.fillRect(QRect(w / 2 - 4, 3, 8, h - 6), QBrush(kSpacerColour, Qt::FDiagPattern));
        for (int y : {3, 2, h - 3, h - 2}) painter.drawLine(w / 2 - 10, y, w / 2 + 10, y);
    } else {
        painter.fillRect(QRect(3, h / 2 - 4, w - 6, 8), QBrush(kSpacerColour, Qt::BDiagPattern));
        for (int x : {2, 3, w - 2, w - 3}) painter.drawLine(x, h / 2 - 10, x, h / 2 + 10);
    }
}

bool isLiveSpacer(const QWidget* widget) {
    const auto* spacer = dynamic_cast<const SpacerWidget*>(widget);
    return spacer != nullptr && spacer->node() != nullptr &&
           spacer->node()->spacerItem() != nullptr;
}

}  // namespace kiv::gui::ui
