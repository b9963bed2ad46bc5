#pragma once
// TreeItemRenderImpl ("kiv.grid.TreeItemRender"): a tree row's expander, an optional image of
// the view's resource and one text, indented by the row's depth. The image is kept as a value.

#include <QImage>
#include <string>

#include "kiv.grid/itreeitemrender.h"
#include "kiv.grid/render/expandablebase.h"

namespace kiv::grid {

class TreeItemRenderImpl : public ExpandableBase<ITreeItemRender> {
public:
    static constexpr int kImageSize = 16;
    static constexpr int kRowHeight = 20;

    RESULT renderType(int& type) override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int width, int height, ComponentData* data) override;
    RESULT createRenderData(int width, int height, ComponentData*& data) override;
    RESULT beginRender(IComponent* helper, RowHandle row, const std::string& field,
                       IComponent* style, IComponent* view) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool& align) override;
    RESULT mouseReleaseEvent(const MouseInfo* mouse) override;
    RESULT mouseDoubleClickEvent(const MouseInfo* mouse) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setImageId(const std::string& id) override;
    RESULT getImageId(std::string& id) override;
    RESULT setText(const std::wstring& text) override;
    RESULT getText(std::wstring& text) override;
    // The image size and text colour stay 16 by 16 and black.
    RESULT setImageSize(int, int) override { return RESULT_OK; }
    RESULT getImageSize(int&, int&) override { return RESULT_OK; }
    RESULT setTextColor(unsigned int) override { return RESULT_OK; }
    RESULT getTextColor(unsigned int&) override { return RESULT_OK; }
    RESULT reservedTreeItemOperation(data::Record&, data::Record&, int, int) override {
        return RESULT_OK;
    }

private:
    void loadImage();

    IComponent* helper_ = nullptr;
    RowHandle row_ = 0;
    std::wstring text_;
    std::string imageId_;
    QImage image_;
};

}  // namespace kiv::grid
