#pragma once
// The renders of values that are not plain text: a check box for a true/false text
// (GCheckBoxRender, "checkbox"), colour, font, pen and brush swatches with their texts
// (GColorRender, GFontRender, GPenRender, GBrushRender), an image named by the value (GImage)
// and one image of the part's list chosen by the value (GImageGroup, one per part).

#include <string>
#include <vector>

#include "kiv.grid3/cells/irender.h"

class QRectF;

class GCheckBoxRender : public G3::IRender {
public:
    GCheckBoxRender() : G3::IRender(Shared) {}
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size, GCellStyle* style,
              const std::wstring& text) override;
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;
    // The check box of a checkable header bind.
    static void drawCheck(G3::IController* controller, QPainter* painter, const QSizeF& size,
                          GCellStyle* style, bool checked);

private:
    // The text the box shows for the field; false for the invalid state.
    static bool stateText(kiv::BField& field, std::wstring& text);
    static void paintState(G3::IController* controller, QPainter* painter, const QRectF& box,
                           const std::wstring* text);
};

class GColorRender : public G3::IRender {
public:
    GColorRender() : G3::IRender(Shared | ClickEditOnly) {}
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void draw(G3::IController*, QPainter*, const QSizeF&, GCellStyle*,
              const std::wstring&) override {}
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;
};

class GFontRender : public GColorRender {
public:
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void tooltip(G3::IController*, kiv::BField&, QList<QVariant>&) override {}
};

class GPenRender : public GFontRender {
public:
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
};

// A brush text fills the swatch with the brush; any other text draws nothing (false).
class GBrushRender : public GFontRender {
public:
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
};

class GImage : public G3::IRender {
public:
    GImage() : G3::IRender(Shared | ClickEditOnly) {}
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    // The placeholder image of the bundle's resources.
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size, GCellStyle* style,
              const std::wstring& text) override;
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;

protected:
    explicit GImage(int renderFlags) : G3::IRender(renderFlags) {}
    // The image of the name through the controller's cache into (0.2, 0.2, size less 0.4).
    static bool drawNamed(G3::IController* controller, QPainter* painter, const QSizeF& size,
                          GCellStyle* style, const std::wstring& name);
};

// Its image list comes from the part's parameters, so each part has its own.
class GImageGroup : public GImage {
public:
    explicit GImageGroup(const kiv::data::Record& params);
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;

    const std::vector<std::wstring>& imageNames() const { return images_; }

private:
    const std::wstring* nameFor(kiv::BField& field) const;

    std::vector<std::wstring> images_;
};
