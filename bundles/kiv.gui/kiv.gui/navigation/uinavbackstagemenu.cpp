/*
 * Builds a panel of item groups from a "define" record, places the items by its own arithmetic and
 * paints them. The panel's relayout asks each group to place its items, adds up the sizes the
 * groups answer and sizes the content widget that holds them. Scrolling moves that content inside
 * the panel. A click on a usable item either runs its attached action or is reported to the
 * handler, and then ends in itemDone, which may hide the panel. Hiding passes the panel's id to
 * the handler's closePopup.
 */
#include "kiv.gui/navigation/uinavbackstagemenu.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "kiv.gui/navigation/navwheelstep.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

namespace {

// AlignHCenter | AlignVCenter | TextSingleLine | TextDontClip
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
constexpr int kTitleFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
// Added once to the content's total width and once to its total height in relayout.
constexpr int kFrame = 18;
// Replaces the icon square's own colour while an item cannot be used.
const QColor kUnusableSquare(220, 220, 220);

// Without a handler there is no section to translate in, so the source text is shown as it is.
QString translated(INavBarEventHandler* handler, const std::wstring& text) {
    return handler != nullptr ? toQString(kiv::tr(handler->sitemapName(), text)) : toQString(text);
}

}  // namespace

UiNavBackstageGroupMenu::UiNavBackstageGroupMenu(QWidget* parent, bool hideOnClick, int orientation,
                                                 INavBarEventHandler* handler,
                                                 const UiNavStyle* style,
                                                 const data::Record& define)
    : QWidget(parent),
      hideOnClick_(hideOnClick),
      orientation_(orientation),
      content_(new QWidget(this)),
      handler_(handler) {
    QBoxLayout* layout = orientation == 1 ? static_cast<QBoxLayout*>(new QHBoxLayout(content_))
                                          : new QVBoxLayout(content_);
    // The id comes from the record around the definition and is stored even when the keyword check
    // below fails. Without an id, or with another keyword, the panel stays empty.
    const bool named = define.isValid() && define.const_parent().getValueByName("id", id_);
    if (named && define.keyword() == "define") {
        if (style != nullptr) look_ = style->menu;
        look_.read(define);
        for (unsigned int i = 0; i < define.count(); ++i) {
            const data::Record& child = define.const_at(i);
            if (child.keyword() != "group") continue;
            auto* group = new Group(this, content_, child);
            layout->addWidget(group);
            groups_.push_back(group);
        }
    }
    // Also runs with no groups: the total then stays at -1 by -1 plus the frame, so the content is
    // 17 by 17.
    relayout();
    setGeometry(content_->geometry());
}

UiNavBackstageGroupMenu::~UiNavBackstageGroupMenu() {
    // The groups are still children of content_, so Qt deletes them with the panel and drops the
    // pending deferred deletions.
    for (Group* group : groups_) group->deleteLater();
    groups_.clear();
    owner_.reset();
}

void UiNavBackstageGroupMenu::relayout() {
    const QFontMetrics groupFont(look_.groupFont);
    // One titled group is enough to make all groups leave title room above their items, so that
    // the items of neighbouring groups start level.
    const bool anyTitle = std::any_of(groups_.begin(), groups_.end(),
                                      [](const Group* group) { return !group->title().isEmpty(); });
    const int s = look_.space;
    // Sizes add up along the orientation, and the largest counts across it. Groups of 100 by 80
    // and 120 by 60 side by side with space 6 give -1 + 106 + 126 = 231 by 80, and 249 by 98 with
    // the frame.
    QSize total(-1, -1);
    for (Group* group : groups_) {
        const QSize size = group->layoutItems(anyTitle, groupFont);
        if (orientation_ == 1) {
            total.rwidth() += size.width() + s;
            total.setHeight(std::max(total.height(), size.height()));
        } else {
            total.setWidth(std::max(total.width(), size.width()));
            total.rheight() += size.height() + s;
        }
    }
    total += QSize(kFrame, kFrame);
    // The layout caches the groups' size hints, which layoutItems has just changed. Invalidating
    // drops them, and activating recalculates at once instead of on a later event.
    content_->layout()->invalidate();
    content_->layout()->activate();
    content_->setGeometry(QRect(QPoint(0, 0), total));
}

void UiNavBackstageGroupMenu::itemDone() {
    if (hideOnClick_) hide();
}

