#pragma once
// The state parts: a pen, a brush or a font set on the painter for the parts painted after
// them within the enclosing container. They have no transform and no children.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <string>

#include "kiv.gui/display/uikx/part.h"

namespace kiv::gui::UiKx {

class Pen : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "pen"; }
    bool isContainer() const override { return false; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

    void setColorText(const std::string& color);
    std::string colorText() const;
    // A name or dash list; anything else gives a solid line.
    void setStyleName(const std::string& name);
    std::string styleName() const;
    QPen& pen() { return pen_; }

private:
    QPen pen_;
};

class Brush : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "brush"; }
    bool isContainer() const override { return false; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

    void setColorText(const std::string& color);
    std::string colorText() const;
    // An unknown name gives no brush.
    void setStyleName(const std::string& name);
    std::string styleName() const;
    const QBrush& brush() const { return brush_; }

private:
    QBrush brush_;
};

class Font : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "font"; }
    bool isContainer() const override { return false; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

private:
    QFont font_;
};

}  // namespace kiv::gui::UiKx
