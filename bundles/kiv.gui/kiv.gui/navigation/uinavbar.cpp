/*
 * Turns a site-map definition into a bar of buttons, images, modules, spliters and spacers and
 * places them along the bar. setDefine fetches the definition, registers the actions that come
 * with it and hands over to build, which replaces the items and calls relayout. The actions have
 * to be registered first, because buttons look theirs up by id while they are created. relayout
 * divides the length among the items and also shows or hides the bar, so callers that care about
 * visibility must restore it. Clicks reach the handler through reportClick with the item's record.
 */
#include "kiv.gui/navigation/uinavbar.h"

#include <QPainter>
#include <QResizeEvent>
#include <string>

#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/uidefineblocks.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

namespace {

// Minimum length that build sets along the bar before relayout replaces it with the sum of the
// item lengths.
constexpr int kMinimumLength = 32;
const QColor kEdgeLine(0, 0, 0, 60);

// Leaves out untouched unless the value is text, so callers load it with their default colour
// first.
void readColorText(const data::Record& record, const char* key, QColor& out) {
    const data::Variant& value = record.getValueByName(key);
    if (value.type() == type::TYPE_STR) out = stringToColor(value.toString());
}

bool isButtonKind(const std::string& keyword) {
    return keyword == "menu" || keyword == "custommenu" || keyword == "command" ||
           keyword == "area";
}

}  // namespace

UiNavBar::UiNavBar(QWidget* parent, Action* /*action*/, const UiNavStyle* style, int position)
    : QWidget(parent),
      style_(style != nullptr ? style : &defaults_),
      position_(position),
      uiDefine_(createComponent(std::string("kiv.gui.UiDefine"), nullptr)) {
    // Keeps mouse events the bar does not handle from travelling on to its parent widget.
    setAttribute(Qt::WA_NoMousePropagation);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(12);
    setFont(font);
}

UiNavBar::~UiNavBar() {
    // The items go now, while the bar and its handler are whole.
    items_.clear();
    // Searches the children instead of items_, because items removed by clear() may still be
    // waiting for their deletion. items_ is emptied first so that nothing called during the
    // deletions finds a dangling pointer in it.
    for (Drawable* item : findChildren<Drawable*>(QString(), Qt::FindDirectChildrenOnly)) {
        delete item;
    }
    navItems_.tellDestroyed();
    uiDefine_.release();
}

const UiNavStyle::Command& UiNavBar::buttonStyle() const {
    return position_ == kNavClient ? style_->client_command : style_->command;
}

const UiNavStyle::Spliter& UiNavBar::spliterStyle() const {
    return position_ == kNavClient ? style_->client_spliter : style_->spliter;
}

// Old definitions are dropped before anything can fail. A failed fetch clears define_ once more,
// as it may have been partly filled.
bool UiNavBar::setDefine(IToolBarBlock* block) {
    define_.clear();
    if (IUiDefine* ui = IUiDefine::cast(uiDefine_.component())) ui->clear();
    if (block == nullptr) return false;
    if (block->getSiteMapDefine(define_) != RESULT_OK) {
        define_.clear();
        return false;
    }
    block->contributeTo(uiDefine_.component());
    if (handler_ != nullptr) {
        if (IUiDefine* ui = IUiDefine::cast(uiDefine_.component())) {
            std::vector<Action*> actions;
            ui->getActions(actions);
            // Must happen before build: createButton asks the handler for the action with the
            // button's id and attaches it only if it is already known.
            for (Action* action : actions) handler_->registerAction(action);
        }
    }
    build(define_);
    return true;
}

