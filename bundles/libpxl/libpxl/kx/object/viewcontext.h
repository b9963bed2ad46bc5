#pragma once
// What drawing objects ask of the view they are drawn, hit, selected or edited in. Objects and
// entities get a View& they only hand on; they read the view through this context, so they do
// not depend on the view's own header.

namespace kx {

class DbEntity;
class Model;
class Variable;
class View;
struct ViewPaint;

// Actions a tool bar drives through runAction and getActionStatus.
enum ViewActionType {
    VA_ANY = 0,
    VA_UNDO = 1,
    VA_REDO = 2,
    VA_DELETE = 3,
    VA_FULLSCREEN = 4,
    VA_ONE_TO_ONE = 5,
    VA_ZOOM_CONTENT = 6,
    VA_ZOOM_PAGE = 7,
    VA_ZOOM_WINDOW = 8,
    VA_OPTIONS = 9,
    VA_EDITOR = 10,
    VA_COPY = 11,
    VA_PASTE = 12,
    VA_VISIBLE = 13,
};

// A narrow window on one view; cheap to make where it is needed.
class ViewContext {
public:
    explicit ViewContext(View& view) : view_(view) {}
    // A context that only reads the view.
    static const ViewContext read(const View& view) { return ViewContext(const_cast<View&>(view)); }

    Model& model() const;
    // Whether the active editor drags grips, and whether it is the fill editor.
    bool editorShowsGrips() const;
    bool editorFills() const;
    // The entity whose grip the pointer is over, or null.
    DbEntity* entityUnderGrip() const;
    // A length of so many screen pixels in model units.
    double sizeOnScreen(double pixels) const;
    // Whether picking goes down to the members of sets and inserts.
    bool selectSubEntity() const;
    // Records a picked entity as the view's selected entity.
    void select(DbEntity* entity);
    bool getActionStatus(ViewActionType type, Variable& status) const;
    // The view's paint on its widget running now, or null.
    const ViewPaint* widgetPaint() const;

private:
    View& view_;
};

}  // namespace kx
