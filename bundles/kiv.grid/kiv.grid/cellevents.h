#pragma once
// The records with which the view grid paints cells and passes mouse and key events to their
// renders and editors, in the same process. Procedures never carry them.

#include <string>

#include "kiv/base/result.h"

class QPainter;
class QPaintDevice;

namespace kiv {
class IComponent;
}

namespace kiv::grid {

// One cell's paint record, filled by its caller; fields a caller does not set stay zero.
struct DrawContext {
    IComponent* owner = nullptr;  // the component that started the paint
    QPainter* painter = nullptr;  // translated to the content origin for a cell
    QPaintDevice* device = nullptr;
    IComponent* style = nullptr;  // the cell's "kiv.grid.Style" component
    int x = 0;                    // content origin, untranslated
    int y = 0;
    int width = 0;  // content size
    int height = 0;
    int cellLeft = 0;  // the whole cell, inclusive bounds, untranslated
    int cellTop = 0;
    int cellRight = 0;
    int cellBottom = 0;
    int scrollX = 0;
    int scrollY = 0;
    int clipX = 0;
    int clipY = 0;
    int clipWidth = 0;
    int clipHeight = 0;
    // The cell's visible part whatever the paint's clip; when empty, the clip.
    int shownX = 0;
    int shownY = 0;
    int shownWidth = 0;
    int shownHeight = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int spare1 = 0;
    int spare2 = 0;
    std::string name;
    int status = 0;  // 2: drawn in red
};

struct MouseInfo {
    int x = 0;  // relative to the cell's content origin
    int y = 0;
    int button = 0;  // Qt button code, 1 left
};

struct KeyInfo {
    int key = 0;  // Qt key code
    bool pressed = false;
    int modifiers = 0;  // Qt keyboard modifiers
};

// What a render or editor answers to a mouse or key event it handled that needs a repaint.
constexpr RESULT kHandledRepaint = static_cast<RESULT>(33);

static_assert(sizeof(void*) == 8, "argument blocks carry 64-bit pointers");

}  // namespace kiv::grid