void UiNavBar::build(const data::Record& define) {
    clear();
    const UiNavStyle::Navigator& look =
        position_ == kNavClient ? style_->client_navigator : style_->navigator;
    // Style values come first and are replaced by the record's own background and size where it
    // has them.
    barSize_ = look.size;
    background_ = look.background;
    if (define.isValid()) {
        readColorText(define, "background", background_);
        int size = 0;
        if (define.getValueByName("size", size)) barSize_ = size;
    }
    if (isHorizontalNav(position_)) {
        applyBarSizePolicy(kMinimumLength, barSize_);
    } else {
        applyBarSizePolicy(barSize_, kMinimumLength);
    }
    const unsigned int count = define.isValid() ? define.count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& child = define.const_at(i);
        std::string id;
        // Items are found by id, so a child without one is left out.
        if (!child.getValueByName("id", id)) continue;
        const std::string& keyword = child.keyword();
        Drawable* item = nullptr;
        if (isButtonKind(keyword)) {
            item = createButton(id, child);
        } else if (keyword == "image") {
            item = createImage(id, child);
        } else if (keyword == "module") {
            item = createModule(id, child);
        } else if (keyword == "spliter") {
            item = createSpliter(id, child);
        } else if (keyword == "spacer") {
            auto* spacer = new Spacer(this, id);
            spacer->setItemRecord(child);
            child.getValueByName("space", spacer->space);
            item = spacer;
        }
        // Null stands for an unknown keyword, an image without a URL or a module that did not
        // load; the bar is built without that item.
        if (item == nullptr) continue;
        items_.push_back(item);
        item->setVisible(true);
    }
    relayout();
    updateGeometry();
    update();
}

UiNavBar::Button* UiNavBar::createButton(const std::string& id, const data::Record& child) {
    auto* button = new Button(this, id, buttonStyle());
    button->look.read(child);
    std::wstring url;
    if (child.getValueByName("image_url", url)) {
        if (handler_ != nullptr) {
            handler_->icon(url, button->icon);
            std::wstring selected;
            if (child.getValueByName("selected_image_url", selected)) {
                handler_->icon(selected, button->selectedIcon);
            }
        }
    }
    // getValueByName has to stay on the left of the condition. It fills labelSource even when
    // there is a handler, and retranslate below needs that text; only a bar without a handler
    // shows it untranslated.
    if (child.getValueByName("label", button->labelSource) && handler_ == nullptr) {
        button->labelText = toQString(button->labelSource);
    }
    child.getValueByName(position_ == kNavTop ? "fit_width" : "fit_height", button->fitSize);
    if (child.getValueByName("tooltip", button->toolTipSource) && handler_ == nullptr) {
        button->setToolTip(toQString(button->toolTipSource));
    }
    child.getValueByName("invert", button->invert);
    button->setItemRecord(child);
    if (handler_ != nullptr) {
        if (Action* action = handler_->getAction(id)) {
            button->attach(action);
            // A tooltip in the record wins. Only when it is empty does the button's tooltip after
            // attaching serve as the source, which is why attach precedes retranslate.
            if (button->toolTipSource.empty()) button->toolTipSource = button->tooltip();
        }
        button->retranslate(handler_->sitemapName());
    }
    return button;
}

UiNavBar::Drawable* UiNavBar::createImage(const std::string& id, const data::Record& child) {
    std::wstring url;
    if (!child.getValueByName("image_url", url)) return nullptr;
    auto* image = new Image(this, id);
    image->setItemRecord(child);
    if (handler_ != nullptr) handler_->image(url, image->image);
    // A record without width or height takes the image's own.
    int width = image->image.width();
    int height = image->image.height();
    child.getValueByName("width", width);
    child.getValueByName("height", height);
    image->imageSize = QSize(width, height);
    QColor background = image->itemBackground();
    readColorText(child, "background", background);
    image->setItemBackground(background);
    child.getValueByName("margin", image->margin);
    return image;
}

UiNavBar::Drawable* UiNavBar::createModule(const std::string& id, const data::Record& child) {
    auto* module = new Module(this, id);
    module->setItemRecord(child);
    std::wstring url;
    if (!child.getValueByName("module", url) || !module->loadModule(url)) {
        // The module is already a child of the bar, so it has to be deleted here or it would
        // remain there without being in items_.
        delete module;
        return nullptr;
    }
    QColor background = module->itemBackground();
    readColorText(child, "background", background);
    module->setItemBackground(background);
    return module;
}

