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

}  // namespace kiv::grid3
