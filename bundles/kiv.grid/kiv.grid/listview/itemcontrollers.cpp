#include "kiv.grid/listview/itemcontrollers.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/ilistviewdatamodel.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/itextrender.h"
#include "kiv.grid/ithumbnailrender.h"
#include "kiv.gui/platform/pixellines.h"
#include "kiv/component/componentinfo.h"

namespace kiv::grid {

namespace {

const QColor kHoverPen(0, 0, 255, 150);
const QColor kThumbnailFrame(0, 0, 0, 50);
constexpr int kAlignLeftMiddle = 129;
constexpr int kAlignRightMiddle = 130;
constexpr int kAlignCentred = 132;

// The field widths a list template without sizes of its own gets, by field position.
constexpr int kListColumnDefaults[] = {500, 120, 120};

// The template data behind a record template component, only from a component that is one.
const RecordTemplateData* templateDataOf(IComponent* recordTemplate) {
    if (recordTemplate == nullptr || recordTemplate->as("kiv.grid.IRecordTemplate") == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<const RecordTemplateData*>(
        static_cast<uintptr_t>(recordTemplate->owner()));
}

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

QRect rectOf(const CellBounds& bounds) {
    return QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom));
}

}  // namespace

// ---- the common part

ItemRender::ItemRender(const char* classId)
    : component(createComponent(std::string(classId), nullptr)),
      render(IRender::cast(component)),
      text(ITextRender::cast(component)) {}

ItemRender::~ItemRender() {
    if (component != nullptr) component->release();
}

ItemController::ItemController(ItemHost& view)
    : view_(view), thumbnail_("kiv.grid.ThumbnailRender"), text_("kiv.grid.TextRender") {}

ItemController::~ItemController() = default;

void ItemController::setTemplate(IComponent* recordTemplate) {
    template_.assign(recordTemplate);
}

IListViewDataModel* ItemController::model() const {
    return view_.dataModel();
}

int ItemController::itemCount() const {
    int count = 0;
    if (IListViewDataModel* data = model()) data->itemCount(count);
    return count;
}

bool ItemController::setHover(int index) {
    if (hover_ == index) return false;
    hover_ = index;
    return true;
}

void ItemController::dropBar(QPointer<QScrollBar>& bar) {
    if (bar == nullptr) return;
    bar->hide();
    bar->deleteLater();
    bar = nullptr;
}

void ItemController::dropBars() {
    dropBar(vertical_);
}

QScrollBar* ItemController::placeBar(QPointer<QScrollBar>& bar, Qt::Orientation orientation,
                                     const QRect& geometry, int maximum, int value, int singleStep,
                                     int pageStep) {
    if (bar == nullptr) {
        bar = new QScrollBar(orientation, &view_.barParent());
        bar->setCursor(Qt::ArrowCursor);
        bar->show();
        ItemHost& host = view_;
        QObject::connect(bar.data(), &QScrollBar::valueChanged, &view_.barParent(),
                         [&host, orientation](int value) { host.scrolled(orientation, value); });
    }
    // Configuring the bar is no scroll of the user's.
    const QSignalBlocker quiet(bar.data());
    bar->setGeometry(geometry);
    bar->setRange(0, std::max(maximum, 0));
    bar->setValue(value);
    if (singleStep > 0) bar->setSingleStep(singleStep);
    if (pageStep > 0) bar->setPageStep(pageStep);
    return bar;
}

bool ItemController::wheel(QWheelEvent* event) {
    QScrollBar* bar = vertical_;
    if (bar == nullptr || event == nullptr) return false;
    const int delta = event->angleDelta().y();
    const bool moves =
        (delta < 0 && bar->value() < bar->maximum()) || (delta > 0 && bar->value() > 0);
    if (!moves) return false;
    const QPointF at(1, 1);
    QCoreApplication::postEvent(bar, new QWheelEvent(at, QPointF(bar->mapToGlobal(QPoint(1, 1))),
                                                     QPoint(), QPoint(0, delta), Qt::NoButton,
                                                     Qt::NoModifier, Qt::NoScrollPhase, false));
    return true;
}

// The render is reset before each item's field: an item without a value shows none.
bool ItemController::fillField(int index, const std::string& field, const ItemRender& render) {
    IListViewDataModel* data = model();
    if (data == nullptr || render.render == nullptr) return false;
    render.render->beginRender(nullptr, 0, field, style_.styleComponent(), nullptr);
    if (render.text != nullptr) render.text->setText(std::wstring());
    return data->renderItem(index, field, render.component) == RESULT_OK;
}

void ItemController::drawRender(QPainter& painter, const ItemRender& render, const QPoint& at,
                                int width, int height) {
    DrawContext context;
    context.painter = &painter;
    context.style = style_.styleComponent();
    context.width = width;
    context.height = height;
    painter.save();
    painter.translate(at);
    render.render->draw(&context);
    painter.restore();
}

bool ItemController::drawField(QPainter& painter, int index, const std::string& field,
                               const ItemRender& render, const QPoint& at, int width, int height) {
    if (!fillField(index, field, render)) return false;
    drawRender(painter, render, at, width, height);
    return true;
}

