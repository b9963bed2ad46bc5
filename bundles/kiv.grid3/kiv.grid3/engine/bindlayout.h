#pragma once
// What the layout, painting and hit tests of binds share: the font scale of a paint device and
// the label a header part shows.

#include <string>

class GAreaPart;
class GGrid;

// 96 / the device's logical horizontal dpi.
double fontScaleForDpi(int logicalDpiX);

// The label of a header part: with data, the translated label of the table's field (a dynamic
// field's wildcard name adds its type field's label), and false in known when the table lacks
// the field; without data, the part's text.
std::wstring headerPartLabel(GGrid* grid, const GAreaPart& part, bool& known);
