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

// The host's procedures those two pop-up signals are connected to.
inline constexpr SignalDef kPopupValueChangedCall{"onPopupValueChanged", ""};
inline constexpr SignalDef kPopupRequestCloseCall{"onPopupRequestClose", "!7"};

}  // namespace kiv::grid3