bool ItemController::drawText(QPainter& painter, int index, const std::string& field,
                              const QRect& cell, bool clampToCell) {
    if (!fillField(index, field, text_)) return false;
    const QRect content = placedText(cell);
    const int width = clampToCell ? std::min(cell.width(), content.width()) : content.width();
    drawRender(painter, text_, content.topLeft(), width, cell.height());
    return true;
}

QRect ItemController::placedText(const QRect& cell) {
    IRender* render = text_.render;
    int width = cell.width();
    int height = cell.height();
    bool align = true;
    if (render == nullptr ||
        render->sizeHint(style_.styleComponent(), width, height, align) != RESULT_OK || !align ||
        (width == cell.width() && height == cell.height())) {
        return cell;
    }
    const CellBounds bounds{cell.left(), cell.top(), cell.right(), cell.bottom()};
    return rectOf(style_.contentRect(bounds, width, height));
}

// ---- thumbnails

ThumbnailController::ThumbnailController(ItemHost& view) : ItemController(view) {
    style_.alignment = kAlignCentred;
}

QSize ThumbnailController::pitch() const {
    return QSize(kCellSide, kCellSide) + view_.margin();
}

// A widget narrower than one pitch has no column: nothing is laid out, drawn or hit.
bool ThumbnailController::layout(const QSize& widgetSize) {
    first_ = -1;
    last_ = -1;
    const int count = itemCount();
    const QSize step = pitch();
    const int headerHeight = view_.headerHeight();
    columns_ = widgetSize.width() / step.width();
    if (model() == nullptr || count <= 0 || columns_ < 1) {
        columns_ = std::max(columns_, 0);
        dropBars();
        return false;
    }
    const int scrollY = view_.scrollY();
    if (ceilDiv(count, columns_) * step.height() + headerHeight > widgetSize.height()) {
        viewport_ =
            QSize(widgetSize.width() - ItemHost::kBarSize, widgetSize.height() - headerHeight);
        columns_ = viewport_.width() / step.width();
        if (columns_ < 1) {
            dropBars();
            return false;
        }
        placeBar(
            vertical_, Qt::Vertical,
            QRect(widgetSize.width() - ItemHost::kBarSize, headerHeight, ItemHost::kBarSize,
                  widgetSize.height() - headerHeight),
            step.height() * ceilDiv(count, columns_) - viewport_.height() + view_.margin().height(),
            scrollY, step.height() - 10, viewport_.height() - 10);
    } else {
        viewport_ = QSize(widgetSize.width(), widgetSize.height() - headerHeight);
        columns_ = viewport_.width() / step.width();
        dropBars();
    }
    first_ = scrollY > headerHeight ? (scrollY - headerHeight) / step.height() * columns_ : 0;
    last_ =
        std::min(((scrollY + viewport_.height()) / step.height() + 1) * columns_ - 1, count - 1);
    return true;
}

void ThumbnailController::paint(QPainter& painter) {
    if (first_ < 0 || last_ < 0 || columns_ < 1 || model() == nullptr) return;
    const QSize step = pitch();
    const QSize margin = view_.margin();
    for (int i = first_; i <= last_; ++i) {
        const int x = (i % columns_) * step.width() + margin.width();
        const int y = (i / columns_) * step.height() + margin.height() + view_.headerHeight() -
                      view_.scrollY();
        const bool hovered = i == hover_;
        painter.setPen(hovered ? QPen(kHoverPen, 2) : QPen(kThumbnailFrame));
        painter.setBrush(Qt::NoBrush);
        gui::platform::drawOutline(painter, QRect(x, y, kCellSide, kImageHeight));
        drawField(painter, i, "img", thumbnail_, QPoint(x, y), kCellSide, kImageHeight);
        const QRect caption(x, y + kImageHeight + 5, kCellSide, kCaptionHeight);
        if (hovered) {
            painter.setPen(QPen(kHoverPen, 2));
            painter.drawRect(caption);
        }
        drawText(painter, i, "title", caption, false);
    }
}

bool ThumbnailController::hitTest(const QPoint& pos, int& index, bool& changed) {
    changed = false;
    if (first_ < 0 || last_ < 0 || columns_ < 1) return false;
    const QSize step = pitch();
    const QSize margin = view_.margin();
    const int contentY = pos.y() - view_.headerHeight() + view_.scrollY();
    if (contentY <= 0) return false;
    const int row = contentY / step.height();
    const int column = pos.x() / step.width();
    if (margin.height() + row * step.height() >= contentY ||
        margin.width() + column * step.width() >= pos.x() || pos.x() >= step.width() * columns_) {
        return false;
    }
    index = row * columns_ + column;
    if (index < itemCount()) {
        changed = setHover(index);
        return true;
    }
    index = -1;
    changed = setHover(-1);
    return false;
}

// ---- the list

ListController::ListController(ItemHost& view) : ItemController(view), rowSize_(20, 28) {
    if (auto* icon = IThumbnailRender::cast(thumbnailRender())) {
        icon->setIconSize(kIconSize, kIconSize);
        icon->setMargin(0);
    }
}

