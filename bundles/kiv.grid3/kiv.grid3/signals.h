#pragma once
// The bundle's signal catalogue and the notifications its data-bound classes answer: each as
// the pair of name and signature that makes its identity.

#include "kiv.gui/signals.h"

namespace kiv::grid3 {

using gui::SignalDef;

// The procedures a DB view calls by name on its registered components, in the order every
// data-bound interface declares them; the cursor change carries the cursor key.
inline constexpr SignalDef kCursorChangeNotice{"onDataViewCursorChange", "#B"};
inline constexpr SignalDef kRedrawNotice{"onDataViewRedraw", ""};
inline constexpr SignalDef kRegenNotice{"onDataViewRegen", ""};
inline constexpr SignalDef kValidNotice{"onDataViewValid", ""};
inline constexpr SignalDef kInvalidNotice{"onDataViewInvalid", ""};
// Called on the editing components when the view ends or cancels an edit.
inline constexpr SignalDef kEndEditNotice{"endEdit", ""};
inline constexpr SignalDef kCancelEditNotice{"cancelEdit", ""};

// The pop-up editor protocol: sent by the host of the editing input, and by the pop-up.
inline constexpr SignalDef kPopupInitSignal{"kiv.grid3.signal.popupedit.init",
                                            "#B #C !ZDkiv.grid3.feature.PopupEdit"};
inline constexpr SignalDef kPopupCloseSignal{"kiv.grid3.signal.popupedit.close",
                                             "!ZDkiv.grid3.feature.PopupEdit"};
inline constexpr SignalDef kPopupValueChangedSignal{"kiv.grid3.signal.popupedit.valuechanged", ""};
inline constexpr SignalDef kPopupRequestCloseSignal{"kiv.grid3.signal.popupedit.requestclose",
                                                    "!7"};
// The field board's clicks: column, row and the cell's field name.
inline constexpr SignalDef kFieldClickedSignal{"kiv.grid3.signal.field.clicked", "!l !l #C"};
inline constexpr SignalDef kFieldContextMenuSignal{"kiv.grid3.signal.field.contextmenu",
                                                   "!l !l #C"};

// Sent by the sheet: the cell entered by the mouse (grid x, y, the cell's serial), a removed
// cell's area, the selection's release and clearing, the context menu (mouse x, y, grid x, y)
// and the blocks by name.
inline constexpr SignalDef kCellEnterSignal{"kiv.grid3.signal.cell.enter", "!l !l !o"};
inline constexpr SignalDef kCellRemovedSignal{"kiv.grid3.signal.cell.removed", "!l !l !l !l"};
inline constexpr SignalDef kSheetSelectedSignal{"kiv.grid3.signal.sheet.selected", ""};
inline constexpr SignalDef kSheetUnselectedSignal{"kiv.grid3.signal.sheet.unselected", ""};
inline constexpr SignalDef kSheetContextMenuSignal{"kiv.grid3.signal.sheet.contextmenu",
                                                   "!l !l !l !l"};
inline constexpr SignalDef kBlockCreatedSignal{"kiv.grid3.signal.sheetblock.created", "#B"};
inline constexpr SignalDef kBlockSelectedSignal{"kiv.grid3.signal.sheetblock.selected", "#B"};
// The paged print: page index, stop flag (in and out), the page's sheet record (out); then
// whether a page was printed. Feature signals: known rather than in the bundle's catalogue, and
// declared by the sheet and print classes that send them.
inline constexpr SignalDef kPrintBeginPageSignal{"kiv.grid3.feature.signal.print.beginpage",
                                                 "!l )7 )x"};
inline constexpr SignalDef kPrintEndSignal{"kiv.grid3.feature.signal.print.end", "!7"};
// The record view asks for a cell's tool tip: record key, field, the text (out).
inline constexpr SignalDef kFieldTooltipSignal{"kiv.grid3.signal.field.tooltip", "#B #C )C"};
// Sent by a grid's controller: a row activated (record id, field), a tree row folded (record
// id, expanded), Ctrl+Down/Up on a row (its record id, the neighbour sibling's) and a header
// check box clicked (field, checked).
inline constexpr SignalDef kGridActionSignal{"kiv.grid3.signal.grid.action", "#B #C"};
inline constexpr SignalDef kGridFoldSignal{"kiv.grid3.signal.grid.fold", "#B !7"};
inline constexpr SignalDef kGridRequestMoveSignal{"kiv.grid3.signal.grid.requestMove", "#B #B"};
// The right click outside a header label: the hovered row's record id, the hovered part's key
// (each empty when none), the global x and y.
inline constexpr SignalDef kGridContextMenuSignal{"kiv.grid3.signal.grid.contextmenu",
                                                  "#B #C !l !l"};
inline constexpr SignalDef kHeaderToggleSignal{"kiv.grid3.signal.header.toggle", "#C !7"};
// Sent by the record view after its cursor moved: key and field.
inline constexpr SignalDef kAfterSelectSignal{"kiv.mvc3.signal.dataview.AfterSelect", "#B #C"};
// The edit requests of a grid's data source, under the data views' ids.
inline constexpr SignalDef kRequestEnterEditSignal{"kiv.mvc3.signal.dataview.RequestEnterEdit",
                                                   "#B #C"};
inline constexpr SignalDef kRequestEditingSignal{"kiv.mvc3.signal.dataview.RequestEditing",
                                                 "#B #C #x"};
inline constexpr SignalDef kRequestExitEditSignal{"kiv.mvc3.signal.dataview.RequestExitEdit",
                                                  "#B #C #x"};

// The host's procedures those two pop-up signals are connected to.
inline constexpr SignalDef kPopupValueChangedCall{"onPopupValueChanged", ""};
inline constexpr SignalDef kPopupRequestCloseCall{"onPopupRequestClose", "!7"};

}  // namespace kiv::grid3
