#pragma once
// kiv::gui::IListWidget ("kiv.gui.IListWidget"): a list or grid of icon items, each with a
// text, a tool tip and an optional icon component ("kiv.gui.IIcon"). Rows count from 0.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IListWidget : public IWidget {
public:
    KIV_INTERFACE(IListWidget, "kiv.gui.IListWidget")

    virtual RESULT setSorted(bool sorted) = 0;
    virtual RESULT isSorted(bool& out) = 0;
    // 0 list mode, 1 icon mode (items flow left to right); Qt's number, passed through.
    virtual RESULT setViewMode(int mode) = 0;
    virtual RESULT viewMode(int& out) = 0;
    virtual RESULT setGridSize(int width, int height) = 0;
    virtual RESULT gridSize(int& width, int& height) = 0;
    virtual RESULT setWrapping(bool wrapping) = 0;
    virtual RESULT isWrapping(bool& out) = 0;
    virtual RESULT setWordWrap(bool wordWrap) = 0;
    virtual RESULT wordWrap(bool& out) = 0;
    virtual RESULT setSpacing(int spacing) = 0;
    virtual RESULT spacing(int& out) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
    virtual RESULT iconSize(int& width, int& height) = 0;
    // 0 for a row not below the count; -1 leaves no current row.
    virtual RESULT setCurrentRow(int row) = 0;
    // -1 when there is none.
    virtual RESULT currentRow(int& out) = 0;
    virtual RESULT count(int& out) = 0;
    // Items are centred in icon mode and left-aligned otherwise, as the mode is when they come.
    virtual RESULT addItem(const std::wstring& text, const std::wstring& toolTip,
                           IComponent* icon) = 0;
    // Past the end: appended.
    virtual RESULT insertItem(int row, const std::wstring& text, const std::wstring& toolTip,
                              IComponent* icon) = 0;
    virtual RESULT itemText(int row, std::wstring& out) = 0;
    virtual RESULT removeItem(int row) = 0;
    // 3 also without a Qt widget.
    virtual RESULT clear() = 0;
    // The icon becomes the given one, or none for null; then the text and the tool tip.
    virtual RESULT setItem(int row, const std::wstring& text, const std::wstring& toolTip,
                           IComponent* icon) = 0;
};

}  // namespace kiv::gui