UiNavBar::Drawable* UiNavBar::createSpliter(const std::string& id, const data::Record& child) {
    auto* spliter = new Spliter(this, id);
    spliter->setItemRecord(child);
    // A copy, so that reading the record's values does not change the style shared by the other
    // spliters.
    UiNavStyle::Spliter look = spliterStyle();
    look.read(child);
    spliter->space = look.space;
    spliter->ratio = look.ratio;
    spliter->lineColor = look.color;
    QColor background = spliter->itemBackground();
    readColorText(child, "background", background);
    spliter->setItemBackground(background);
    return spliter;
}

void UiNavBar::clear() {
    // Not deleted at once, because a click handler still running for one of these items may be
    // what led to the rebuild.
    for (Drawable* item : items_) retireLater(item);
    items_.clear();
}

// Fixes the thickness and lets the bar stretch along its length. For any other position nothing is
// set and the answer is false.
bool UiNavBar::applyBarSizePolicy(int minWidth, int minHeight) {
    switch (position_) {
        case kNavTop:
        case kNavClient:
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            break;
        case kNavLeft:
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            break;
        case kNavRight:
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
            break;
        default:
            return false;
    }
    setMinimumHeight(minHeight);
    setMinimumWidth(minWidth);
    updateGeometry();
    return true;
}

// Length of an item along the bar. A length of 0 has a special meaning in relayout: the item
// shares the space left over.
int UiNavBar::extentOf(Drawable& item) const {
    QSize size;
    item.itemSize(size);
    return isHorizontalNav(position_) ? size.width() : size.height();
}

int UiNavBar::thickness() const {
    return isHorizontalNav(position_) ? height() : width();
}

// An item that is not selected is one pixel thinner, which leaves the edge line drawn in
// paintEvent visible beside it; a selected item covers the line. In a top bar 40 high an
// unselected item takes rows 0 to 38 and the line is row 39.
QRect UiNavBar::placed(int offset, int length, bool selected) const {
    const int n = selected ? 0 : 1;
    if (isHorizontalNav(position_)) return QRect(offset, 0, length, height() - n);
    if (position_ == kNavRight) return QRect(n, offset, width() - n, length);
    return QRect(0, offset, width() - n, length);
}

// Places the items one after another and divides the remaining length evenly among those of length
// 0. With a length of 500 and items of 100, 0, 150 and 0, each empty one gets (500 - 250) / 2 =
// 125, and the offsets are 0, 100, 225 and 375. An empty bar hides itself.
void UiNavBar::relayout() {
    const bool horizontal = isHorizontalNav(position_);
    if (items_.empty()) {
        if (horizontal) {
            setMinimumWidth(0);
        } else {
            setMinimumHeight(0);
        }
        hide();
        return;
    }
    std::vector<int> extents;
    extents.reserve(items_.size());
    int sum = 0;
    int zeros = 0;
    for (Drawable* item : items_) {
        const int extent = extentOf(*item);
        extents.push_back(extent);
        if (extent != 0) {
            sum += extent;
        } else {
            ++zeros;
        }
    }
    const int length = horizontal ? width() : height();
    int fill = zeros > 0 ? (length - sum) / zeros : 0;
    // The fixed items may need more than the bar has; the stretching ones then shrink to nothing
    // instead of getting a negative length.
    if (fill < 0) fill = 0;
    int offset = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Drawable* item = items_[i];
        const int extent = extents[i] != 0 ? extents[i] : fill;
        item->setGeometry(placed(offset, extent, item->selectedByState()));
        // Comes after setGeometry, so the content is placed within the item's new size.
        item->placeContent();
        offset += extent;
    }
    // Counts only the fixed lengths. Including the fill would keep the bar from ever becoming
    // shorter again.
    if (horizontal) {
        setMinimumWidth(sum);
    } else {
        setMinimumHeight(sum);
    }
    show();
}

