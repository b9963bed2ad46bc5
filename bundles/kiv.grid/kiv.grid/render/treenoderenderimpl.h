#pragma once
// TreeNodeRenderImpl ("kiv.grid.TreeNodeRender"): a tree row's expander and a row of parts the
// data model adds for each node; parts before a separator are laid out from the left, the
// ones after it from the right edge. The parts live until the next beginRender.

#include <memory>
#include <string>
#include <vector>

#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/render/expandablebase.h"
#include "kiv.grid/render/treenodeparts.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

class TreeNodeRenderImpl : public ExpandableBase<ITreeNodeRender> {
public:
    static constexpr int kImageSize = 16;

    RESULT renderType(int&) override { return RESULT_OK; }
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int, int, ComponentData*) override { return RESULT_NONE; }
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT beginRender(IComponent* helper, RowHandle row, const std::string& field,
                       IComponent* style, IComponent* view) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool& align) override;
    RESULT mouseReleaseEvent(const MouseInfo* mouse) override;
    RESULT mouseDoubleClickEvent(const MouseInfo* mouse) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setPartCount(int) override { return RESULT_OK; }
    RESULT getPartCount(int& count) override;
    RESULT setImageSize(int, int) override { return RESULT_OK; }
    RESULT getImageSize(int&, int&) override { return RESULT_OK; }
    RESULT setTextPart(const std::wstring& text, unsigned int color, int flag) override;
    RESULT addImagePart(const std::string& imageId, bool small) override;
    RESULT addIconPart(const std::string& iconId, bool small) override;
    RESULT addAnimationPart(const std::string& animation, bool small) override;
    RESULT addHintTextPart(const std::wstring& text, unsigned int textColor,
                           unsigned int background, int value, int style) override;
    RESULT reservedTreeNodeOperation(int, int, int, int, int) override { return RESULT_OK; }
    RESULT addSeparator() override;

private:
    // The entries in order; a null entry is a separator.
    using Parts = std::vector<std::shared_ptr<NodePart>>;

    Parts& parts();
    RESULT append(std::shared_ptr<NodePart> part);
    NodePartPaint paintAt(const DrawContext& context) const;

    std::unique_ptr<Parts> parts_;
    TextPart* textPart_ = nullptr;  // one of parts_
    IComponent* helper_ = nullptr;
    RowHandle row_ = 0;
    std::string field_;
    int cachedWidth_ = 0;
    int cachedHeight_ = 0;
    ComponentWeakHandle systemIcons_;
};

}  // namespace kiv::grid
