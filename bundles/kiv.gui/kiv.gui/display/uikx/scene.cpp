/*
 * Keeps the named blocks of a scene and a running count of parts copied from them. Loading
 * rebuilds the table from the canvas's file record before the scene's own children load.
 */
#include "kiv.gui/display/uikx/scene.h"

#include "kiv.gui/display/uikx/canvas.h"
#include "kiv.gui/display/uikx/structureparts.h"
#include "kiv/data/record.h"

namespace kiv::gui::UiKx {

namespace {

constexpr int kBlockLogLine = 1609;

}  // namespace

// Parts go before the blocks their inserts point into.
Scene::~Scene() {
    // children_ belongs to the base class and would otherwise be destroyed after blocks_.
    clearChildren();
}

bool Scene::loadSelf(const data::Record&, Scene&) {
    clearBlocks();
    if (canvas_ == nullptr) return true;
    const data::Record& section = canvas_->fileRecord().const_at("block");
    for (unsigned int i = 0; i < section.count(); ++i) {
        const data::Record& definition = section.const_at(i);
        // Entered only after loading, so a block finds only blocks defined earlier, including an
        // earlier one of its own name. A failed redefinition leaves that earlier one in force.
        auto block = std::make_unique<Block>(this, definition.keyword());
        if (!block->load(definition, *this)) {
            logLoadFailure(kBlockLogLine, definition.keyword());
            continue;
        }
        std::unique_ptr<Part>& entry = blocks_[definition.keyword()];
        if (entry) supersededBlocks_.push_back(std::move(entry));
        entry = std::move(block);
    }
    return true;
}

Part* Scene::findBlock(const std::string& name) const {
    const auto found = blocks_.find(name);
    return found != blocks_.end() ? found->second.get() : nullptr;
}

bool Scene::reserveCopies(std::size_t parts) {
    // Subtracting avoids overflow, as copiedParts_ never passes the limit: at 99990, 10 more fit
    // and 11 are refused.
    if (parts > kMaxCopiedParts - copiedParts_) return false;
    copiedParts_ += parts;
    return true;
}

void Scene::clearBlocks() {
    blocks_.clear();
    supersededBlocks_.clear();
    copiedParts_ = 0;
}

}  // namespace kiv::gui::UiKx
