#pragma once
// The records with which the view grid paints cells and passes key and mouse events to them;
// renders and editors receive them by address from the grid in the same process.

#include <cstdint>

class QPainter;

namespace kiv::grid {

class IStyle;

struct CellPaintContext {
    QPainter* painter = nullptr;
    IStyle* style = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t status = 0;  // 2: error
};

struct CellKeyEvent {
    int32_t key = 0;
    int32_t pressed = 0;  // 1 press, 0 release
    int32_t modifiers = 0;
};

struct CellMouseEvent {
    int32_t x = 0;  // relative to the cell's top-left corner
    int32_t y = 0;
    int32_t button = 0;
    int32_t buttons = 0;
    int32_t modifiers = 0;
};

static_assert(sizeof(void*) == 8, "argument blocks carry 64-bit pointers");

}  // namespace kiv::grid
