/*
 * Builds one tree cell from separately added parts and then measures, paints and handles the mouse
 * for it. beginRender drops the parts of the previous node, so setValue and the add methods must
 * follow it, and sizeHint and draw must come after those. Each added part or changed text clears
 * the cached width, which makes the next sizeHint measure again. Painting, measuring and the mouse
 * handlers all take the node's depth from level(), so a change to the indent has to reach all of
 * them.
 */
#include "kiv.grid/render/treenoderenderimpl.h"

#include <QColor>
#include <QPainter>

#include "kiv.grid/qtobjects.h"
#include "kiv.grid/render/resourceimage.h"
#include "kiv.grid/render/treeexpander.h"
#include "kiv.gui/graphic/isystemicon.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

RESULT TreeNodeRenderImpl::setValue(const std::string& name, const data::Variant& value) {
    // The type is tested with the name: a narrow string for "text" or a wide one for "iconId"
    // falls through to RESULT_NONE. Setting "iconId" twice appends two images, while a second
    // "text" replaces the first.
    if (name == "iconId" && value.type() == type::TYPE_STR) {
        std::string id;
        return value.get(id) ? addImagePart(id, false) : RESULT_NONE;
    }
    if (name == "text" && value.type() == type::TYPE_WSTR) {
        std::wstring text;
        return value.get(text) ? setTextPart(text, 0, 0) : RESULT_NONE;
    }
    return RESULT_NONE;
}

RESULT TreeNodeRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = nullptr;
    return RESULT_NONE;
}

RESULT TreeNodeRenderImpl::beginRender(IComponent* helper, RowHandle row, const std::string& field,
                                       IComponent*, IComponent*) {
    // parts_ owns the object textPart_ points to, so both are cleared together; a leftover pointer
    // would let setTextPart write into a part that is gone. systemIcons_ is kept from node to
    // node.
    parts_.reset();
    textPart_ = nullptr;
    helper_ = helper;
    row_ = row;
    field_ = field;
    cachedWidth_ = 0;
    cachedHeight_ = 0;
    return RESULT_OK;
}

// Every part counts, the one before a separator too: drawing places them all.
RESULT TreeNodeRenderImpl::sizeHint(IComponent* style, int& width, int& height, bool& align) {
    // Zero stands for "not measured yet". Later calls return the stored size without looking at
    // the style again, until append, setTextPart or beginRender resets the width.
    if (cachedWidth_ == 0) {
        int sum = 0;
        if (parts_ != nullptr) {
            const QSize imageSize(kImageSize, kImageSize);
            for (const auto& part : *parts_) {
                if (part == nullptr) continue;
                const QSize size = part->measure(style, imageSize);
                sum += size.width() + 2;
                cachedHeight_ = size.height();
            }
            sum += 2;
        }
        // At level 0, parts 16 and 40 wide give 18 + 42 + 2 = 62, plus 12 for the expander: 74.
        // Separators add nothing.
        cachedWidth_ = sum + level() * kTreeIndent + 12;
    }
    width = cachedWidth_;
    height = cachedHeight_;
    align = false;
    return RESULT_OK;
}

RESULT TreeNodeRenderImpl::mouseReleaseEvent(const MouseInfo* mouse) {
    return toggleOnArrowRelease(mouse, level(), helper_, row_);
}

RESULT TreeNodeRenderImpl::mouseDoubleClickEvent(const MouseInfo* mouse) {
    return toggleOnDoubleClick(mouse, level(), helper_, row_);
}

// Fills in what is the same for each part; draw sets size and origin before every paint. The
// result points to the caller's context and must not outlive it.
NodePartPaint TreeNodeRenderImpl::paintAt(const DrawContext& context) const {
    NodePartPaint at;
    at.helper = helper_;
    at.painter = context.painter;
    at.context = &context;
    at.imageSize = QSize(kImageSize, kImageSize);
    at.row = row_;
    at.field = field_;
    return at;
}

