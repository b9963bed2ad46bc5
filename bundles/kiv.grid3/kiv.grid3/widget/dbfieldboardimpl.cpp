/*
 * Drives a UiDbFieldBoard for the component and turns its mouse callbacks into signals or a pop-up
 * menu. Calls go down through withUi or the binder's widget pointer; clicks come back through the
 * Listener interface, which createWidget connects and the destructor disconnects. The menu block
 * sits in this class's own plug table, and other slot names go on to the base. Notices from the
 * data view all end in refresh().
 */
#include "kiv.grid3/widget/dbfieldboardimpl.h"

#include <QColor>

#include "kiv.grid3/signals.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"

namespace kiv::grid3 {

namespace {

using FontPart = UiDbFieldBoard::FontPart;

// A font colour needs three parts; the empty text is transparent.
bool fontColorOf(const std::string& text, QColor& out) {
    if (text.empty()) {
        out = QColor(0, 0, 0, 0);
        return true;
    }
    std::vector<std::string> parts;
    splitString(text, ',', parts);
    // Only the number of parts is checked here: "1,2" is refused, while "255,0,0" goes on to
    // stringToColor. A refusal leaves out untouched.
    if (parts.size() < 3) return false;
    out = gui::stringToColor(text);
    return true;
}

}  // namespace

DBFieldBoardImpl::DBFieldBoardImpl(MetaObject* meta, IComponent* parent) {
    // Ties the slot to the interface id in the table that getPlugs, installPlugToSlot and
    // uninstallPlugFromSlot consult.
    plugs_.slot(popupMenu_, gui::IPopupMenuBlock::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBFieldBoardImpl::~DBFieldBoardImpl() {
    popupMenu_.unplug();
    // The binder belongs to the base, which is destroyed after this class. A widget still alive by
    // then must not call a listener that is gone.
    if (UiDbFieldBoard* ui = binder().ui()) ui->setListener(nullptr);
}

IComponent* DBFieldBoardImpl::getPlug(const std::string& name) {
    if (name == kPopupMenuSlot) return popupMenu_.component();
    return Base::getPlug(name);
}

bool DBFieldBoardImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    // The own table is asked first; the base is asked only when the table does not answer for the
    // name.
    return plugs_.getPlugs(name, out) || Base::getPlugs(name, out);
}

bool DBFieldBoardImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name != kPopupMenuSlot) return Base::installPlugToSlot(name, plug);
    return plugs_.install(name, plug);
}

void DBFieldBoardImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    // The table is given every name, but the base only those that are not the menu slot, so the
    // base never sees a menu block it did not install.
    plugs_.uninstall(name, plug);
    if (name != kPopupMenuSlot) Base::uninstallPlugFromSlot(name, plug);
}

// The label is also the title.
RESULT DBFieldBoardImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiDbFieldBoard& ui) {
        binder().setLabel(label);
        ui.setTitle(gui::platform::fromWide(label));
    });
}

RESULT DBFieldBoardImpl::createWidget(IComponent* parent) {
    const RESULT made = Base::createWidget(parent);
    // Must follow the base call, which makes the widget. It belongs here rather than in the
    // constructor so that a widget made by a later call is connected too. The base's result is
    // returned whether or not there is a widget.
    if (UiDbFieldBoard* ui = binder().ui()) ui->setListener(this);
    return made;
}

RESULT DBFieldBoardImpl::renderToImage(int width, int height, const data::Record& sample,
                                       IComponent*& image) {
    // The image component is made before the widget is checked, so a caller can receive one
    // together with RESULT_NONE.
    image = createComponent(std::string("kiv.gui.Image"), nullptr);
    // A widget that already exists is reused, and it keeps the title, edit mode, style and cells
    // set below, as nothing is restored after the grab.
    if (binder().ui() == nullptr) {
        this->create(nullptr);
        if (binder().ui() == nullptr) return RESULT_NONE;
        binder().widget()->setGeometry(0, 0, width, height);
    }
    UiDbFieldBoard& ui = *binder().ui();
    // Default title, used when the sample brings no "text" of its own.
    std::wstring text = L"标题";
    sample.getValueByName("text", text);
    ui.setTitle(gui::platform::fromWide(text));
    ui.setEditMode(true);
    ui.setItemStyle(3, QColor(0, 0, 128, 80));  // dotted cells
    ui.setItemCount(3, 2);
    for (int r = 0; r < 2; ++r) {
        // Clears the label and field of each of the six cells, (0,0) to (2,1), so a reused board
        // shows none of its earlier content. The count has to be set first for these cells to
        // exist.
        for (int c = 0; c < 3; ++c) ui.setItem(c, r, QString(), std::wstring());
    }
    ui.relayout();
    ui.resize(width, height);
    ui.setDesignMode(1);
    // The grab comes last, once title, cells, size and design mode are all in place.
    return core().grabInto(image);
}

