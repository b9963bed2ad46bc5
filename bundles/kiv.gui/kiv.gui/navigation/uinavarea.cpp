/*
 * Builds a strip of tiles from the children of a data record and paints it on one container
 * widget, which is laid out in a row for the top position and in a column otherwise. The container
 * may be larger than the area itself, and scrolling simply moves it underneath. A left press on a
 * tile goes to itemPressed, which reports the tile's record to the handler and then hides a pop-up
 * area. Hiding in turn tells the handler to close the pop-up under the area's id. Tiles read their
 * sizes, colours and fonts from the area's look, so that must be complete before a tile is
 * created.
 */
#include "kiv.gui/navigation/uinavarea.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "kiv.gui/navigation/navwheelstep.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

namespace {

// AlignLeft | AlignBottom | TextDontClip | TextWordWrap
constexpr int kAreaLabelFlags =
    Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip | Qt::TextWordWrap;
// White at about half opacity (128 of 255), laid over a tile's own background so that hover and
// selection work with any tile colour.
const QColor kHoverLayer(255, 255, 255, 128);
const QColor kShadow(70, 70, 70, 255);

}  // namespace

UiNavArea::UiNavArea(QWidget* parent, int position, INavBarEventHandler* handler,
                     const UiNavStyle* style, const data::Record& area)
    : QWidget(parent), position_(position), container_(new QWidget(this)), handler_(handler) {
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(12);
    setFont(font);
    // The cast gives both branches of the conditional a common pointer type; QHBoxLayout and
    // QVBoxLayout pointers do not convert to each other.
    QBoxLayout* layout = position == kNavTop ? static_cast<QBoxLayout*>(new QHBoxLayout(container_))
                                             : new QVBoxLayout(container_);
    // The id belongs to the record that contains the area definition, not to the area record;
    // closePopup later receives it.
    if (area.isValid()) area.const_parent().getValueByName("id", id_);
    // The shared style is copied first and the record read over it, so values in the record win
    // and the shared style stays unchanged.
    if (style != nullptr) look_ = style->area;
    look_.read(area);
    const unsigned int count = area.isValid() ? area.count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& child = area.const_at(i);
        if (child.keyword() != "areaitem" && child.keyword() != "submenu") continue;
        // A tile is looked up and reported by its id, so a child without one gets no tile.
        if (!child.getValueByName("id").isValid()) continue;
        auto* item = new Item(this, container_, child);
        items_.push_back(item);
        layout->addWidget(item);
    }
    container_->updateGeometry();
    // The container gets its size first, and the area then takes it over as its starting size.
    // Later calls of relayout resize only the container.
    relayout();
    setGeometry(container_->geometry());
}

// items_ only borrows the tiles; as children of the container they are deleted by Qt together with
// the area.
UiNavArea::~UiNavArea() {
    items_.clear();
    navItems_.tellDestroyed();
}

// Computes the container size from the tile size instead of asking the layout. Three tiles 100
// wide with spacing 6 and side margins of 9 give (100 + 6) * 3 + 18 = 336. The container is put
// back at (0, 0), so any scrolling is undone.
void UiNavArea::relayout() {
    auto* layout = static_cast<QBoxLayout*>(container_->layout());
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    layout->getContentsMargins(&left, &top, &right, &bottom);
    const int s = layout->spacing();
    const int n = static_cast<int>(items_.size());
    const QSize item = look_.size;
    int width = 0;
    int height = 0;
    if (position_ == kNavTop) {
        width = (item.width() + s) * n + left + right;
        height = item.height() + top + bottom;
    } else {
        width = item.width() + left + right;
        height = (item.height() + s) * n + top + bottom;
    }
    container_->setGeometry(QRect(0, 0, width, height));
}

UiNavArea::Item* UiNavArea::findItem(const std::string& id) const {
    for (Item* item : items_) {
        if (item->itemId() == id) return item;
    }
    return nullptr;
}

// An unknown id or an unchanged state does nothing, which saves a repaint. Any state other than 0
// is painted as selected.
void UiNavArea::setItemState(const std::string& id, int state) {
    Item* item = findItem(id);
    if (item == nullptr || item->state() == state) return;
    item->setState(state);
    item->update();
}

bool UiNavArea::itemGlobalRect(const std::string& id, QRect& out) {
    Item* item = findItem(id);
    if (item == nullptr) return false;
    QPoint corner;
    switch (position_) {
        case kNavTop:
        case kNavRight:
            corner = QPoint(0, 0);
            break;
        // For a left strip the rectangle starts at the tile's right edge but keeps the tile's
        // size: a tile 100 wide answers a rectangle beginning 100 pixels to the right of its own
        // left edge.
        case kNavLeft:
            corner = QPoint(item->width(), 0);
            break;
        default:
            return true;
    }
    // Through the item itself, so that a scrolled strip still answers where the tile is.
    out = QRect(item->mapToGlobal(corner), item->size());
    return true;
}

void UiNavArea::addNavItem(IUiNavItem* item) {
    navItems_.add(item);
}

void UiNavArea::removeNavItem(IUiNavItem* item) {
    navItems_.remove(item);
}

void UiNavArea::retranslate() {
    if (handler_ == nullptr) return;
    const std::string& language = handler_->sitemapName();
    for (Item* item : items_) item->retranslate(language);
    relayout();
}

