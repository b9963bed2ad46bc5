#pragma once
// ListWidgetImpl ("kiv.gui.ListWidget"): the list widget component over a UiListWidget, made at
// construction. Its label is its action's only; the list shows none.

#include "kiv.gui/input/ilistwidget.h"
#include "kiv.gui/input/uilistwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ListWidgetImpl : public WidgetComponent<IListWidget, UiListWidget> {
public:
    ListWidgetImpl(MetaObject* meta, IComponent* parent);

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;

    RESULT setSorted(bool sorted) override;
    RESULT isSorted(bool& out) override;
    RESULT setViewMode(int mode) override;
    RESULT viewMode(int& out) override;
    RESULT setGridSize(int width, int height) override;
    RESULT gridSize(int& width, int& height) override;
    RESULT setWrapping(bool wrapping) override;
    RESULT isWrapping(bool& out) override;
    RESULT setWordWrap(bool wordWrap) override;
    RESULT wordWrap(bool& out) override;
    RESULT setSpacing(int spacing) override;
    RESULT spacing(int& out) override;
    RESULT setIconSize(int width, int height) override;
    RESULT iconSize(int& width, int& height) override;
    RESULT setCurrentRow(int row) override;
    RESULT currentRow(int& out) override;
    RESULT count(int& out) override;
    RESULT addItem(const std::wstring& text, const std::wstring& toolTip,
                   IComponent* icon) override;
    RESULT insertItem(int row, const std::wstring& text, const std::wstring& toolTip,
                      IComponent* icon) override;
    RESULT itemText(int row, std::wstring& out) override;
    RESULT removeItem(int row) override;
    RESULT clear() override;
    RESULT setItem(int row, const std::wstring& text, const std::wstring& toolTip,
                   IComponent* icon) override;

private:
    // The item at the row, or null (no widget, or the row out of range).
    QListWidgetItem* itemAt(int row);
};

}  // namespace kiv::gui
