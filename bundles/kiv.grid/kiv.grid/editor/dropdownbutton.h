#pragma once
// What the drop-down cell editors paint in their own widget: the fill, the black triangle at
// the right edge and, while the popup is down, the sunken frame of the button area; and the
// painter a paint signal hands over, taken only while the widget is painting.

class QPainter;
class QSize;
class QWidget;

namespace kiv::grid {

// Fill (205, 205, 235) when open, else (225, 225, 225); the triangle; the frame when `pressed`.
void paintDropDownButton(QPainter& painter, const QSize& size, bool open, bool pressed);

// The painter at `painterAddress` when `widget` is in its paint event now, else null.
QPainter* painterInPaint(const QWidget* widget, unsigned long long painterAddress);

}  // namespace kiv::grid
