#include "libpxlent/commands/commands.h"

namespace kx {

const EntityCommand* entityCommands(int& count) {
    static const EntityCommand table[] = {
        {"line", &commands::line, L"直线"},
        {"lines", &commands::lines, L"连续直线"},
        {"pline", &commands::pline, L"多义线"},
        {"curve", &commands::curve, L"曲线"},
        {"curve2p", &commands::curve2p, L"两点曲线"},
        {"torus", &commands::torus, L"圆环"},
        {"torusarc", &commands::torusArc, L"圆环弧"},
        {"move", &commands::move, L"移动"},
        {"zoomwindow", &commands::zoomWindow, L"窗口缩放"},
        {"circle", &commands::circle, L"圆形"},
        {"arc3p", &commands::arc3p, L"三点圆弧"},
        {"chord3p", &commands::chord3p, L"弓形"},
        {"pie3p", &commands::pie3p, L"扇形"},
        {"rectangle", &commands::rectangle, L"矩形"},
        {"image", &commands::image, L"图像"},
        {"svg", &commands::svg, L"SVG图像"},
        {"text", &commands::text, L"文本"},
        {"mtext", &commands::mtext, L"多行文本"},
        {"rtext", &commands::rtext, L"富文本"},
        {"pipe", &commands::pipe, L"管道"},
        {"lcd", &commands::lcd, L"LCD"},
        {"led", &commands::led, L"LED"},
        {"option", &commands::option, L"选项"},
        {"select_class", &commands::selectClass, L"选择类"},
        {"view_offset", &commands::viewOffset, L"设置原点"},
        {"setmask", &commands::setMask, L"设置遮罩"},
        {"setpage", &commands::setPage, L"设置页面"},
        {"selectAnimationCurve", &commands::selectAnimationCurve, L"选择动画曲线"},
        {"selectAnimationObjects", &commands::selectAnimationObjects, L"选择动画对象"},
        {"intersected", &commands::intersected, L"交集"},
        {"united", &commands::united, L"并集"},
        {"subtracted", &commands::subtracted, L"差集"},
    };
    count = static_cast<int>(sizeof(table) / sizeof(table[0]));
    return table;
}

}  // namespace kx
