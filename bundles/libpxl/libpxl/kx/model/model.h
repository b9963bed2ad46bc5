#pragma once
// The document of one open drawing: the drawing, its views, its undo history and its layers.

#include <QPointF>
#include <QRect>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "kivcommon/api.h"
#include "kx/model/actionhistory.h"
#include "kx/model/objecthandles.h"
#include "kx/object/dbobject.h"
#include "kx/source/runlater.h"
#include "kx/value/objectref.h"

namespace kx {

class BlockRef;
class Data;
class DbEntity;
class IDrawingMember;
class IModelView;
class Layer;
class Project;
class View;

// Holds one drawing (loaded or attached) for the views that show it, records its undoable
// actions and collects its objects' redraw requests into one deferred repaint of every view.
class KIV_API Model : public IRunlaterResponse {
public:
    explicit Model(Project* project = nullptr);
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    static Model& none();
    bool isValid() const { return this != &none(); }

    // Takes the drawing as attached, after clearing the previous one.
    void attach(BlockRef& block);
    void detach();
    // Forgets the undo history, resets the views and releases the drawing (unless it is a shared
    // library drawing).
    void clear();
    BlockRef& block() const;
    Project* project() const { return project_; }

    // Loads a drawing file for running; the caller's valid design tree receives the file tree.
    bool load(const std::wstring& url, Data& designData, View* view);
    // Loads a drawing file (an alias URL) for editing.
    bool loadForEdit(const std::wstring& url, Data& designData, View* view);
    // Writes the drawing and the view's design section as a text drawing file.
    bool save(const std::wstring& path, IModelView* view);
    // Renders the whole drawing into an image file (through the view layer's renderer); false for
    // sizes of 5 x 5 or smaller.
    bool saveToImage(const std::wstring& path, int width, int height, int unused = 0);

    // Undo.
    ActionHistory& actionHistory() { return history_; }
    // The numbers under which the drawing's objects leave it (never their addresses).
    ObjectHandles& objectHandles() { return objectHandles_; }
    Action& beginAction(const std::string& name);
    void cancelAction();
    // With keep false the open action is taken back and the answer is false.
    bool endAction(bool keep);
    bool undo();
    bool redo();
    bool gotoAction(int n);
    bool appendCreateObjectAction(DbObject* object);
    bool appendDeleteObjectAction(DbObject* object);
    bool appendModifyObjectAction(DbObject* object);
    bool appendModifyObjectAction(DbObject* object, const std::string& names);

    // Views.
    const std::vector<IModelView*>& views() const { return views_; }
    // Asks every view's handler to redraw; false on the none model.
    bool updateView();
    bool grabMouse(DbEntity* entity);
    bool isGrabMouse(const DbEntity* entity) const;
    // Moves the drawing and tells the views; false without a drawing.
    bool offset(const QPointF& offset);

    void setShowDesignEntity(bool show);
    bool showDesignEntity() const { return showDesignEntity_; }

    // Layers.
    Layer& createLayer(const std::string& name);
    Layer& getLayer(const std::string& name);
    // Takes the layer out of the model; false for an unknown name. The layer object itself stays
    // alive until the model goes, so references handed out earlier remain usable.
    bool removeLayer(const std::string& name);

    // RMA_UPDATE queues one redraw (run-later code 0) unless one is pending; false for other
    // actions. While the model has one view, the redraw covers only where the requesting
    // members were and are painted; a request the view cannot place (no member, not painted in
    // its latest paint) redraws it whole.
    virtual bool onObjectRequest(DbObject* object, RequestModelAction action);

protected:
    void onRunlater(const std::set<int>& codes) override;

private:
    friend class Layer;
    friend class View;
    struct NilTag {};
    explicit Model(NilTag);

    void attachView(IModelView& view);
    void detachView(IModelView& view);
    // Steps 4 to 7 of a load: takes the opened drawing, tells the views, hands the file tree
    // over and starts the drawing.
    bool finishLoad(BlockRef* opened, Data& fileTree, Data& designData);
    // Files the layer under a new name; false when another layer holds it.
    bool refileLayer(Layer& layer, const std::string& name);
    // Adds where the object was painted to the pending redraw, or makes it whole.
    void noteRedraw(DbObject* object);
    void deliverRedraw();

    bool attached_ = false;
    bool redrawPending_ = false;
    bool redrawWhole_ = false;
    // A requesting member, once however often it asks: where its latest paint put it, and a
    // reader to ask where it stands now (through `member` while the reader still reaches it).
    struct RedrawMember {
        DbObjectReader reader;
        QRect painted;
        const IDrawingMember* member;
    };
    std::vector<RedrawMember> redrawMembers_;
    std::unordered_map<const DbObject*, size_t> redrawIndex_;  // position in redrawMembers_
    BlockRef* block_ = nullptr;
    Project* project_ = nullptr;
    std::map<std::string, std::unique_ptr<Layer>> layers_;
    std::vector<std::unique_ptr<Layer>> removedLayers_;
    bool showDesignEntity_ = true;
    std::vector<IModelView*> views_;
    ActionHistory history_;
    ObjectHandles objectHandles_;
};

}  // namespace kx
