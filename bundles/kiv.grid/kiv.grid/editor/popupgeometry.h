#pragma once
// Where the editor host's popup goes and which fields it links: pure functions, tested
// without a screen.

#include <QRect>
#include <QSize>
#include <map>
#include <string>

namespace kiv::grid {

// The popup beside `anchor` (the host widget) inside `screen`: below the cell when it fits,
// else above, else on the larger side cut to fit; moved left at the right edge and narrowed to
// the screen. A stored width of 0 takes the anchor's width, a stored height of 0 takes 300.
QRect placePopup(const QRect& screen, const QRect& anchor, const QSize& stored, int margin,
                 int gap);

// Reads "(inner,popup)(inner,popup)..." into `links` (emptied first; a pair with an empty
// name is dropped, a later pair replaces an earlier one of the same inner name); true when at
// least one pair was read.
bool readValueConnection(const std::string& text, std::map<std::string, std::string>& links);

}  // namespace kiv::grid
