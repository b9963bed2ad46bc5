#pragma once
// UiKx::Scene: the root part of a canvas. It owns the block table its inserts and block copies
// name; a block superseded by a later one of the same name stays alive until the table is
// cleared, as parts loaded in between may still refer to it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.gui/display/uikx/part.h"

namespace kiv::gui::UiKx {

class Scene : public Part {
public:
    explicit Scene(Canvas* canvas) : Part(nullptr, "scene"), canvas_(canvas) {}
    ~Scene() override;

    const char* kind() const override { return "scene"; }
    Part* clone() const override { return new Scene(canvas_); }
    void paintSelf(const PaintContext&, QPainter&) override {}
    // Reads the block section of the file root (the record's parent) into the table.
    bool loadSelf(const data::Record& record, Scene& scene) override;

    Part* findBlock(const std::string& name) const;
    Canvas* canvas() const { return canvas_; }
    // Counts parts about to be copied out of blocks; false, counting nothing, when the scene's
    // copies would pass kMaxCopiedParts (nested copies grow a small file exponentially).
    bool reserveCopies(std::size_t parts);

    static constexpr std::size_t kMaxCopiedParts = 100000;

private:
    void clearBlocks();

    Canvas* canvas_;
    std::map<std::string, std::unique_ptr<Part>> blocks_;
    std::vector<std::unique_ptr<Part>> supersededBlocks_;
    std::size_t copiedParts_ = 0;
};

}  // namespace kiv::gui::UiKx
