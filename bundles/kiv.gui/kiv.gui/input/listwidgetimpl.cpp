#include "kiv.gui/input/listwidgetimpl.h"

#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/platform/text.h"

namespace kiv::gui {

namespace {

// Text alignment of a new item: centred both ways in icon mode, else left and centred
// vertically. Items are selectable and enabled only.
QListWidgetItem* newItem(const QListWidget& list, const std::wstring& text,
                         const std::wstring& toolTip, IComponent* icon) {
    auto* item = new QListWidgetItem(platform::fromWide(text));
    item->setToolTip(platform::fromWide(toolTip));
    if (icon != nullptr) item->setIcon(iconOf(icon));
    item->setTextAlignment(list.viewMode() == QListView::IconMode
                               ? Qt::AlignCenter
                               : Qt::AlignLeft | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ListWidgetImpl::ListWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT ListWidgetImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiListWidget&) { binder().setLabel(label); });
}

RESULT ListWidgetImpl::label(std::wstring& out) {
    return withUi([&](UiListWidget&) { out = binder().label(); });
}

RESULT ListWidgetImpl::setSorted(bool sorted) {
    return withUi([&](UiListWidget& ui) { ui.setSortingEnabled(sorted); });
}

RESULT ListWidgetImpl::isSorted(bool& out) {
    return withUi([&](UiListWidget& ui) { out = ui.isSortingEnabled(); });
}

RESULT ListWidgetImpl::setViewMode(int mode) {
    return withUi([&](UiListWidget& ui) {
        ui.setViewMode(static_cast<QListView::ViewMode>(mode));
        ui.setFlow(mode == QListView::IconMode ? QListView::LeftToRight : QListView::TopToBottom);
    });
}

RESULT ListWidgetImpl::viewMode(int& out) {
    return withUi([&](UiListWidget& ui) { out = static_cast<int>(ui.viewMode()); });
}

RESULT ListWidgetImpl::setGridSize(int width, int height) {
    return withUi([&](UiListWidget& ui) { ui.setGridSize(QSize(width, height)); });
}

RESULT ListWidgetImpl::gridSize(int& width, int& height) {
    return withUi([&](UiListWidget& ui) {
        width = ui.gridSize().width();
        height = ui.gridSize().height();
    });
}

RESULT ListWidgetImpl::setWrapping(bool wrapping) {
    return withUi([&](UiListWidget& ui) { ui.setWrapping(wrapping); });
}

RESULT ListWidgetImpl::isWrapping(bool& out) {
    return withUi([&](UiListWidget& ui) { out = ui.isWrapping(); });
}

RESULT ListWidgetImpl::setWordWrap(bool wordWrap) {
    return withUi([&](UiListWidget& ui) { ui.setWordWrap(wordWrap); });
}

RESULT ListWidgetImpl::wordWrap(bool& out) {
    return withUi([&](UiListWidget& ui) { out = ui.wordWrap(); });
}

RESULT ListWidgetImpl::setSpacing(int spacing) {
    return withUi([&](UiListWidget& ui) { ui.setSpacing(spacing); });
}

RESULT ListWidgetImpl::spacing(int& out) {
    return withUi([&](UiListWidget& ui) { out = ui.spacing(); });
}

RESULT ListWidgetImpl::setIconSize(int width, int height) {
    return withUi([&](UiListWidget& ui) { ui.setIconSize(QSize(width, height)); });
}

RESULT ListWidgetImpl::iconSize(int& width, int& height) {
    return withUi([&](UiListWidget& ui) {
        width = ui.iconSize().width();
        height = ui.iconSize().height();
    });
}

// A negative row passes: -1 leaves no current row.
RESULT ListWidgetImpl::setCurrentRow(int row) {
    UiListWidget* ui = binder().ui();
    if (ui == nullptr || row >= ui->count()) return RESULT_NONE;
    ui->setCurrentRow(row);
    return RESULT_OK;
}

RESULT ListWidgetImpl::currentRow(int& out) {
    return withUi([&](UiListWidget& ui) { out = ui.currentRow(); });
}

RESULT ListWidgetImpl::count(int& out) {
    return withUi([&](UiListWidget& ui) { out = ui.count(); });
}

RESULT ListWidgetImpl::addItem(const std::wstring& text, const std::wstring& toolTip,
                               IComponent* icon) {
    return withUi([&](UiListWidget& ui) { ui.addItem(newItem(ui, text, toolTip, icon)); });
}

RESULT ListWidgetImpl::insertItem(int row, const std::wstring& text, const std::wstring& toolTip,
                                  IComponent* icon) {
    return withUi([&](UiListWidget& ui) { ui.insertItem(row, newItem(ui, text, toolTip, icon)); });
}

RESULT ListWidgetImpl::itemText(int row, std::wstring& out) {
    QListWidgetItem* item = itemAt(row);
    if (item == nullptr) return RESULT_NONE;
    out = platform::toWide(item->text());
    return RESULT_OK;
}

RESULT ListWidgetImpl::removeItem(int row) {
    if (itemAt(row) == nullptr) return RESULT_NONE;
    delete binder().ui()->takeItem(row);
    return RESULT_OK;
}

RESULT ListWidgetImpl::clear() {
    if (UiListWidget* ui = binder().ui()) {
        for (int row = ui->count() - 1; row >= 0; --row) delete ui->takeItem(row);
    }
    return RESULT_OK;
}

RESULT ListWidgetImpl::setItem(int row, const std::wstring& text, const std::wstring& toolTip,
                               IComponent* icon) {
    QListWidgetItem* item = itemAt(row);
    if (item == nullptr) return RESULT_NONE;
    item->setIcon(icon != nullptr ? iconOf(icon) : QIcon());
    item->setText(platform::fromWide(text));
    item->setToolTip(platform::fromWide(toolTip));
    return RESULT_OK;
}

QListWidgetItem* ListWidgetImpl::itemAt(int row) {
    UiListWidget* ui = binder().ui();
    if (ui == nullptr || row < 0 || row >= ui->count()) return nullptr;
    return ui->item(row);
}

}  // namespace kiv::gui
