#pragma once
// UiKx::Part: an element of the small retained 2-D scene. A part has a transform (position,
// scale, rotation), flags and owned children painted in order; each kind adds its own fields,
// loads them from its record of a scene file and paints itself with the Qt painter.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace kiv::data {
class Record;
}

namespace kiv::gui::UiKx {

class Canvas;
class Scene;

// What painting and hit testing need of the widget: its size in scene units, and while
// painting the number of parts a frame may still paint (inserts of blocks full of inserts
// multiply at every level, so a small file could otherwise keep a frame busy for ever).
struct PaintContext {
    QSizeF sceneSize;
    std::size_t* partsLeft = nullptr;
};

class Part {
public:
    enum Flags { Visible = 1, Clip = 2, Named = 4, Highlighted = 8, Active = 16 };

    Part(Part* parent, const std::string& id);
    virtual ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    // First direct child whose id is the name, byte for byte.
    virtual Part* findChild(const std::string& name) const;
    virtual const char* kind() const { return "part"; }
    // Re-reads some of the kind's keys; false when the kind takes none.
    virtual bool update(const data::Record&) { return false; }
    // The deepest named part under the point (in the parent's coordinates), or null.
    virtual Part* hitTest(const PaintContext& context, const QPointF& point);
    virtual bool setValue(const std::string&, const data::Record&) { return false; }
    virtual bool value(const std::string&, data::Record&) const { return false; }
    virtual void clip(const PaintContext&, QPainter&) {}
    // Containers have a transform and children; pen, brush and font parts do not.
    virtual bool isContainer() const { return true; }
    // A part of the same kind, id and parent with the kind's fields copied.
    virtual Part* clone() const = 0;
    virtual void paintSelf(const PaintContext& context, QPainter& painter) = 0;
    virtual bool loadSelf(const data::Record& record, Scene& scene) = 0;
    virtual bool contains(const QPointF&) const { return false; }
    virtual bool boundingRect(const PaintContext&, QRectF&) { return false; }
    // One animation tick of the part alone; true when it changed.
    virtual bool step() { return false; }

    // Common keys, the kind's keys, then the child elements; false when the kind's loader fails.
    bool load(const data::Record& record, Scene& scene);
    void paint(const PaintContext& context, QPainter& painter);
    // One tick for the part and its visible descendants; true when any changed.
    bool animate();
    // Property access by name; the value travels under the empty key.
    bool property(const std::string& name, data::Record& out) const;
    bool setProperty(const std::string& name, const data::Record& in);
    // A copy with the transform, flags and children copied too; the caller owns it.
    Part* deepClone() const;
    // The canvas of the nearest scene among the ancestors, or null.
    Canvas* canvas() const;

    Part* parent() const { return parent_; }
    const std::string& id() const { return id_; }
    float rotate() const { return rotate_; }
    void setRotate(float degrees) { rotate_ = degrees; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float x, float y) {
        scaleX_ = x;
        scaleY_ = y;
    }
    const QPointF& position() const { return position_; }
    void setPosition(const QPointF& position) { position_ = position; }
    int flags() const { return flags_; }
    bool hasFlag(Flags flag) const { return (flags_ & flag) != 0; }
    void setFlag(Flags flag, bool on);
    const std::vector<std::unique_ptr<Part>>& children() const { return children_; }
    void appendChild(Part* child) { children_.emplace_back(child); }
    void clearChildren() { children_.clear(); }

protected:
    // Whether both scale factors let the part be painted and hit.
    bool scaled() const { return scaleX_ > 0 && scaleY_ > 0; }

private:
    void readCommonKeys(const data::Record& record);
    void loadChildren(const data::Record& record, Scene& scene);

    Part* parent_;
    std::string id_;
    float rotate_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    QPointF position_;
    int flags_;
    std::vector<std::unique_ptr<Part>> children_;
};

// Logs on the scene's channel that an element or block of the keyword failed to load.
void logLoadFailure(int line, const std::string& keyword);

}  // namespace kiv::gui::UiKx