RESULT TreeNodeRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr || context->painter == nullptr) return RESULT_NONE;
    // Comes before the test for parts, so the expander of a node without parts is handled as well,
    // although the result is then RESULT_NONE.
    drawExpander(*context->painter, level(), expandStatus(), context->height, QColor(Qt::black));
    if (parts_ == nullptr) return RESULT_NONE;
    NodePartPaint at = paintAt(*context);
    const Parts& parts = *parts_;
    int x = level() * kTreeIndent + 12;
    int previous = 0;
    // The size of the list means that no separator was found, which skips the second pass.
    std::size_t separator = parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == nullptr) {
            separator = i;
            break;
        }
        at.size = parts[i]->measure(context->style, at.imageSize);
        // Each part starts 2 pixels after the end of the one before. At level 0, widths 16 and 40
        // start at 14 and 32.
        x += previous + 2;
        at.origin = QPoint(x, 0);
        parts[i]->paint(at);
        previous = at.size.width();
    }
    if (separator < parts.size()) {
        x = context->cellRight - context->cellLeft + 1;
        // Runs from the last entry back to the one after the separator, so the part added last
        // stands rightmost. In a cell from 100 to 299, x starts at 200; a last part 16 wide goes
        // to 182 and a 40 wide one before it to 140.
        for (std::size_t i = parts.size(); i-- > separator + 1;) {
            if (parts[i] == nullptr) break;
            at.size = parts[i]->measure(context->style, at.imageSize);
            x -= at.size.width() + 2;
            at.origin = QPoint(x, 0);
            parts[i]->paint(at);
        }
    }
    return RESULT_OK;
}

RESULT TreeNodeRenderImpl::getPartCount(int& count) {
    // Separators are entries too and are counted.
    count = parts_ != nullptr ? static_cast<int>(parts_->size()) : 0;
    return RESULT_OK;
}

TreeNodeRenderImpl::Parts& TreeNodeRenderImpl::parts() {
    if (parts_ == nullptr) parts_ = std::make_unique<Parts>();
    return *parts_;
}

RESULT TreeNodeRenderImpl::append(std::shared_ptr<NodePart> part) {
    parts().push_back(std::move(part));
    cachedWidth_ = 0;
    return RESULT_OK;
}

RESULT TreeNodeRenderImpl::setTextPart(const std::wstring& text, unsigned int color, int flag) {
    // An empty text never clears an earlier one: the old text stays and the call reports success.
    if (text.empty()) return textPart_ != nullptr ? RESULT_OK : RESULT_NONE;
    if (textPart_ != nullptr) {
        textPart_->assign(text, color, flag);
        cachedWidth_ = 0;
        return RESULT_OK;
    }
    auto part = std::make_shared<TextPart>(text, color, flag);
    // Taken before the move, which leaves part null. The object stays where it is when the vector
    // grows, so the pointer holds until beginRender.
    textPart_ = part.get();
    return append(std::move(part));
}

RESULT TreeNodeRenderImpl::addImagePart(const std::string& imageId, bool small) {
    QImage image = resourceImage(helper_, imageId);
    // The image is looked up now, not at drawing, so an unknown id adds no part.
    if (image.isNull()) return RESULT_NONE;
    return append(std::make_shared<ImagePart>(std::move(image), small));
}

RESULT TreeNodeRenderImpl::addIconPart(const std::string& iconId, bool small) {
    if (helper_ == nullptr || iconId.empty()) return RESULT_NONE;
    // Created on first use; if that fails the handle stays empty and the next call tries again.
    if (systemIcons_.get() == nullptr) {
        systemIcons_.assign(createComponent(std::string("kiv.gui.SystemIcon"), nullptr));
    }
    auto* icons = gui::ISystemIcon::cast(systemIcons_.get());
    std::wstring name;
    IComponent* found = nullptr;
    if (icons == nullptr || !ansiToUnicode(iconId, name) || icons->icon(name, found) != RESULT_OK) {
        return RESULT_NONE;
    }
    const QIcon* icon = ownedQtObject<const QIcon>(found, "kiv.gui.IIcon");
    if (icon == nullptr || icon->isNull()) return RESULT_NONE;
    return append(std::make_shared<IconPart>(*icon, small));
}

RESULT TreeNodeRenderImpl::addAnimationPart(const std::string& animation, bool small) {
    if (helper_ == nullptr || animation.empty()) return RESULT_NONE;
    // The name is not looked up by this method, so success does not mean that the animation
    // exists.
    return append(std::make_shared<AnimationPart>(animation, small));
}

RESULT TreeNodeRenderImpl::addHintTextPart(const std::wstring& text, unsigned int textColor,
                                           unsigned int background, int value, int style) {
    if (text.empty()) return RESULT_NONE;
    // Not remembered in textPart_, so repeated calls add further hints instead of replacing one.
    return append(std::make_shared<HintTextPart>(text, textColor, background, value, style));
}

RESULT TreeNodeRenderImpl::addSeparator() {
    return append(nullptr);
}

}  // namespace kiv::grid
