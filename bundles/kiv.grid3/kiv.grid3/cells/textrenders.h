#pragma once
// The text renders: a field's display text in the cell style (GTextRender, "text"), on a
// rounded badge (GHintTextRender, "hinttext"), without the missing-text mark
// (GDesignPartRender, "designpart"), a number with two decimals (GFloatText, "float"), and
// HTML wrapped in the cell or on one line (GRichTextRender, GRichTextLineRender).

#include <memory>

#include "kiv.grid3/cells/irender.h"

class QPen;
class QTextDocument;

namespace G3 {
// The dotted pen of a value for which no text could be made.
const QPen& missingTextPen();
}  // namespace G3

class GTextRender : public G3::IRender {
public:
    GTextRender() : G3::IRender(Shared | ClickEditOnly) {}
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size, GCellStyle* style,
              const std::wstring& text) override;
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;
};

class GHintTextRender : public GTextRender {
public:
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    double extraWidth(G3::IController* controller, GCellStyle* style, float width) override;
};

class GDesignPartRender : public GTextRender {
public:
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;
};

class GFloatText : public GDesignPartRender {
public:
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size, GCellStyle* style,
              const std::wstring& text) override;
};

// HTML of the display text; the document loads no external resource (images or style sheets
// named by the text stay empty).
class GRichTextRender : public G3::IRender {
public:
    GRichTextRender();
    ~GRichTextRender() override;
    bool measureWidth(G3::IController* controller, GCellStyle* style, kiv::BField& field,
                      float available, float& width) override;
    bool drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                   GCellStyle* style, kiv::BField& field, G3::IRenderData* part) override;
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size, GCellStyle* style,
              const std::wstring& text) override;
    void tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) override;

protected:
    std::unique_ptr<QTextDocument> document_;
};

class GRichTextLineRender : public GRichTextRender {
public:
    GRichTextLineRender();
};
