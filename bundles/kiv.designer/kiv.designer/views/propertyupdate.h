#pragma once
// The records the component property view queues for itself: "updateData", the defines and
// values of the object selected in a design, and "updateKeyword", a renamed object.

#include <string>

#include "kiv/data/record.h"

namespace kiv::gui {
class IDesignWidget;
struct ItemInfo;
}  // namespace kiv::gui

namespace kiv::designer {

inline constexpr const char* kUpdateDataKeyword = "updateData";
inline constexpr const char* kUpdateKeywordKeyword = "updateKeyword";
// Keys a shown value carries for the grid alone: its editor and render names.
inline const std::string kShownEditorKey = "____editor";
inline const std::string kShownRenderKey = "____render";

// Each writes its record into `out` (emptied first).
// The update with empty path and name and three empty records: an empty grid.
void clearingUpdate(data::Record& out);
// The update for the design's current selection; the clearing update when there is none or
// its class has no valid definition.
void selectionUpdate(gui::IDesignWidget& design, data::Record& out);
// The update for an object of the class definition whose values `design` reads at the path.
void definitionUpdate(gui::IDesignWidget& design, const std::string& path,
                      const data::Record& definition, data::Record& out);
void renameUpdate(const std::string& newPath, data::Record& out);

// The class definition of a designed item: its declared class id, else its feature, else its
// class; the nil record when none is known.
const data::Record& classDefinitionOf(const gui::ItemInfo& item);

// A define whose "ps" is empty or missing names its parts by the shown value: the items of its
// order (gui::kOrderKey) when it has one, else its keys in order; never a "____" key.
void namePartsByValue(data::Record& define, const data::Record& shown);
// The value without the keys only the grid reads, as a design takes it back.
void dropShownKeys(data::Record& value);

}  // namespace kiv::designer