RESULT DBFieldBoardImpl::createForUiDesign(int width, int height, const data::Record& sample,
                                           bool applySample, int designMode, IComponent*& widget,
                                           bool& flag) {
    const RESULT made =
        Base::createForUiDesign(width, height, sample, applySample, designMode, widget, flag);
    // The design mode is passed to the board only after the base has succeeded; its result is
    // returned either way.
    if (made == RESULT_OK) {
        if (UiDbFieldBoard* ui = binder().ui()) ui->setDesignMode(designMode);
    }
    return made;
}

RESULT DBFieldBoardImpl::title(std::wstring& out) {
    return withUi([&](UiDbFieldBoard& ui) { out = gui::platform::toWide(ui.title()); });
}

RESULT DBFieldBoardImpl::setTitle(const std::wstring& title) {
    // Changes the title alone. After setLabel("A") and setTitle("B") the binder still has "A"
    // while title() gives "B"; another setLabel replaces both.
    return withUi([&](UiDbFieldBoard& ui) { ui.setTitle(gui::platform::fromWide(title)); });
}

RESULT DBFieldBoardImpl::itemCount(int& horizontal, int& vertical) {
    return withUi([&](UiDbFieldBoard& ui) {
        horizontal = ui.horizontalCount();
        vertical = ui.verticalCount();
    });
}

// Above 100 a count is refused (the cell count must stay small).
RESULT DBFieldBoardImpl::setItemCount(int horizontal, int vertical) {
    UiDbFieldBoard* ui = binder().ui();
    // The widget judges the counts and its bool becomes the result, which is why withUi is not
    // used. && binds tighter than ?:, so a missing widget and a refused count both give
    // RESULT_NONE.
    return ui != nullptr && ui->setItemCount(horizontal, vertical) ? RESULT_OK : RESULT_NONE;
}

RESULT DBFieldBoardImpl::spacing(int& x, int& y) {
    return withUi([&](UiDbFieldBoard& ui) {
        x = ui.spacing().width();
        y = ui.spacing().height();
    });
}

RESULT DBFieldBoardImpl::setSpacing(int x, int y) {
    UiDbFieldBoard* ui = binder().ui();
    return ui != nullptr && ui->setSpacing(x, y) ? RESULT_OK : RESULT_NONE;
}

RESULT DBFieldBoardImpl::itemStyle(int& lineStyle, std::string& background) {
    return withUi([&](UiDbFieldBoard& ui) {
        lineStyle = ui.itemLineStyle();
        background = gui::colorToTextOrEmpty(ui.itemBackground());
    });
}

RESULT DBFieldBoardImpl::setItemStyle(int lineStyle, const std::string& background) {
    return withUi(
        [&](UiDbFieldBoard& ui) { ui.setItemStyle(lineStyle, gui::stringToColor(background)); });
}

RESULT DBFieldBoardImpl::titleStyle(int& lineStyle, std::string& background) {
    return withUi([&](UiDbFieldBoard& ui) {
        lineStyle = ui.titleLineStyle();
        background = gui::colorToTextOrEmpty(ui.titleBackground());
    });
}

RESULT DBFieldBoardImpl::setTitleStyle(int lineStyle, const std::string& background) {
    return withUi(
        [&](UiDbFieldBoard& ui) { ui.setTitleStyle(lineStyle, gui::stringToColor(background)); });
}

// Common reader for the title, label and field fonts; part selects which one the widget reports.
RESULT DBFieldBoardImpl::partFont(FontPart part, std::wstring& family, std::string& color) {
    return withUi([&](UiDbFieldBoard& ui) {
        family = gui::platform::toWide(ui.fontFamily(part));
        color = gui::colorToTextOrEmpty(ui.fontColor(part));
    });
}

