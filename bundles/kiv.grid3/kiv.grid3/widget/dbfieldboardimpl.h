#pragma once
// DBFieldBoardImpl: the field board; its Qt widget is a UiDbFieldBoard, made with the
// component. Label also replaces the title. The slot "PopupMenuBlock" takes a pop-up menu
// block, which a right click pops up for this component instead of the context-menu signal.
// Colours cross as colour texts ("%d,%d,%d", with a fourth part when not opaque, the empty text
// for a transparent colour): a style colour that does not parse is transparent; a font colour
// must have three parts (the empty text is transparent). DataModelFileUrl has no effect.

#include <string>
#include <vector>

#include "kiv.grid3/idbfieldboard.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/popupmenuslot.h"
#include "kiv.grid3/widget/uidbfieldboard.h"
#include "kiv.gui/menu/ipopupmenublock.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBFieldBoardImpl : public DataBoundComponent<IDBFieldBoard, UiDbFieldBoard>,
                         public UiDbFieldBoard::Listener {
    using Base = DataBoundComponent<IDBFieldBoard, UiDbFieldBoard>;

public:
    static constexpr const char* kPopupMenuSlot = PopupMenuSlot::kName;

    DBFieldBoardImpl(MetaObject* meta, IComponent* parent);
    ~DBFieldBoardImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget
    RESULT setLabel(const std::wstring& label) override;
    RESULT createWidget(IComponent* parent) override;
    // The designer's preview: a titled 3 x 2 board of dotted cells in edit and design mode.
    RESULT renderToImage(int width, int height, const data::Record& sample,
                         IComponent*& image) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int designMode, IComponent*& widget, bool& flag) override;

    // kiv::grid3::IDBFieldBoard
    RESULT title(std::wstring& out) override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT dataModelFileUrl(std::wstring&) override { return RESULT_OK; }
    RESULT setDataModelFileUrl(const std::wstring&) override { return RESULT_OK; }
    RESULT itemCount(int& horizontal, int& vertical) override;
    RESULT setItemCount(int horizontal, int vertical) override;
    RESULT spacing(int& x, int& y) override;
    RESULT setSpacing(int x, int y) override;
    RESULT itemStyle(int& lineStyle, std::string& background) override;
    RESULT setItemStyle(int lineStyle, const std::string& background) override;
    RESULT titleStyle(int& lineStyle, std::string& background) override;
    RESULT setTitleStyle(int lineStyle, const std::string& background) override;
    RESULT titleFont(std::wstring& family, std::string& color) override;
    RESULT setTitleFont(const std::wstring& family, const std::string& color) override;
    RESULT labelFont(std::wstring& family, std::string& color) override;
    RESULT setLabelFont(const std::wstring& family, const std::string& color) override;
    RESULT fieldFont(std::wstring& family, std::string& color) override;
    RESULT setFieldFont(const std::wstring& family, const std::string& color) override;
    RESULT editMode(bool& out) override;
    RESULT setEditMode(bool editMode) override;
    RESULT autoHideCursor(bool& out) override;
    RESULT setAutoHideCursor(bool autoHide) override;
    RESULT data(data::Record& out) override;
    RESULT setData(const data::Record& layout) override;
    bool installPopupMenuBlock(IComponent* block) override { return popupMenu_.plug(block); }
    bool uninstallPopupMenuBlock(IComponent*) override { return popupMenu_.unplug(); }
    RESULT setItem(int column, int row, const std::wstring& label,
                   const std::wstring& field) override;
    RESULT onDataViewCursorChange(const std::string&) override { return refresh(); }
    RESULT onDataViewRedraw() override { return refresh(); }
    RESULT onDataViewRegen() override { return refresh(); }
    RESULT onDataViewValid() override { return refresh(); }
    RESULT onDataViewInvalid() override { return refresh(); }

    // UiDbFieldBoard::Listener
    void onCellClicked(const UiDbFieldBoard::Cell& cell, const std::wstring& field) override;
    void onContextMenu(const UiDbFieldBoard::Cell& cell, const std::wstring& field,
                       const QPoint& at) override;

private:
    RESULT refresh();
    RESULT partFont(UiDbFieldBoard::FontPart part, std::wstring& family, std::string& color);
    RESULT setPartFont(UiDbFieldBoard::FontPart part, const std::wstring& family,
                       const std::string& color);

    PopupMenuSlot popupMenu_{this};
    // The block's slot; the data view's is the base's.
    kit::PlugTable plugs_;
};

}  // namespace kiv::grid3
