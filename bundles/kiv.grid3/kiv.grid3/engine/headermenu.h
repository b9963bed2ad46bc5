#pragma once
// The built-in menu of a header label ("过滤", "分组"), built for one right click in its own UI
// definition and shown through the GUI's menu service; its entries open the filter and
// group-by dialog modules of the grid's bound DB view.

#include <QPoint>
#include <string>

#include "kiv/component/action.h"

class GGrid;

// An entry of the header menu: its record's keyword names the dialog, "field" the header field.
class HeaderMenuAction : public kiv::Action {
public:
    explicit HeaderMenuAction(GGrid* grid) : grid_(grid) {}
    void onRun() override;

private:
    GGrid* grid_;
};

namespace G3 {

// The script modules of the two dialogs.
inline constexpr wchar_t kFilterDialogModule[] = L":lib/脚本编辑UI/功能模型/过滤器编辑对话框.jm";
inline constexpr wchar_t kGroupByDialogModule[] = L":lib/脚本编辑UI/功能模型/分组设置对话框.jm";

// Builds the menu of the header field and pops it up at the global point; the chosen entry runs
// before this returns and the entries go with it. False when no menu could be shown.
bool popupHeaderMenu(GGrid* grid, const std::wstring& field, const QPoint& global);

}  // namespace G3
