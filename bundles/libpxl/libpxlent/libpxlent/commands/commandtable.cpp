#include "libpxlent/commands/commands.h"

namespace kx {

const EntityCommand* entityCommands(int& count) {
    static const EntityCommand table[] = {
        {"line", &commands::line},
        {"lines", &commands::lines},
        {"pline", &commands::pline},
        {"curve", &commands::curve},
        {"curve2p", &commands::curve2p},
        {"torus", &commands::torus},
        {"torusarc", &commands::torusArc},
        {"move", &commands::move},
        {"zoomwindow", &commands::zoomWindow},
        {"circle", &commands::circle},
        {"arc3p", &commands::arc3p},
        {"chord3p", &commands::chord3p},
        {"pie3p", &commands::pie3p},
        {"rectangle", &commands::rectangle},
        {"image", &commands::image},
        {"svg", &commands::svg},
        {"text", &commands::text},
        {"mtext", &commands::mtext},
        {"rtext", &commands::rtext},
        {"pipe", &commands::pipe},
        {"lcd", &commands::lcd},
        {"led", &commands::led},
        {"option", &commands::option},
        {"select_class", &commands::selectClass},
        {"view_offset", &commands::viewOffset},
        {"setmask", &commands::setMask},
        {"setpage", &commands::setPage},
        {"selectAnimationCurve", &commands::selectAnimationCurve},
        {"selectAnimationObjects", &commands::selectAnimationObjects},
        {"intersected", &commands::intersected},
        {"united", &commands::united},
        {"subtracted", &commands::subtracted},
    };
    count = static_cast<int>(sizeof(table) / sizeof(table[0]));
    return table;
}

}  // namespace kx