UiNavBar::Drawable* UiNavBar::findItem(const std::string& id) const {
    for (Drawable* item : items_) {
        if (item->itemId() == id) return item;
    }
    return nullptr;
}

// Either of the two lowest bits of the state means selected, so 2 selects and 4 does not. When
// that changes, only the thickness is adjusted; the item keeps its place along the bar and no new
// layout is needed.
void UiNavBar::setItemState(const std::string& id, int state) {
    Drawable* item = findItem(id);
    if (item == nullptr) return;
    const bool wasSelected = item->selectedByState();
    const bool selected = (state & 3) != 0;
    if (selected != wasSelected) {
        const QRect r = item->geometry();
        const int n = selected ? 0 : 1;
        if (isHorizontalNav(position_)) {
            item->setGeometry(QRect(r.left(), r.top(), r.width(), height() - n));
        } else if (position_ == kNavLeft) {
            item->setGeometry(QRect(0, r.top(), width() - n, r.height()));
        } else if (position_ == kNavRight) {
            item->setGeometry(QRect(n, r.top(), width() - n, r.height()));
        }
    }
    item->setState(state);
    item->update();
}

bool UiNavBar::itemGlobalRect(const std::string& id, QRect& out) {
    if (id.empty()) return false;
    Drawable* item = findItem(id);
    if (item == nullptr) return false;
    const QRect r = item->geometry();
    QPoint corner;
    switch (position_) {
        case kNavTop:
        case kNavRight:
        case kNavClient:
            corner = r.topLeft();
            break;
        case kNavLeft:
            // In a left bar the rectangle begins at the item's right edge, so something opened at
            // its corner lies beside the bar and not over it.
            corner = QPoint(r.left() + r.width(), r.top());
            break;
        default:
            return false;
    }
    out = QRect(mapToGlobal(corner), r.size());
    return true;
}

void UiNavBar::addNavItem(IUiNavItem* item) {
    navItems_.add(item);
}

void UiNavBar::removeNavItem(IUiNavItem* item) {
    navItems_.remove(item);
}

void UiNavBar::retranslate() {
    if (handler_ == nullptr) return;
    const std::string& language = handler_->sitemapName();
    for (Drawable* item : items_) item->retranslate(language);
    // relayout ends in show() or hide(), so the earlier setting is remembered and restored.
    // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be false
    // just because its window is not shown.
    const bool visible = !isHidden();
    relayout();
    setVisible(visible);
}

bool UiNavBar::activateItem(const std::string& id) {
    Drawable* item = findItem(id);
    if (item == nullptr || id.empty()) return false;
    // The activation may lead to a rebuild that removes this item; the guard covers it until the
    // click has been reported.
    TriggerGuard running(item);
    // An item that does not carry out the activation reports no click, and the caller gets false.
    if (!item->activate()) return false;
    reportClick(*item);
    return true;
}

void UiNavBar::reportClick(const Drawable& item) {
    if (handler_ != nullptr) handler_->itemClicked(this, item.itemRecord());
}

void UiNavBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), background_);
    painter.setPen(kEdgeLine);
    // The line lies on the side facing the window's content: below a top bar, to the right of a
    // left one and to the left of a right one. The client position has none.
    switch (position_) {
        case kNavTop:
            painter.drawLine(0, h - 1, w, h - 1);
            break;
        case kNavLeft:
            painter.drawLine(w - 1, 0, w - 1, h - 1);
            break;
        case kNavRight:
            painter.drawLine(0, 0, 0, h - 1);
            break;
        default:
            break;
    }
}

void UiNavBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Items of length 0 depend on the bar's length, and all items on its thickness, so each resize
    // places them anew.
    relayout();
}

}  // namespace kiv::gui