void ListController::setTemplate(IComponent* recordTemplate) {
    ItemController::setTemplate(recordTemplate);
    if (template_.get() == nullptr) return;
    const RecordTemplateData* data = templateDataOf(recordTemplate);
    const int margin = view_.margin().width();
    columnWidths_.clear();
    int width = 2 * margin;
    const int fields = data != nullptr ? data->fieldCount() : 0;
    for (int i = 0; i < fields; ++i) {
        int size = data->defaultSize();
        if (i < data->sizeCount()) {
            size = data->size(i);
        } else if (i < static_cast<int>(std::size(kListColumnDefaults))) {
            size = kListColumnDefaults[i];
        }
        columnWidths_[data->fieldAt(i)->name] = size;
        width += size + margin;
    }
    rowSize_ = QSize(width, kIconSize + 2 * kInset);
}

void ListController::dropBars() {
    ItemController::dropBars();
    dropBar(horizontal_);
}

bool ListController::layout(const QSize& widgetSize) {
    first_ = -1;
    last_ = -1;
    const int count = itemCount();
    if (model() == nullptr || template_.get() == nullptr ||
        templateDataOf(template_.get()) == nullptr || count <= 0) {
        dropBars();
        return false;
    }
    const int scrollX = view_.scrollX();
    const int scrollY = view_.scrollY();
    const int headerHeight = view_.headerHeight();
    const int bar = ItemHost::kBarSize;
    const int total = rowSize_.height() * count;
    const bool wide = rowSize_.width() > widgetSize.width() - bar;
    const bool tall = total > widgetSize.height() - bar - headerHeight;
    viewport_ = QSize(tall ? widgetSize.width() - bar : widgetSize.width(),
                      wide ? widgetSize.height() - bar : widgetSize.height());
    if (tall) {
        placeBar(vertical_, Qt::Vertical,
                 QRect(viewport_.width(), headerHeight, bar, viewport_.height() - headerHeight),
                 headerHeight + 2 * kInset + total - viewport_.height(), scrollY, rowSize_.height(),
                 viewport_.height() - 10);
    } else {
        dropBar(vertical_);
    }
    if (rowSize_.width() > widgetSize.width() ||
        (wide && total > widgetSize.height() - headerHeight)) {
        placeBar(horizontal_, Qt::Horizontal, QRect(0, viewport_.height(), viewport_.width(), bar),
                 rowSize_.width() - viewport_.width(), scrollX, 0, 0);
    } else {
        dropBar(horizontal_);
    }
    const int rowHeight = rowSize_.height();
    first_ = scrollY > headerHeight ? (scrollY - headerHeight) / rowHeight : 0;
    last_ = std::min((scrollY + viewport_.height()) / rowHeight - 1, count - 1);
    return true;
}

int ListController::columnWidth(const std::string& field) {
    return columnWidths_[field];  // a missing column is entered with width 0
}

QRect ListController::textCell(int row, const std::string& field) {
    const int margin = view_.margin().width();
    const int top = view_.headerHeight() + row * rowSize_.height() - view_.scrollY() + kInset;
    int x = margin - view_.scrollX() + 5 + kIconSize;
    for (const char* column : {"title", "size", "date"}) {
        int width = columnWidth(column);
        if (std::string(column) == "title") width -= kIconSize + 5;
        if (field == column) return QRect(x, top, width, kIconSize);
        x += width + margin;
    }
    return QRect();
}

void ListController::paint(QPainter& painter) {
    if (first_ < 0 || last_ < 0 || model() == nullptr) return;
    const int margin = view_.margin().width();
    for (int m = first_; m <= last_; ++m) {
        const int rowTop = view_.headerHeight() + m * rowSize_.height() - view_.scrollY();
        if (m == hover_) {
            painter.setPen(QPen(kHoverPen, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(margin - view_.scrollX(), rowTop + kInset,
                             rowSize_.width() - 2 * margin, rowSize_.height() - 2 * kInset);
        }
        drawField(painter, m, "img", thumbnail_, QPoint(margin - view_.scrollX(), rowTop + kInset),
                  kIconSize, kIconSize);
        struct Column {
            const char* field;
            int alignment;
        };
        for (const Column& column :
             {Column{"title", kAlignLeftMiddle}, Column{"size", kAlignRightMiddle},
              Column{"date", kAlignRightMiddle}}) {
            const QRect cell = textCell(m, column.field);
            style_.alignment = column.alignment;
            drawText(painter, m, column.field, cell, true);
        }
    }
}

bool ListController::hitTest(const QPoint& pos, int& index, bool& changed) {
    changed = false;
    if (first_ < 0 || last_ < 0 || pos.x() <= view_.margin().width() ||
        pos.x() >= rowSize_.width() || pos.y() + view_.scrollY() <= view_.headerHeight()) {
        return false;
    }
    const int row = (pos.y() + view_.scrollY() - view_.headerHeight()) / rowSize_.height();
    if (row < first_ || row > last_) return false;
    if (row < itemCount()) {
        changed = setHover(row);
        index = row;
        return true;
    }
    changed = setHover(-1);
    index = -1;
    return false;
}

}  // namespace kiv::grid
