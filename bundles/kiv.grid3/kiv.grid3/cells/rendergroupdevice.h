#pragma once
// GRenderGroupDevice: a cell render that collects the items a render group hands it for one
// cell (texts, images and state texts, in the order they were added) and paints them side by
// side: each image and each state (as a check box) in a square as high as the cell, the texts
// sharing the width that is left. A paint uses the items up, so the next cell starts empty.

#include <string>
#include <vector>

#include "kiv.grid3/cells/textrenders.h"
#include "kiv.grid3/cells/valuerenders.h"

class GRenderGroupDevice : public G3::IRender {
public:
    struct Item {
        enum Kind { Text = 0, Image = 1 };
        int kind = Text;
        int value = 0;
        std::wstring text;  // the text, or the image's name
        float number = 0;
        bool state = false;  // a state text, painted as a check box
    };

    GRenderGroupDevice();

    void addItem(int kind, int value, const std::wstring& text);
    void addState(int state);
    // The text of a three-valued state: "1", "-1", "0", else empty.
    static std::wstring stateText(int state);
    const std::vector<Item>& items() const { return items_; }

    // The items, whatever the field; true.
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField&, G3::IRenderData*) override {
        paintItems(controller, painter, size, style);
        return true;
    }
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size, GCellStyle* style,
              const std::wstring&) override {
        paintItems(controller, painter, size, style);
    }
    void tooltip(G3::IController*, kiv::BField&, QList<QVariant>&) override {}

private:
    // Nothing without a controller, painter or style; the items stay for a later paint then.
    void paintItems(G3::IController* controller, QPainter* painter, const QSizeF& size,
                    GCellStyle* style);

    GTextRender textRender_;
    GImage imageRender_;
    GCheckBoxRender checkBoxRender_;
    std::vector<Item> items_;
};
