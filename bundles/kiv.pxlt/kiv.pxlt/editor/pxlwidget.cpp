/*
 * Joins a drawing tab and a script tab over one document. setFile hands the document to both the
 * widget and the script tab and must come before load, which reads the drawing first and then the
 * script model from the same url. Commands and selection queries go to the drawing view, whichever
 * tab is in front.
 */
#include "kiv.pxlt/editor/pxlwidget.h"

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kx/data/data.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

// Answers 255 when the utility component cannot be used or its call fails; the reset after a
// failed call discards whatever it may have left in kind.
int designerKind() {
    Component util(createComponent(std::string(kPxlUtilClass), nullptr));
    int kind = 255;
    if (auto* typed = IPxlUtil::cast(util.component())) {
        if (typed->getAppType(kind) != RESULT_OK) kind = 255;
    }
    return kind;
}

PXLWidget::PXLWidget(QWidget* parent) : SizeHinted<QWidget>(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setObjectName(QStringLiteral("mainVerticalLayout"));
    layout_->setSpacing(2);
    layout_->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("mainTabWidget"));
    drawing_ = new QPxlEdit(tabs_);
    drawing_->setObjectName(QStringLiteral("PxlEditor"));
    tabs_->addTab(drawing_, QStringLiteral("画面"));
    script_ = new LuaScriptor(tabs_);
    script_->setObjectName(QStringLiteral("Script"));
    tabs_->addTab(script_, QStringLiteral("脚本"));
    tabs_->setCurrentIndex(0);
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setTabShape(QTabWidget::Triangular);
    kx::View& drawingView = drawing_->view()->kxview();
    drawingView.addEditorSupport("SelectEditor");
    drawingView.addEditorSupport("GripEditor");
    drawingView.addEditorSupport("FillEditor");
    const int kind = designerKind();
    // Both 0 and 255 leave bind mode out: a failed lookup gives 255, which fails the upper bound,
    // while 1 and 254 still add the editor.
    if (kind >= 1 && kind <= 254) drawingView.addEditorSupport("BindEditor");
    drawingView.setEditor("SelectEditor");
    layout_->addWidget(tabs_);
}

QPxlView* PXLWidget::pxlView() const {
    return drawing_->view();
}

kx::View* PXLWidget::view() const {
    return &drawing_->view()->kxview();
}

void PXLWidget::getSelection(std::vector<kx::DbObjectReader>& out) {
    drawing_->view()->getSelection(out);
}

bool PXLWidget::load(const std::wstring& url) {
    if (document_ == nullptr) return false;
    ScriptDefineModel& model = document_->scriptDefineModel();
    // Returning here leaves the document's url and script model as they were, because they are
    // updated only after the drawing has loaded.
    if (!drawing_->load(url, model.classDefine())) return false;
    document_->setFileUrl(url);
    document_->onDrawingLoaded(true);
    model.load(url);
    return true;
}

bool PXLWidget::runCommand(const std::string& command) {
    return view()->runCommand(command, false, kx::Data::none()) != 0;
}

void PXLWidget::commitScript() {
    script_->commitSection();
}

void PXLWidget::showScriptSection(const data::Record& section) {
    script_->showSection(section);
    // The kind is read after showSection, so it describes the section now shown; with kSectionNone
    // the user stays on the current tab.
    if (script_->sectionKind() != kSectionNone) tabs_->setCurrentWidget(script_);
}

// Passing null makes later load calls return false.
void PXLWidget::setFile(PXLFileImpl* document) {
    document_ = document;
    script_->setDocument(document);
}

}  // namespace kiv::pxlt
