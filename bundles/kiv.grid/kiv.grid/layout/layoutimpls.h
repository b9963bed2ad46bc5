#pragma once
// The layouts: FixedLayoutImpl keeps every grid at its own position and size, VLayoutImpl
// stacks its grids and shares the spare height among the flexible ones, HLayoutImpl does
// nothing.

#include <map>
#include <vector>

#include "kiv.grid/layout/layoutcomponent.h"

namespace kiv::grid {

class FixedLayoutImpl : public LayoutComponent<IFixedLayout> {
public:
    RESULT minimumSize(int& width, int& height) override;
    RESULT setSizeHints(int width, int height, int minimumWidth, int minimumHeight,
                        int alignmentHint) override;
    RESULT paint(DrawContext& context) override;
    RESULT layout(int left, int top, int right, int bottom) override;
    RESULT createGrid(const std::string& id, IComponent*& grid) override;
    RESULT clear() override;
    RESULT hitTest(const GridQuery& query, IComponent*& grid) override;

private:
    std::map<std::string, std::unique_ptr<Grid>> grids_;
    int extentWidth_ = 0;
    int extentHeight_ = 0;
};

class VLayoutImpl : public LayoutComponent<IVLayout> {
public:
    RESULT minimumSize(int& width, int& height) override;
    RESULT setSizeHints(int, int, int, int, int) override { return RESULT_OK; }
    RESULT paint(DrawContext& context) override;
    RESULT layout(int left, int top, int right, int bottom) override;
    RESULT createGrid(const std::string& id, IComponent*& grid) override;
    RESULT clear() override;
    RESULT hitTest(const GridQuery& query, IComponent*& grid) override;

private:
    std::vector<LayoutItem*> items() const;

    std::vector<std::unique_ptr<Grid>> grids_;
};

class HLayoutImpl : public LayoutComponent<IHLayout> {
public:
    RESULT setSize(int, int) override { return RESULT_OK; }
    RESULT size(int&, int&) override { return RESULT_OK; }
    RESULT minimumSize(int&, int&) override { return RESULT_OK; }
    RESULT setPosition(int, int) override { return RESULT_OK; }
    RESULT position(int&, int&) override { return RESULT_OK; }
    RESULT setSizeHints(int, int, int, int, int) override { return RESULT_OK; }
    RESULT isFixedWidth() override { return RESULT_OK; }
    RESULT isFixedHeight() override { return RESULT_OK; }
    RESULT paint(DrawContext&) override { return RESULT_OK; }
    RESULT layout(int, int, int, int) override { return RESULT_OK; }
    IComponent* parent() override { return nullptr; }
    RESULT setViewModel(IComponent*, IComponent*) override { return RESULT_OK; }
    // Builds nothing.
    RESULT createGrid(const std::string&, IComponent*& grid) override;
    RESULT clear() override { return RESULT_OK; }
    RESULT hitTest(const GridQuery&, IComponent*&) override { return RESULT_OK; }
};

}  // namespace kiv::grid