// New texts have new widths, so the groups are translated first and then laid out again. Without a
// handler the texts stay as they are.
void UiNavBackstageGroupMenu::retranslate() {
    if (handler_ == nullptr) return;
    const std::string& section = handler_->sitemapName();
    for (Group* group : groups_) group->retranslate(section);
    relayout();
}

void UiNavBackstageGroupMenu::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), look_.background);
}

void UiNavBackstageGroupMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// Moves the content along the orientation only. The next relayout, for example after a resize,
// brings it back to the start.
void UiNavBackstageGroupMenu::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const QRect c = content_->geometry();
    if (orientation_ == 1) {
        content_->move(navWheelStep(delta, c.left(), c.width(), width()), c.top());
    } else {
        content_->move(c.left(), navWheelStep(delta, c.top(), c.height(), height()));
    }
    event->accept();
}

void UiNavBackstageGroupMenu::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (handler_ != nullptr) handler_->closePopup(id_, event);
}

// Acts on mouse and key presses alone. Returning false leaves the press to the watched object, so
// the click that closes the panel still has its normal effect there.
bool UiNavBackstageGroupMenu::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        if (handler_ != nullptr) handler_->closePopup(id_, event);
        event->ignore();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Group

UiNavBackstageGroupMenu::Group::Group(UiNavBackstageGroupMenu* menu, QWidget* content,
                                      const data::Record& record)
    : QWidget(content), menu_(menu) {
    if (record.getValueByName("label", titleSource_)) {
        title_ = translated(menu->eventHandler(), titleSource_);
    }
    // Each child becomes an item whatever its keyword, unlike in the panel, which takes only
    // "group" children.
    for (unsigned int i = 0; i < record.count(); ++i) {
        items_.push_back(new NavMenuItem(menu, this, record.const_at(i)));
    }
}

// Fills columns from top to bottom. Several columns arise only in orientation 1 with a positive
// countCol: 10 items with countCol 4 make columns of 4, 4 and 2. Otherwise perColumn equals the
// number of items and one column takes them all.
QSize UiNavBackstageGroupMenu::Group::layoutItems(bool anyTitle, const QFontMetrics& groupFont) {
    const UiNavStyle::Menu& look = menu_->look();
    const int s = look.space;
    const int perColumn = menu_->orientation() == 1 && look.countCol > 0
                              ? look.countCol
                              : static_cast<int>(items_.size());
    const QSize titleSize =
        anyTitle ? groupFont.boundingRect(QRect(), kTextFlags, title_).size() : QSize(0, 0);
    const int top = anyTitle ? titleSize.height() + 3 * s : s;
    QRect bounds;
    // The title counts towards the bounds, so a title wider than the items widens the group.
    if (!titleSize.isEmpty()) bounds = QRect(QPoint(0, 0), titleSize);
    int x = 2 * s;
    int y = top;
    int columnWidth = 0;
    int inColumn = 0;
    for (NavMenuItem* item : items_) {
        // The break comes before placing the next item, so a column that is exactly full does not
        // leave an empty one behind it. The next column starts after the widest item of the
        // finished one.
        if (inColumn == perColumn) {
            x += columnWidth + s;
            y = top;
            columnWidth = 0;
            inColumn = 0;
        }
        // Measured with the same font and flags that the item's paintEvent uses, so the drawn
        // label fits the size given here.
        const QRect text(QPoint(0, 0), item->labelExtent(look.itemFont, kTextFlags));
        QSize size;
        if (!item->icon.isNull()) {
            // The 4 * s are 2 * s on the left, s between icon and label and s on the right. With s
            // 6, an image 32 wide and a label 50 wide the item is 106 wide; without an icon it is
            // 68.
            size = QSize(look.imagesize.width() + text.width() + 4 * s,
                         std::max(look.imagesize.height(), text.height()) + 2 * s);
        } else {
            size = QSize(text.width() + 3 * s, text.height() + 2 * s);
        }
        const QRect placed(QPoint(x, y), size);
        item->setGeometry(placed);
        bounds = bounds.united(placed);
        columnWidth = std::max(columnWidth, size.width());
        y += size.height();
        ++inColumn;
    }
    // In a group without a title the bounds begin at the first item, so the 3 * s make up for the
    // gap of 2 * s on its left and add s on its right.
    size_ = bounds.size() + QSize(3 * s, 2 * s);
    updateGeometry();
    return size_;
}

