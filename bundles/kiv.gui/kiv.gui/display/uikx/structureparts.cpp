/*
 * Resolves the block a record names and either shares it or duplicates it. An insert keeps a
 * pointer to the block, so painting and child lookup reach the block's own parts; a block copy
 * takes deep clones of its children. Loading fails for both when no block is found.
 */
#include "kiv.gui/display/uikx/structureparts.h"

#include "kiv.gui/display/uikx/scene.h"
#include "kiv/data/record.h"

namespace kiv::gui::UiKx {

namespace {

std::size_t countParts(const Part& part) {
    std::size_t count = 1;
    for (const auto& child : part.children()) count += countParts(*child);
    return count;
}

// The block the record's "block" text names, or null.
Part* namedBlock(const data::Record& record, const Scene& scene) {
    std::string name;
    if (!record.getValueByName("block", name)) return nullptr;
    return scene.findBlock(name);
}

}  // namespace

Part* Insert::findChild(const std::string& name) const {
    return block_ != nullptr ? block_->findChild(name) : nullptr;
}

Part* Insert::clone() const {
    auto* copy = new Insert(nullptr, id());
    copy->block_ = block_;
    return copy;
}

void Insert::paintSelf(const PaintContext& context, QPainter& painter) {
    if (block_ != nullptr) block_->paint(context, painter);
}

bool Insert::loadSelf(const data::Record& record, Scene& scene) {
    block_ = namedBlock(record, scene);
    return block_ != nullptr;
}

bool BlockCopy::loadSelf(const data::Record& record, Scene& scene) {
    const Part* block = namedBlock(record, scene);
    // Only the children are cloned, so a block with two childless children counts 3 and reserves
    // 2, before the first clone.
    if (block == nullptr || !scene.reserveCopies(countParts(*block) - 1)) return false;
    for (const auto& child : block->children()) appendChild(child->deepClone());
    return true;
}

}  // namespace kiv::gui::UiKx
