#pragma once
// Where the image widget draws its picture for a draw mode: 1 stretches it over the widget,
// 2 fits it keeping its aspect and centres it, 3 tiles it, and 0 or any other mode centres it
// unscaled when it fits and else fits it as 2 does.

#include <QRect>
#include <QSize>

class QImage;
class QPainter;

namespace kiv::gui::imagedrawing {

constexpr int kCentre = 0;
constexpr int kStretch = 1;
constexpr int kFit = 2;
constexpr int kTile = 3;

// The rectangle the whole picture is drawn into; empty for an empty widget or picture. For
// the tile mode it is the widget's rectangle, filled with the picture as a brush.
QRect target(int mode, const QSize& widget, const QSize& picture);
// Paints the picture into a widget of the size given; nothing for a null picture or an empty
// widget. Antialias draws scaled pictures with smooth transformation.
void paint(QPainter& painter, int mode, bool antialias, const QSize& widget, const QImage& picture);

}  // namespace kiv::gui::imagedrawing