RESULT DBFieldBoardImpl::setPartFont(FontPart part, const std::wstring& family,
                                     const std::string& color) {
    UiDbFieldBoard* ui = binder().ui();
    QColor parsed;
    // The colour is parsed before anything is set, so a call with a good family and the colour
    // "1,2" changes neither. The style setters differ: they hand any text straight to
    // stringToColor.
    if (ui == nullptr || !fontColorOf(color, parsed)) return RESULT_NONE;
    ui->setPartFont(part, gui::platform::fromWide(family), parsed);
    return RESULT_OK;
}

RESULT DBFieldBoardImpl::titleFont(std::wstring& family, std::string& color) {
    return partFont(FontPart::Title, family, color);
}

RESULT DBFieldBoardImpl::setTitleFont(const std::wstring& family, const std::string& color) {
    return setPartFont(FontPart::Title, family, color);
}

RESULT DBFieldBoardImpl::labelFont(std::wstring& family, std::string& color) {
    return partFont(FontPart::Label, family, color);
}

RESULT DBFieldBoardImpl::setLabelFont(const std::wstring& family, const std::string& color) {
    return setPartFont(FontPart::Label, family, color);
}

RESULT DBFieldBoardImpl::fieldFont(std::wstring& family, std::string& color) {
    return partFont(FontPart::Field, family, color);
}

RESULT DBFieldBoardImpl::setFieldFont(const std::wstring& family, const std::string& color) {
    return setPartFont(FontPart::Field, family, color);
}

RESULT DBFieldBoardImpl::editMode(bool& out) {
    return withUi([&](UiDbFieldBoard& ui) { out = ui.editMode(); });
}

RESULT DBFieldBoardImpl::setEditMode(bool editMode) {
    return withUi([&](UiDbFieldBoard& ui) { ui.setEditMode(editMode); });
}

RESULT DBFieldBoardImpl::autoHideCursor(bool& out) {
    return withUi([&](UiDbFieldBoard& ui) { out = ui.autoHideCursor(); });
}

RESULT DBFieldBoardImpl::setAutoHideCursor(bool autoHide) {
    return withUi([&](UiDbFieldBoard& ui) { ui.setAutoHideCursor(autoHide); });
}

RESULT DBFieldBoardImpl::data(data::Record& out) {
    // Writes the widget's layout into the caller's record; setData loads a record of the same
    // kind.
    return withUi([&](UiDbFieldBoard& ui) { ui.saveLayout(out); });
}

RESULT DBFieldBoardImpl::setData(const data::Record& layout) {
    return withUi([&](UiDbFieldBoard& ui) { ui.loadLayout(layout); });
}

RESULT DBFieldBoardImpl::setItem(int column, int row, const std::wstring& label,
                                 const std::wstring& field) {
    UiDbFieldBoard* ui = binder().ui();
    // As with the counts, a cell the widget refuses and a missing widget give the same
    // RESULT_NONE.
    return ui != nullptr && ui->setItem(column, row, gui::platform::fromWide(label), field)
               ? RESULT_OK
               : RESULT_NONE;
}

RESULT DBFieldBoardImpl::refresh() {
    // Having no widget is no error here, so the data view's notices succeed even then.
    if (UiDbFieldBoard* ui = binder().ui()) ui->refresh();
    return RESULT_OK;
}

void DBFieldBoardImpl::onCellClicked(const UiDbFieldBoard::Cell& cell, const std::wstring& field) {
    // The signal is sent with local copies, as cell and field are const here.
    int column = cell.column;
    int row = cell.row;
    std::wstring name = field;
    gui::sendSignal(this, kFieldClickedSignal, column, row, name);
}

void DBFieldBoardImpl::onContextMenu(const UiDbFieldBoard::Cell& cell, const std::wstring& field,
                                     const QPoint& at) {
    // With a block plugged in, its menu opens at the given point and no signal is sent. Without
    // one, the signal carries column, row and field name but not the point.
    if (gui::IPopupMenuBlock* block = popupMenu_.block()) {
        block->popup(this, at.x(), at.y());
        return;
    }
    int column = cell.column;
    int row = cell.row;
    std::wstring name = field;
    gui::sendSignal(this, kFieldContextMenuSignal, column, row, name);
}

}  // namespace kiv::grid3
