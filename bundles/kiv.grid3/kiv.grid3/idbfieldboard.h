/*
 * Declares the abstract contract of a field board, whose cells are described by position, label
 * and field name. A host sets the cell counts and styles, assigns a field to each position, and
 * installs a data view, whose notifications come back through the onDataView methods. The layout
 * can also travel as a whole in one record.
 */
#pragma once
// kiv.grid3.IDBFieldBoard: labelled field values of a data view's cursor record in a grid of
// cells under a title, with click and context-menu signals.

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
// A forward declaration is enough because Record is used here by reference alone; code that
// creates one needs its full definition.
class Record;
}

namespace kiv::grid3 {

class IDBFieldBoard : public gui::IWidget {
public:
    KIV_INTERFACE(IDBFieldBoard, "kiv.grid3.IDBFieldBoard")

    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT dataModelFileUrl(std::wstring& out) = 0;
    virtual RESULT setDataModelFileUrl(const std::wstring& url) = 0;
    virtual RESULT itemCount(int& horizontal, int& vertical) = 0;
    // Across comes first, then down: setItemCount(3, 2) asks for three columns and two rows.
    virtual RESULT setItemCount(int horizontal, int vertical) = 0;
    virtual RESULT spacing(int& x, int& y) = 0;
    virtual RESULT setSpacing(int x, int y) = 0;
    virtual RESULT itemStyle(int& lineStyle, std::string& background) = 0;
    virtual RESULT setItemStyle(int lineStyle, const std::string& background) = 0;
    virtual RESULT titleStyle(int& lineStyle, std::string& background) = 0;
    virtual RESULT setTitleStyle(int lineStyle, const std::string& background) = 0;
    virtual RESULT titleFont(std::wstring& family, std::string& color) = 0;
    virtual RESULT setTitleFont(const std::wstring& family, const std::string& color) = 0;
    virtual RESULT labelFont(std::wstring& family, std::string& color) = 0;
    virtual RESULT setLabelFont(const std::wstring& family, const std::string& color) = 0;
    virtual RESULT fieldFont(std::wstring& family, std::string& color) = 0;
    virtual RESULT setFieldFont(const std::wstring& family, const std::string& color) = 0;
    virtual RESULT editMode(bool& out) = 0;
    virtual RESULT setEditMode(bool editMode) = 0;
    virtual RESULT autoHideCursor(bool& out) = 0;
    virtual RESULT setAutoHideCursor(bool autoHide) = 0;
    virtual RESULT data(data::Record& out) = 0;
    virtual RESULT setData(const data::Record& layout) = 0;
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool installPopupMenuBlock(IComponent* block) = 0;
    virtual bool uninstallDataView(IComponent* view) = 0;
    // The block is passed again on removal, unlike in IGridBase, where the matching call takes no
    // argument.
    virtual bool uninstallPopupMenuBlock(IComponent* block) = 0;
    // Column precedes row, in the same order as setItemCount. Label and field are both wide
    // strings, so swapping them still compiles.
    virtual RESULT setItem(int column, int row, const std::wstring& label,
                           const std::wstring& field) = 0;
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
};

}  // namespace kiv::grid3
