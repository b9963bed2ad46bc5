/*
 * Renders a tree row from left to right: expander, optional image, text. beginRender comes first
 * for each cell, because it supplies the helper that image loading and the mouse handlers use.
 * Values then arrive through setValue, where the name "iconId" leads to the image and other names
 * to the text. A snapshot carries the loaded image and the text, so restoring it needs no resource
 * lookup.
 */
#include "kiv.grid/render/treeitemrenderimpl.h"

#include <QColor>
#include <QPainter>

#include "kiv.grid/istyle.h"
#include "kiv.grid/render/rendercolors.h"
#include "kiv.grid/render/resourceimage.h"
#include "kiv.grid/render/treeexpander.h"
#include "kiv/component/componentdata.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

namespace {

// What a tree item shows for one cell: its image (shared pixels) and text.
class TreeItemRenderData : public ComponentData {
public:
    TreeItemRenderData(IComponent* render, const QImage& image, const std::wstring& text)
        : ComponentData(render), image(image), text(text) {}
    QImage image;
    std::wstring text;
};

}  // namespace

RESULT TreeItemRenderImpl::renderType(int& type) {
    type = 2;
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::setValue(const std::string& name, const data::Variant& value) {
    std::string id;
    // An "iconId" that is not a narrow string falls through and is treated as the text.
    if (name == "iconId" && value.type() == type::TYPE_STR && value.get(id)) {
        return setImageId(id);
    }
    text_.clear();
    // The text was cleared first, so a value that is not a wide string leaves it empty.
    return value.type() == type::TYPE_WSTR && value.get(text_) ? RESULT_OK : RESULT_NONE;
}

RESULT TreeItemRenderImpl::setRenderData(int, int, ComponentData* data) {
    const auto* snapshot = dynamic_cast<const TreeItemRenderData*>(data);
    if (snapshot == nullptr) return RESULT_NONE;
    // imageId_ is not in the snapshot and keeps its current value.
    image_ = snapshot->image;
    text_ = snapshot->text;
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = new TreeItemRenderData(this, image_, text_);
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::beginRender(IComponent* helper, RowHandle row, const std::string&,
                                       IComponent*, IComponent*) {
    // A plain pointer without ownership: the helper must stay alive until the next beginRender,
    // since mouse events use it after drawing.
    helper_ = helper;
    row_ = row;
    // loadImage skips its work while an image is held, so without this reset the row would show
    // the previous row's image.
    image_ = QImage();
    imageId_.clear();
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::sizeHint(IComponent* style, int& width, int& height, bool& align) {
    int textWidth = 0;
    int textHeight = 0;
    if (IStyle* measure = IStyle::cast(style)) measure->textSize(text_, textWidth, textHeight);
    // At level 2 with a text 30 wide this gives 32 + 30 + 12 = 74, and an image adds 18 for 92.
    // Without a style the text counts as 0 wide. The offsets must match those in draw.
    width = level() * kTreeIndent + textWidth + 12;
    if (!image_.isNull()) width += kImageSize + 2;
    height = kRowHeight;
    align = false;
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::mouseReleaseEvent(const MouseInfo* mouse) {
    return toggleOnArrowRelease(mouse, level(), helper_, row_);
}

RESULT TreeItemRenderImpl::mouseDoubleClickEvent(const MouseInfo* mouse) {
    return toggleOnDoubleClick(mouse, level(), helper_, row_);
}

RESULT TreeItemRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr || context->painter == nullptr) return RESULT_NONE;
    QPainter& painter = *context->painter;
    const QColor black(Qt::black);
    drawExpander(painter, level(), expandStatus(), context->height, black);
    // The 12 pixels clear the arrow, whose corners end at 8, and its click zone, which ends at 10.
    int x = level() * kTreeIndent + 12;
    if (!image_.isNull()) {
        painter.drawImage(QRect(x, (context->height - kImageSize) / 2, kImageSize, kImageSize),
                          image_);
        x += kImageSize + 2;
    }
    IStyle* style = IStyle::cast(context->style);
    // The expander and image are already painted, so a missing style costs only the text and still
    // counts as success.
    if (style == nullptr) return RESULT_OK;
    int textWidth = 0;
    int textHeight = 0;
    style->textSize(text_, textWidth, textHeight);
    const unsigned int color = context->status == 2 ? kErrorTextColor : kTreeTextColor;
    style->drawTextAtInColor(&painter, x, (context->height + textHeight) / 2 - 3, text_, color);
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::setImageId(const std::string& id) {
    imageId_ = id;
    loadImage();
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::getImageId(std::string& id) {
    id = imageId_;
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::setText(const std::wstring& text) {
    text_ = text;
    return RESULT_OK;
}

RESULT TreeItemRenderImpl::getText(std::wstring& text) {
    text = text_;
    return RESULT_OK;
}

void TreeItemRenderImpl::loadImage() {
    // Needs the helper from beginRender. An image already held is kept, so within one cell the
    // first id that yields an image wins.
    if (helper_ == nullptr || !image_.isNull() || imageId_.empty()) return;
    image_ = resourceImage(helper_, imageId_);
}

}  // namespace kiv::grid