// Changes texts only; the panel calls relayout afterwards to fit the sizes to them.
void UiNavBackstageGroupMenu::Group::retranslate(const std::string& section) {
    title_ = toQString(kiv::tr(section, titleSource_));
    for (NavMenuItem* item : items_) item->retranslate(section);
    update();
}

void UiNavBackstageGroupMenu::Group::paintEvent(QPaintEvent* /*event*/) {
    const UiNavStyle::Menu& look = menu_->look();
    const int s = look.space;
    QPainter painter(this);
    painter.setFont(look.groupFont);
    painter.setPen(look.groupColor);
    painter.drawText(QRect(2 * s, s, width() - 2 * s, height() - s), kTitleFlags, title_);
}

// NavMenuItem

UiNavBackstageGroupMenu::Group::NavMenuItem::NavMenuItem(UiNavBackstageGroupMenu* menu,
                                                         Group* group, const data::Record& record)
    : QWidget(group), define_(record), menu_(menu) {
    INavBarEventHandler* handler = menu->eventHandler();
    record.getValueByName("id", id_);
    std::wstring url;
    if (record.getValueByName("image_url", url) && handler != nullptr) handler->icon(url, icon);
    if (record.getValueByName("label", labelSource)) labelText = translated(handler, labelSource);
    const data::Variant& color = record.getValueByName("image_background");
    // The colour stays at alpha 0 if the record gives no text value, and paintEvent then uses the
    // look's image background.
    if (color.type() == type::TYPE_STR) imageBackground = stringToColor(color.toString());
    if (handler != nullptr) {
        // The lookup needs id_, read above. An item for which no action is found sends its clicks
        // to the handler instead.
        if (Action* action = handler->getAction(id_)) attach(action);
    }
}

void UiNavBackstageGroupMenu::Group::NavMenuItem::retranslate(const std::string& section) {
    translateLabel(section);
    update();
}

void UiNavBackstageGroupMenu::Group::NavMenuItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || id_.empty() || !usable()) return;
    TriggerGuard running(this);  // the panel may be let go under the click
    if (actionValid()) {
        runAction();
    } else if (INavBarEventHandler* handler = menu_->eventHandler()) {
        handler->itemClicked(menu_, define_);
    }
    // Reached after both kinds of click, but not for an ignored press, so pressing an unusable
    // item leaves the panel open.
    menu_->itemDone();
}

void UiNavBackstageGroupMenu::Group::NavMenuItem::enterEvent(QEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void UiNavBackstageGroupMenu::Group::NavMenuItem::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void UiNavBackstageGroupMenu::Group::NavMenuItem::paintEvent(QPaintEvent* /*event*/) {
    const UiNavStyle::Menu& look = menu_->look();
    const int s = look.space;
    const bool isUsable = usable();
    QPainter painter(this);
    const QRect content(2 * s, s, width() - 3 * s, height() - 2 * s);
    QColor pen = look.normalColor;
    if (!isUsable) {
        // Halves the opacity of the text, for example from 255 to 127. An unusable item shows no
        // hover effect, as that branch is skipped.
        pen.setAlpha(pen.alpha() / 2);
    } else if (hovered_) {
        pen = look.hover.color;
        painter.fillRect(rect(), look.hover.background);
    }
    painter.setFont(look.itemFont);
    QRect text(QPoint(0, 0), labelExtent(look.itemFont, kTextFlags));
    int x = content.left();
    if (!icon.isNull()) {
        const QSize image = look.imagesize;
        const QRect square(content.left(), content.top() + (content.height() - image.height()) / 2,
                           image.width(), image.height());
        QColor fill = kUnusableSquare;
        if (isUsable) fill = imageBackground.alpha() != 0 ? imageBackground : look.imageBackground;
        painter.fillRect(square, fill);
        // The icon is drawn greyed only when an attached action is what makes the item unusable.
        const QIcon::Mode mode = actionValid() && !isUsable ? QIcon::Disabled : QIcon::Normal;
        icon.paint(&painter, square, Qt::AlignCenter, mode, QIcon::Off);
        x += image.width() + s;
    }
    // The label is centred vertically on its own, so it lines up with the middle of the icon
    // square even when their heights differ.
    text.moveTo(x, content.top() + (content.height() - text.height()) / 2);
    painter.setPen(pen);
    painter.drawText(text, kTextFlags, labelText);
}

}  // namespace kiv::gui
