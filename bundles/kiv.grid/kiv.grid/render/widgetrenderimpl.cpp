/*
 * Shows a cell as a picture of a widget instead of a live one. draw compares the size of the
 * stored picture with the cell and, when they differ, has an editor made for the row and field
 * given to beginRender, grabs its widget and releases the editor. setRenderData with null data
 * discards the picture, and renderWidget replaces it with that of another widget.
 */
#include "kiv.grid/render/widgetrenderimpl.h"

#include <QImage>
#include <QPainter>

#include "kiv.grid/ieditor.h"
#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/qtobjects.h"
#include "kiv.gui/graphic/iimage.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"

namespace kiv::grid {

namespace {

IComponent* makeSnapshotImage() {
    return createComponent(std::string("kiv.gui.Image"), nullptr);
}

}  // namespace

WidgetRenderImpl::WidgetRenderImpl() : image_(makeSnapshotImage()) {}

WidgetRenderImpl::~WidgetRenderImpl() {
    if (image_ != nullptr) image_->release();
}

RESULT WidgetRenderImpl::renderType(int& type) {
    type = 0;
    return RESULT_OK;
}

// Without a snapshot the next draw takes a new one.
RESULT WidgetRenderImpl::setRenderData(int, int, ComponentData* data) {
    if (data == nullptr && image_ != nullptr) {
        // image_ gets a new component right after the release, so the destructor never releases
        // the old one again.
        image_->release();
        image_ = makeSnapshotImage();
    }
    return RESULT_NONE;
}

RESULT WidgetRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = nullptr;
    return RESULT_NONE;
}

RESULT WidgetRenderImpl::beginRender(IComponent* helper, RowHandle row, const std::string& field,
                                     IComponent*, IComponent*) {
    // The picture is left as it is, and only its size is checked later. New content in a cell of
    // the same size therefore needs setRenderData with null data or renderWidget to show.
    helper_ = helper;
    row_ = row;
    field_ = field;
    return RESULT_OK;
}

bool WidgetRenderImpl::snapshotFits(int width, int height) const {
    auto* image = gui::IImage::cast(image_);
    int imageWidth = 0;
    int imageHeight = 0;
    if (image == nullptr || image->size(imageWidth, imageHeight) != RESULT_OK) return false;
    // Matches the width - 1 in takeSnapshot: a cell of 100 by 20 fits a picture of 99 by 20. If
    // only one of the two changed, every draw would make an editor again.
    return width == imageWidth + 1 && height == imageHeight;
}

void WidgetRenderImpl::takeSnapshot(int width, int height) {
    auto* helper = IEditorRenderHelper::cast(helper_);
    auto* image = gui::IImage::cast(image_);
    if (helper == nullptr || row_ == 0 || image == nullptr) return;
    IComponent* made = nullptr;
    if (helper->createEditor(row_, field_, made) != RESULT_OK || made == nullptr) return;
    if (IEditor* editor = IEditor::cast(made)) {
        if (auto* widget = gui::IWidget::cast(editor->widget())) {
            widget->setGeometry(0, 0, width - 1, height);
            image->grabWidget(editor->widget());
        }
    }
    // Reached even when a cast above fails, so the editor is released on each path that got one.
    made->release();
}

RESULT WidgetRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    if (!snapshotFits(context->width, context->height)) {
        // When no editor can be made, the earlier picture stays and drawImage scales it to the
        // cell.
        takeSnapshot(context->width, context->height);
    }
    const QImage* shown = ownedQtObject<const QImage>(image_, "kiv.gui.IImage");
    if (context->painter == nullptr || shown == nullptr || shown->isNull()) return RESULT_NONE;
    context->painter->drawImage(QRect(0, 0, context->width - 2, context->height), *shown);
    return RESULT_OK;
}

RESULT WidgetRenderImpl::renderWidget(IComponent* widget) {
    auto* image = gui::IImage::cast(image_);
    if (widget == nullptr || image == nullptr) return RESULT_NONE;
    // Any other failure code is turned into RESULT_NONE. The grabbed picture lasts only while its
    // size fits the cell; otherwise the next draw tries to replace it.
    return image->grabWidget(widget) == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::grid
