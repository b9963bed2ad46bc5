// The items of a navigation bar: how each one measures, paints and reacts to the pointer.

#include <QMouseEvent>
#include <QPainter>
#include <cstdint>
#include <string>

#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.gui/widget/procedurecall.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

namespace {

// AlignHCenter | AlignVCenter | TextSingleLine | TextDontClip
constexpr int kLabelFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
const QColor kFrameLine(0, 0, 0, 60);

}  // namespace

// The bar becomes the Qt parent and deletes the item with itself. Painting and clicks use bar_
// without a check, so it must not be null.
UiNavBar::Drawable::Drawable(UiNavBar* bar, const std::string& id)
    : QWidget(bar), id_(id), bar_(bar) {}

void UiNavBar::Drawable::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The handler is fetched at every paint and may be null, so a paintItem that uses it has to
    // check first.
    paintItem(painter, bar_->eventHandler());
}

void UiNavBar::Drawable::enterEvent(QEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void UiNavBar::Drawable::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void UiNavBar::Drawable::mousePressEvent(QMouseEvent* event) {
    // A press with another button, or on an item without an id, does nothing; as the event is not
    // ignored, it does not travel on to the bar either.
    if (event->button() != Qt::LeftButton || id_.empty()) return;
    TriggerGuard running(this);  // the bar may be rebuilt under the click
    if (activate()) bar_->reportClick(*this);
}

void UiNavBar::Drawable::fillOwnBackground(QPainter& painter) const {
    if (background_.alpha() > 0) painter.fillRect(rect(), background_);
}

// Button

UiNavBar::Button::Button(UiNavBar* bar, const std::string& id, const UiNavStyle::Command& style)
    : Drawable(bar, id), look(style) {}

// The item's state wins and spares the lookup. Otherwise the handler's record is asked at every
// paint, so a change there shows with the next repaint.
bool UiNavBar::Button::selectedFor(INavBarEventHandler* handler) const {
    if (selectedByState()) return true;
    if (handler == nullptr) return false;
    bool selected = false;
    const data::Record& custom = handler->customRecord(itemId());
    return custom.isValid() && custom.getValueByName("selected", selected) && selected;
}

void UiNavBar::Button::itemSize(QSize& out) {
    // A non-zero fitSize makes a square and skips measuring. Otherwise margin 8, a 40x16 label,
    // space 4 and a 20x20 image give 16 + 40 + 4 + 20 = 80 by 16 + 16 = 32; the space counts only
    // when label and icon are both there.
    if (fitSize != 0) {
        out = QSize(fitSize, fitSize);
        return;
    }
    const int m = look.margin;
    out = QSize(2 * m, 2 * m);
    if (!labelText.isEmpty()) {
        const QSize text = labelExtent(look.font, kLabelFlags);
        out.rwidth() += text.width() + (icon.isNull() ? 0 : look.space);
        out.rheight() += text.height();
    }
    if (!icon.isNull()) {
        out.rwidth() += look.imagesize.width();
        if (look.imagesize.height() > out.height()) {
            out.setHeight(look.imagesize.height() + 2 * m);
        }
    }
}

void UiNavBar::Button::paintItem(QPainter& painter, INavBarEventHandler* handler) {
    const bool isUsable = usable();
    const bool selected = selectedFor(handler);
    const int w = width();
    const int h = height();
    const QSize image = look.imagesize;
    QColor fill = look.normal.background;
    if (selected) {
        // A fully transparent selected colour stands for the bar's own background. Selection is
        // tested before hover, so pointing at a selected item does not change its fill.
        fill =
            look.selected.background.alpha() == 0 ? bar()->background() : look.selected.background;
    } else if (isUsable && hovered()) {
        fill = look.hover.background;
    }
    painter.fillRect(rect(), fill);

    QRect text;
    int shift = 0;
    if (!labelText.isEmpty()) {
        painter.setFont(look.font);
        // Measured against an empty rectangle, this yields the label's natural size; its position
        // has no use until moveTo sets it below.
        text = painter.boundingRect(QRect(), kLabelFlags, labelText);
        // With invert the label comes first and the icon is pushed behind it: at margin 8, a 40
        // wide label and space 4 move the icon from x 8 to 52.
        if (invert != 0) shift = text.width() + look.space;
    }
    const QIcon& shown = selected && !selectedIcon.isNull() ? selectedIcon : icon;
    const QIcon::Mode mode = isUsable ? QIcon::Normal : QIcon::Disabled;
    if (!icon.isNull()) {
        if (fitSize == 0) {
            const QRect box(look.margin + shift, (h - image.height()) / 2, image.width(),
                            image.height());
            shown.paint(&painter, box, Qt::AlignCenter, mode, QIcon::Off);
        } else if (labelText.isEmpty()) {
            const QRect box = isHorizontalNav(bar()->position())
                                  ? QRect((fitSize - image.width()) / 2, (h - image.height()) / 2,
                                          image.width(), image.height())
                                  : QRect((w - image.width()) / 2, (fitSize - image.height()) / 2,
                                          image.width(), image.height());
            shown.paint(&painter, box, Qt::AlignCenter, mode, QIcon::Off);
        }
    }

    if (!labelText.isEmpty()) {
        QColor pen = look.normal.color;
        // Disabled beats selected here, though not in the fill above: such a label keeps the
        // normal colour at half its alpha, 255 becoming 127.
        if (!isUsable) {
            pen.setAlpha(pen.alpha() / 2);
        } else if (selected) {
            pen = look.selected.color;
        } else if (hovered()) {
            pen = look.hover.color;
        }
        painter.setPen(pen);
        const int x =
            icon.isNull() || invert != 0 ? look.margin : image.width() + look.space + look.margin;
        text.moveTo(x, (h - text.height()) / 2);
        painter.drawText(text, kLabelFlags, labelText);
    }

    if (selected) {
        painter.setPen(kFrameLine);
        const int position = bar()->position();
        // Faint lines mark the two ends of the selected item along the bar; other positions get
        // none.
        if (position == kNavTop) {
            painter.drawLine(0, 0, 0, h);
            painter.drawLine(w - 1, 0, w - 1, h);
        } else if (position == kNavLeft || position == kNavRight) {
            painter.drawLine(0, 0, w, 0);
            painter.drawLine(0, h - 1, w, h - 1);
        }
    }
}

void UiNavBar::Button::retranslate(const std::string& language) {
    translateLabel(language);
    // Translated from the kept source text, not from the tooltip on show, so the language can be
    // switched repeatedly.
    setToolTip(toQString(kiv::tr(language, toolTipSource)));
    update();
}

bool UiNavBar::Button::activate() {
    if (!actionValid()) return true;
    if (enabled()) runAction();
    return false;
}

void UiNavBar::Button::onTooltipChanged(const std::wstring& tooltip) {
    toolTipSource = tooltip;
    setToolTip(toQString(tooltip));
}

// Image

void UiNavBar::Image::itemSize(QSize& out) {
    out = QSize(imageSize.width() + margin, imageSize.height() + margin);
}

void UiNavBar::Image::paintItem(QPainter& painter, INavBarEventHandler* /*handler*/) {
    fillOwnBackground(painter);
    if (image.isNull()) return;
    const QRect box(margin, (height() - imageSize.height()) / 2, imageSize.width(),
                    imageSize.height());
    painter.drawImage(box, image);
}

// Module

namespace {

// "sitemap" keeps a module until the next site map, "global" until the window goes.
int cacheScope(const data::Record& item) {
    std::string cached;
    item.getValueByName("cached", cached);
    if (cached == "sitemap") return 1;
    if (cached == "global") return 2;
    return 0;
}

}  // namespace

bool UiNavBar::Module::loadModule(const std::wstring& module) {
    handler_ = bar()->eventHandler();
    const data::Record& item = itemRecord().record();
    // A cached module counts as already started, so it is only shared here: treating it as new
    // would repeat activeModule, runModule and initSitemapModule on it.
    const CachedModule* existing =
        handler_ != nullptr ? handler_->findCachedModule(itemId()) : nullptr;
    if (existing != nullptr) {
        module_.shareFrom(existing->module);
    } else {
        if (handler_ != nullptr) {
            if (const Feature* made = handler_->createModule(itemId(), module, cacheScope(item))) {
                module_.shareFrom(*made);
            }
        }
        if (IComponent* component = module_.component()) {
            callWithoutArguments(component, "activeModule");
            callWithoutArguments(component, "runModule");
        }
    }
    IComponent* component = module_.component();
    if (component == nullptr) return false;
    IComponent* scene = component->getPlug("scene");
    QWidget* view = nativeWidget(scene);
    if (view == nullptr) return false;
    moduleWidget_ = view;
    // Reparenting takes the view away from an item that showed it before, whose destructor then
    // finds a foreign parent. It also hides the view, hence the show() at the end.
    view->setParent(this);
    int size = 0;
    // The size applies along the bar, as width in a horizontal one and as height otherwise;
    // itemSize later reports the view's own size.
    if (item.getValueByName("size", size)) {
        if (isHorizontalNav(bar()->position())) {
            if (view->width() != size) view->resize(size, view->height());
        } else if (view->height() != size) {
            view->resize(view->width(), size);
        }
    }
    feature::SitemapModule sitemap;
    sitemap.bindTo(component);
    if (IComponent* side = sitemap.component()) {
        if (existing == nullptr) {
            std::string id = itemId();
            data::Record param;
            item.getValueByName("param", param);
            IComponent* window = handler_ != nullptr ? handler_->windowComponent() : nullptr;
            // The first slot carries the argument count, the others point at locals that live only
            // until this block ends.
            void* args[] = {ProcArgs::countSlot(3), &id, &param, &window};
            side->kpc("initSitemapModule", args);
        }
        callWithoutArguments(side, "onShowSitemapModule");
    }
    view->show();
    return true;
}

UiNavBar::Module::~Module() {
    // A module an item made since (a reload) shows is that item's to close.
    const bool shownHere = moduleWidget_ == nullptr || moduleWidget_->parentWidget() == this;
    // This is null when the view now belongs to another item or no module was obtained; closing it
    // in the first case would shut content still on show.
    if (IComponent* component = shownHere ? module_.component() : nullptr) {
        feature::SitemapModule sitemap;
        sitemap.bindTo(component);
        if (IComponent* side = sitemap.component()) {
            callWithoutArguments(side, "onCloseSitemapModule");
        }
    }
    // Done even when the view has moved on. Only loadModule sets handler_, which must outlive the
    // item; an item never loaded releases nothing.
    if (handler_ != nullptr) handler_->releaseCachedModule(itemId(), this);
}

void UiNavBar::Module::itemSize(QSize& out) {
    out = moduleWidget_ != nullptr ? moduleWidget_->size() : QSize(0, 0);
}

void UiNavBar::Module::paintItem(QPainter& painter, INavBarEventHandler* /*handler*/) {
    fillOwnBackground(painter);
}

void UiNavBar::Module::placeContent() {
    // The view may have moved to another item, whose layout must stay untouched.
    if (moduleWidget_ != nullptr && moduleWidget_->parent() == this) {
        moduleWidget_->setGeometry(rect());
    }
}

// Spliter

void UiNavBar::Spliter::itemSize(QSize& out) {
    // One pixel for the line plus the space: 10 gives 11, with the line at 5 and five free pixels
    // on both sides.
    out = QSize(space + 1, space + 1);
}

void UiNavBar::Spliter::paintItem(QPainter& painter, INavBarEventHandler* /*handler*/) {
    fillOwnBackground(painter);
    if (ratio == 0) return;
    painter.setPen(lineColor);
    const bool horizontal = isHorizontalNav(bar()->position());
    const int across = horizontal ? bar()->height() : bar()->width();
    // The ratio is the line's share of the bar's thickness in percent, d the gap at either end: 50
    // in a bar 40 thick gives 0.5 * 40 * 0.5 = 10, so in an item of that full height the line runs
    // from 10 to 30.
    const int d = static_cast<int>((1.0 - ratio / 100.0) * across * 0.5);
    if (horizontal) {
        const int x = space / 2;
        painter.drawLine(x, d, x, height() - d);
    } else {
        const int y = space / 2;
        painter.drawLine(d, y, width() - d, y);
    }
}

}  // namespace kiv::gui
