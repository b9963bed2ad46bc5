#pragma once
// The view of a model: the members that the object model, the model and the undo history use.
// The viewport, input routing and painting of views grow here.

#include <QColor>
#include <QPointF>
#include <QSize>

class QPainter;

namespace kx {

class Data;
class DbEntity;
class IEditor;
class Model;

// Receives the view's requests to its host widget.
class IViewHandler {
public:
    virtual ~IViewHandler() = default;
    // The view must be repainted.
    virtual void onRedraw() = 0;
};

// A view of a model: it attaches itself to the model while it lives, keeps the picked entity,
// the mouse grab and the active editor, and hears of loads, undo and moves of the drawing.
class View {
public:
    explicit View(Model& model);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Model& model() const { return *model_; }
    IViewHandler* handler() const { return handler_; }
    void setHandler(IViewHandler* handler) { handler_ = handler; }

    // The entity last recorded by a hit test or selection.
    void select(DbEntity* entity) { selected_ = entity; }
    DbEntity* selectedEntity() const { return selected_; }
    // Whether a click picks the entities inside an insert rather than the insert.
    virtual bool selectSubEntity() const { return false; }

    IEditor* editor() const { return editor_; }
    void setEditor(IEditor* editor) { editor_ = editor; }
    // The active editor's feature bits; 0 without editor.
    unsigned editorFeatures() const;
    DbEntity* entityUnderGrip() const { return entityUnderGrip_; }
    void setEntityUnderGrip(DbEntity* entity) { entityUnderGrip_ = entity; }

    // A size in screen pixels as a world length.
    double sizeOnScreen(double pixels) const { return pixels / scale_; }
    double scale() const { return scale_; }
    DbEntity* grabMouseEntity() const { return grabbed_; }

    // Display settings that a thumbnail view takes over.
    const QSize& size() const { return size_; }
    void resize(const QSize& size) { size_ = size; }
    const QColor& background() const { return background_; }
    void setBackground(const QColor& colour) { background_ = colour; }
    void copyDisplaySettings(const View& other);

    // Fits the whole drawing of the model into the view, with the given margin factor.
    void zoomExtend(bool whole, double factor);
    // Paints the model's drawing as at run time into the painter, fitted as by zoomExtend.
    void drawThumbnail(QPainter& painter);

    // Notices from the model.
    virtual void onGrabMouse(DbEntity* entity);
    virtual void reset();
    virtual void onLoaded(bool ok);
    virtual void onOffset(const QPointF& offset);
    virtual void onUndo();
    virtual void onRedo();
    // Adds the view's design section to a drawing tree being saved.
    virtual void getDesignData(Data& tree);

private:
    Model* model_;
    IViewHandler* handler_ = nullptr;
    IEditor* editor_ = nullptr;
    DbEntity* selected_ = nullptr;
    DbEntity* entityUnderGrip_ = nullptr;
    DbEntity* grabbed_ = nullptr;
    QSize size_{400, 300};
    QColor background_{Qt::white};
    double scale_ = 1.0;
    QPointF origin_;
};

}  // namespace kx
