#pragma once
// PXLWidget: the Qt widget of the component editor: a tab widget at the bottom with the tab
// "画面" (the drawing editor) and the tab "脚本" (the script editor). It loads a component file
// into its document and runs drawing commands.

#include <QWidget>
#include <string>
#include <vector>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QPxlEdit;
class QPxlView;
class QTabWidget;
class QVBoxLayout;

namespace kx {
class DbObjectReader;
class View;
}  // namespace kx

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class LuaScriptor;
class PXLFileImpl;

class PXLWidget : public gui::SizeHinted<QWidget>, public gui::Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit PXLWidget(QWidget* parent);

    void getSelection(std::vector<kx::DbObjectReader>& out);
    // Loads the drawing with the document's definition tree; false without a document or when
    // the drawing cannot be read.
    bool load(const std::wstring& url);
    // True unless the view refuses the command.
    bool runCommand(const std::string& command);
    void commitScript();
    // Shows the section; a section other than none brings the tab "脚本" forward.
    void showScriptSection(const data::Record& section);
    void setFile(PXLFileImpl* document);

    QPxlEdit* drawingEditor() const { return drawing_; }
    QPxlView* pxlView() const;
    kx::View* view() const;
    LuaScriptor* scriptEditor() const { return script_; }
    QTabWidget* tabs() const { return tabs_; }

private:
    QVBoxLayout* layout_ = nullptr;
    QPxlEdit* drawing_ = nullptr;
    LuaScriptor* script_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    PXLFileImpl* document_ = nullptr;
};

// The designer kind (PxlAppType of the designer utility), 255 when it cannot be read.
int designerKind();

}  // namespace kiv::pxlt
