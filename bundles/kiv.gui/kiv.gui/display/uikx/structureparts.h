#pragma once
// The parts that only structure a scene: groups, block definitions, inserts that paint a
// block in place (sharing its parts) and block copies that hold their own copies of them.

#include "kiv.gui/display/uikx/part.h"

namespace kiv::gui::UiKx {

class Group : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "group"; }
    Part* clone() const override { return new Group(parent(), id()); }
    void paintSelf(const PaintContext&, QPainter&) override {}
    bool loadSelf(const data::Record&, Scene&) override { return true; }
};

// A named definition in the scene's block table.
class Block : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "block"; }
    Part* clone() const override { return new Block(parent(), id()); }
    void paintSelf(const PaintContext&, QPainter&) override {}
    bool loadSelf(const data::Record&, Scene&) override { return true; }
};

// Paints a block of the scene inside its own transform; a path through it reaches the block's
// parts. It has no parent.
class Insert : public Part {
public:
    Insert(Part*, const std::string& id) : Part(nullptr, id) {}
    const char* kind() const override { return "insert"; }
    Part* findChild(const std::string& name) const override;
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;
    Part* block() const { return block_; }

private:
    Part* block_ = nullptr;
};

// Holds deep copies of a block's children, made when it is loaded.
class BlockCopy : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "blockcopy"; }
    Part* clone() const override { return new BlockCopy(parent(), id()); }
    void paintSelf(const PaintContext&, QPainter&) override {}
    bool loadSelf(const data::Record& record, Scene& scene) override;
};

}  // namespace kiv::gui::UiKx
