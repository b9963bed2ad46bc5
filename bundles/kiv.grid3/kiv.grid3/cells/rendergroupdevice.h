#pragma once
// GRenderGroupDevice: a cell render that collects the items of a render group instead of
// painting: texts, images and state texts, in the order they were added. Painting it draws
// nothing.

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
    };

    GRenderGroupDevice();

    void addItem(int kind, int value, const std::wstring& text);
    // The text of a three-valued state: "1", "-1", "0", else empty.
    static std::wstring stateText(int state);
    const std::vector<Item>& items() const { return items_; }

    bool drawField(G3::IController*, QPainter*, const QSizeF&, GCellStyle*, kiv::BField&,
                   G3::IRenderData*) override {
        return true;
    }
    void draw(G3::IController*, QPainter*, const QSizeF&, GCellStyle*,
              const std::wstring&) override {}
    void tooltip(G3::IController*, kiv::BField&, QList<QVariant>&) override {}

private:
    GTextRender textRender_;
    GImage imageRender_;
    GCheckBoxRender checkBoxRender_;
    std::vector<Item> items_;
};