// The click is reported before hiding, because hide() reaches hideEvent, which asks the handler to
// close the pop-up.
void UiNavArea::itemPressed(const Item& item) {
    if (handler_ != nullptr) handler_->itemClicked(this, item.itemRecord());
    if (popup_) hide();
}

void UiNavArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// The vertical wheel angle wins and the horizontal one serves only when the vertical is 0, so an
// ordinary wheel also scrolls a row. Accepting the event keeps it from the parent widget.
void UiNavArea::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const QRect c = container_->geometry();
    if (position_ == kNavTop) {
        container_->move(navWheelStep(delta, c.left(), c.width(), width()), c.top());
    } else {
        container_->move(c.left(), navWheelStep(delta, c.top(), c.height(), height()));
    }
    event->accept();
}

void UiNavArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), look_.background);
    if (popup_) return;
    const int w = width();
    const int h = height();
    // QColor::lighter with a factor below 100 darkens: a brightness of 200 becomes 160 at 80 and
    // 180 at 90. The darkest line lies on the outer edge, fading inwards.
    const QColor dark80 = look_.background.lighter(80);
    const QColor dark90 = look_.background.lighter(90);
    switch (position_) {
        case kNavTop:
            painter.setPen(dark80);
            painter.drawLine(0, h - 1, w, h - 1);
            painter.setPen(dark90);
            painter.drawLine(0, h - 2, w, h - 2);
            painter.setPen(look_.background.lighter(95));
            painter.drawLine(0, h - 3, w, h - 3);
            break;
        case kNavLeft:
            painter.setPen(dark80);
            painter.drawLine(w - 1, 0, w - 1, h);
            painter.setPen(dark90);
            painter.drawLine(w - 2, 0, w - 2, h);
            break;
        case kNavRight:
            painter.setPen(dark80);
            painter.drawLine(0, 0, 0, h);
            painter.setPen(dark90);
            painter.drawLine(1, 0, 1, h);
            break;
        default:
            break;
    }
}

// Runs however the area comes to be hidden, not just after a press on a tile.
void UiNavArea::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (handler_ != nullptr) handler_->closePopup(id_, event);
}

// Item

UiNavArea::Item::Item(UiNavArea* area, QWidget* container, const data::Record& record)
    : QWidget(container), itemRecord_(record), area_(area) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(1, 1);
    shadow->setColor(kShadow);
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
    record.getValueByName("id", id_);
    INavBarEventHandler* handler = area->eventHandler();
    std::wstring url;
    if (record.getValueByName("image_url", url) && handler != nullptr) handler->icon(url, icon);
    // labelSource keeps the untranslated text, which retranslate needs for each change of
    // language.
    if (record.getValueByName("label", labelSource)) {
        label = handler != nullptr ? toQString(kiv::tr(handler->sitemapName(), labelSource))
                                   : toQString(labelSource);
    }
    // Without a text value the background keeps alpha 0, which paintEvent takes to mean that the
    // look's colour applies.
    const data::Variant& color = record.getValueByName("background");
    if (color.type() == type::TYPE_STR) background = stringToColor(color.toString());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    show();
}

// With the fixed size policy the layout gives each tile exactly this size, in agreement with the
// arithmetic in relayout.
QSize UiNavArea::Item::sizeHint() const {
    return area_->look().size;
}

void UiNavArea::Item::retranslate(const std::string& language) {
    label = toQString(kiv::tr(language, labelSource));
    update();
}

void UiNavArea::Item::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const UiNavStyle::Area& look = area_->look();
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), background.alpha() != 0 ? background : look.normal.background);
    if (hovered_ || state_ != 0) painter.fillRect(rect(), kHoverLayer);
    const QSize image = look.imagesize;
    if (!icon.isNull()) {
        // The icon box touches the right edge and is centred vertically: a 200 by 100 tile with a
        // 48 by 48 image puts it at (152, 26). An icon smaller than the box is centred in it, not
        // stretched.
        const QRect box(w - image.width(), (h - image.height()) / 2, image.width(), image.height());
        const QSize actual = icon.actualSize(box.size(), QIcon::Normal, QIcon::Off);
        QRect drawn(QPoint(0, 0), actual);
        drawn.moveCenter(box.center());
        icon.paint(&painter, drawn, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    if (label.isEmpty()) return;
    QColor pen = look.normal.color;
    // Selection takes precedence over hover for the text colour, though both use the same overlay.
    if (state_ != 0) {
        pen = look.selected.color;
    } else if (hovered_) {
        pen = look.hover.color;
    }
    painter.setPen(pen);
    painter.setFont(look.font);
    // The image width is subtracted even when the tile has no icon, so labels of equal tiles wrap
    // at the same width. With itemspace 8, a tile 200 wide and an image 48 wide, 136 pixels
    // remain.
    const QRect text(look.itemspace, look.space, w - 2 * look.itemspace - image.width(),
                     h - 2 * look.itemspace);
    painter.drawText(text, kAreaLabelFlags, label);
}

void UiNavArea::Item::enterEvent(QEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void UiNavArea::Item::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void UiNavArea::Item::mousePressEvent(QMouseEvent* event) {
    // The constructor only checks that an id value is present, so an empty id can still get here;
    // such a tile is shown but does not react.
    if (event->button() != Qt::LeftButton || id_.empty()) return;
    area_->itemPressed(*this);
}

}  // namespace kiv::gui
