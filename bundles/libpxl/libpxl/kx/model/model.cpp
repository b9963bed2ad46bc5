/*
 * Runs the life of one open drawing: loading or attaching it, telling the views, recording undo
 * steps, filing layers and gathering redraw requests. Loads clear the old drawing, read the file
 * tree into a cache, open the block from it and end in finishLoad. A redraw request climbs from an
 * object through DbObject::requestModel to onObjectRequest, which notes its painted area and
 * queues one run-later; deliverRedraw then turns the notes into view repaints. Views are told
 * through a copy of views_ wherever a callback might attach or detach one.
 */
#include "kx/model/model.h"

#include <QImage>
#include <QString>

#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/drawingfilecache.h"
#include "kx/model/drawingimage.h"
#include "kx/model/drawingmember.h"
#include "kx/model/layer.h"
#include "kx/model/modelview.h"
#include "kx/model/repaintareas.h"
#include "kx/object/classdefine.h"

namespace kx {

namespace {

constexpr int kRedrawCode = 0;
constexpr int kSmallestImageSide = 6;

// A drawing shared by the library (a singleton or attached drawing of a ":" class) stays alive
// when its model lets go of it.
bool isSharedLibraryDrawing(const BlockRef& block, bool attached) {
    const ClassDefine* definition = block.classDefine();
    if (!definition || !definition->isValid()) return false;
    const bool shared = definition->isSingleton() || attached;
    // An attached drawing of a ":" class is kept, while one that load opened is the model's own
    // and is released unless its class is a singleton.
    return shared && !definition->name().empty() && definition->name()[0] == ':';
}

}  // namespace

Model::Model(Project* project) : project_(project), history_(*this) {}

Model::Model(NilTag) : history_(*this) {}

Model::~Model() {
    // A redraw still queued would call onRunlater on a destroyed model.
    removeRunlater(this);
    clear();
}

Model& Model::none() {
    static Model nil{NilTag{}};
    return nil;
}

// ---- the drawing

void Model::attach(BlockRef& block) {
    if (!isValid()) return;
    clear();
    if (!block.isValid()) return;
    block_ = &block;
    attached_ = true;
    block.setModel(this);
    // A singleton drawing refuses setModel; its redraw requests must still reach this model.
    block.model_ = this;
}

void Model::detach() {
    if (isValid()) clear();
}

// The history goes and the views reset while the block still exists, so neither has to outlive the
// objects it may refer to. block_ is nulled before the block is let go, so block() answers none to
// whatever the release calls back.
void Model::clear() {
    history_.clear();
    const std::vector<IModelView*> views = views_;
    for (IModelView* view : views) view->onModelReset();
    BlockRef* block = block_;
    block_ = nullptr;
    if (block) {
        block->setModel(nullptr);
        block->model_ = nullptr;
        // The model owns its drawing; the release deletes it.
        if (!isSharedLibraryDrawing(*block, attached_)) block->release();
    }
    // Reset last, because the shared-drawing test above still needs to know how the block was
    // taken.
    attached_ = false;
}

BlockRef& Model::block() const {
    return block_ ? *block_ : BlockRef::none();
}

// The views hear the result, good or bad, before the drawing is initialised and run, so they are
// ready for what init and run bring about.
bool Model::finishLoad(BlockRef* opened, Data& fileTree, Data& designData) {
    const bool ok = opened && opened->isValid();
    if (ok) {
        block_ = opened;
        attached_ = false;
        block_->model_ = this;
    }
    const std::vector<IModelView*> views = views_;
    for (IModelView* view : views) view->onModelLoaded(ok);
    // The swap must precede emptying the cache, since fileTree refers to a tree the cache holds.
    if (designData.isValid()) designData.swap(fileTree);
    clearDrawingFileCache();
    if (ok) {
        block_->init();
        block_->run();
    }
    return ok;
}

namespace {

// Empties the drawing-file cache and reads the drawing under its resolved path, the key the
// drawing's own load looks up; the none tree (and an empty cache) when that fails.
Data& readDrawingForLoad(const std::wstring& url, std::wstring& path) {
    // Emptied first so that a tree left from an earlier load cannot answer for this path.
    clearDrawingFileCache();
    if (!getResourceUrl(url, path)) return Data::none();
    Data& tree = cachedDrawingFile(path);
    if (!tree.isValid()) clearDrawingFileCache();
    return tree;
}

}  // namespace

bool Model::load(const std::wstring& url, Data& designData, View* view) {
    if (!isValid()) return false;
    clear();
    std::wstring path;
    Data& tree = readDrawingForLoad(url, path);
    // The old drawing is already gone here, so a failed read leaves the model empty. The views
    // have had onModelReset but get no onModelLoaded.
    if (!tree.isValid()) return false;
    BlockRef* opened = openBlock(toString(url), nullptr, view);
    return finishLoad(opened, tree, designData);
}

bool Model::loadForEdit(const std::wstring& url, Data& designData, View* view) {
    if (!isValid()) return false;
    clear();
    std::wstring path;
    Data& tree = readDrawingForLoad(url, path);
    if (!tree.isValid()) return false;
    // Editing opens the block from the tree itself under the resolved path, whereas load passes
    // the URL and relies on the cached tree.
    BlockRef* opened = openBlockForEdit(toString(path), tree, view);
    return finishLoad(opened, tree, designData);
}

bool Model::save(const std::wstring& path, IModelView* view) {
    if (!isValid() || !block_) return false;
    Data tree;
    // The whole tree is built in memory before the file is written, so a drawing that saves
    // nothing leaves the file at path alone.
    if (block_->save(*this, tree, true) == 0) return false;
    if (view) view->writeDesignData(tree);
    return writeDrawingTree(path, tree, 1);
}

bool Model::saveToImage(const std::wstring& path, int width, int height, int) {
    if (!isValid() || !block_) return false;
    // Refused only when both sides are below 6: 5 by 5 fails, while 5 by 200 goes on.
    if (width < kSmallestImageSide && height < kSmallestImageSide) return false;
    QImage image(width, height, QImage::Format_RGB888);
    const bool designShown = showDesignEntity_;
    // Design-time entities are hidden for the render alone and shown again even when it fails; if
    // they were hidden already, nothing is switched.
    if (designShown) setShowDesignEntity(false);
    const bool rendered = renderDrawingImage(*this, image, DrawingImageStyle::Snapshot);
    if (designShown) setShowDesignEntity(true);
    return rendered && image.save(QString::fromStdWString(path));
}

// ---- undo

Action& Model::beginAction(const std::string& name) {
    return history_.beginAction(name);
}

void Model::cancelAction() {
    history_.cancelAction();
}

bool Model::endAction(bool keep) {
    if (!keep) {
        history_.cancelAction();
        return false;
    }
    if (!history_.endAction()) return false;
    const std::vector<IModelView*> views = views_;
    for (IModelView* view : views) view->onModelUndo();
    return true;
}

bool Model::undo() {
    // The change in the count, not the answer of undo, decides whether the views are told, so they
    // also hear of a step that reports failure but left the stack.
    const int before = history_.undoCount();
    const bool ok = history_.undo();
    if (history_.undoCount() != before) {
        const std::vector<IModelView*> views = views_;
        for (IModelView* view : views) view->onModelUndo();
    }
    return ok;
}

bool Model::redo() {
    const int before = history_.redoCount();
    const bool ok = history_.redo();
    if (history_.redoCount() != before) {
        const std::vector<IModelView*> views = views_;
        for (IModelView* view : views) view->onModelRedo();
    }
    return ok;
}

bool Model::gotoAction(int n) {
    const int before = history_.undoCount();
    const bool ok = history_.gotoAction(n);
    if (history_.undoCount() != before) {
        const std::vector<IModelView*> views = views_;
        for (IModelView* view : views) {
            // However many steps were taken, each view gets one notice, and the sign of n picks
            // its kind: 3 sends one redo, -2 one undo.
            if (n > 0) {
                view->onModelRedo();
            } else {
                view->onModelUndo();
            }
        }
    }
    return ok;
}

bool Model::appendCreateObjectAction(DbObject* object) {
    return history_.currentAction().appendCreateObject(object);
}

bool Model::appendDeleteObjectAction(DbObject* object) {
    return history_.currentAction().appendDeleteObject(object);
}

bool Model::appendModifyObjectAction(DbObject* object) {
    return history_.currentAction().appendModifyObject(object);
}

bool Model::appendModifyObjectAction(DbObject* object, const std::string& names) {
    return history_.currentAction().appendModifyObject(object, names);
}

// ---- views

void Model::attachView(IModelView& view) {
    // A view listed twice would be told everything twice, and a count of two would make each
    // redraw a whole one.
    for (IModelView* known : views_)
        if (known == &view) return;
    views_.push_back(&view);
}

void Model::detachView(IModelView& view) {
    for (auto it = views_.begin(); it != views_.end(); ++it) {
        if (*it == &view) {
            views_.erase(it);
            return;
        }
    }
}

void IModelView::requestRedrawArea(const QRect&) {
    // Repainting everything covers the area too, so a view may leave this method alone.
    requestRedraw();
}

bool Model::updateView() {
    if (!isValid()) return false;
    const std::vector<IModelView*> views = views_;
    for (IModelView* view : views) view->requestRedraw();
    return true;
}

bool Model::grabMouse(DbEntity* entity) {
    if (!isValid()) return false;
    const std::vector<IModelView*> views = views_;
    for (IModelView* view : views) view->grabMouseFor(entity);
    return true;
}

bool Model::isGrabMouse(const DbEntity* entity) const {
    if (!isValid()) return false;
    for (const IModelView* view : views_)
        if (view->mouseGrabber() == entity) return true;
    return false;
}

bool Model::offset(const QPointF& offset) {
    if (!isValid() || !block_) return false;
    block_->setOffset(offset);
    const std::vector<IModelView*> views = views_;
    for (IModelView* view : views) view->onModelOffset(offset);
    return true;
}

void Model::setShowDesignEntity(bool show) {
    if (!block_ || show == showDesignEntity_) return;
    showDesignEntity_ = show;
    block_->setShowDesignEntity(show);
}

// ---- layers

Layer& Model::createLayer(const std::string& name) {
    if (!isValid() || name.empty()) return Layer::none();
    // An unknown name gets an empty slot, filled at once; a known name returns its layer with its
    // states untouched.
    std::unique_ptr<Layer>& layer = layers_[name];
    if (!layer) layer.reset(new Layer(name, this));
    return *layer;
}

Layer& Model::getLayer(const std::string& name) {
    auto found = layers_.find(name);
    return found == layers_.end() ? Layer::none() : *found->second;
}

bool Model::removeLayer(const std::string& name) {
    auto found = layers_.find(name);
    if (found == layers_.end()) return false;
    // Without a model, a later rename changes just the layer's own name and cannot disturb the
    // map, where a new layer may have taken the old name.
    found->second->model_ = nullptr;
    removedLayers_.push_back(std::move(found->second));
    layers_.erase(found);
    return true;
}

bool Model::refileLayer(Layer& layer, const std::string& name) {
    if (layers_.count(name) != 0) return false;
    // Moving the map node changes the key but not the Layer's address, so references to it hold.
    // The layer still has its old name here, as rename sets name_ only after this succeeds.
    auto node = layers_.extract(layer.name());
    if (node.empty() || node.mapped().get() != &layer) return false;
    node.key() = name;
    layers_.insert(std::move(node));
    return true;
}

// ---- deferred redraw

bool Model::onObjectRequest(DbObject* object, RequestModelAction action) {
    if (action != RMA_UPDATE) return false;
    noteRedraw(object);
    if (!redrawPending_) {
        redrawPending_ = true;
        appendRunlater(this, kRedrawCode);
    }
    return true;
}

void Model::onRunlater(const std::set<int>& codes) {
    if (codes.count(kRedrawCode) == 0) return;
    // Cleared before delivery, so that a request raised while delivering queues a new run-later
    // instead of being lost.
    redrawPending_ = false;
    deliverRedraw();
}

void Model::noteRedraw(DbObject* object) {
    if (redrawWhole_) return;
    const auto [at, added] = redrawIndex_.try_emplace(object, redrawMembers_.size());
    // Listed already, unless the listed one died and this one took its address.
    if (!added && redrawMembers_[at->second].reader.object() == object) return;
    const IDrawingMember* member = object ? object->toDrawingMember() : nullptr;
    QRect area;
    if (views_.size() != 1 || !member || !member->paintedArea(*views_.front(), area) ||
        area.isEmpty()) {
        // The index may now hold an entry with no listed member; redrawWhole_ stops later requests
        // from following it until deliverRedraw clears both.
        redrawWhole_ = true;
        return;
    }
    if (added) {
        redrawMembers_.push_back({DbObjectReader(object), area, member});
    } else {
        // The dead one's pixels still need clearing.
        RedrawMember& listed = redrawMembers_[at->second];
        listed = {DbObjectReader(object), listed.painted | area, member};
    }
}

void Model::deliverRedraw() {
    // Counted again, since a view may have come or gone after the requests were noted.
    const bool whole = redrawWhole_ || views_.size() != 1;
    std::vector<QRect> areas;
    if (!whole) {
        areas.reserve(redrawMembers_.size());
        for (const RedrawMember& listed : redrawMembers_) {
            QRect area = listed.painted;
            QRect now;
            // The member pointer is used only while the reader reaches its object; for a dead one
            // the old area alone is repainted.
            const IDrawingMember* member = listed.reader.object() ? listed.member : nullptr;
            // A member painted over columns 10 to 29 and now at 50 to 69 gives 10 to 69, which
            // clears the old place and paints the new.
            if (member && member->currentArea(*views_.front(), now)) area |= now;
            areas.push_back(area);
        }
    }
    // The notes are dropped before any view is asked, so requests made in answer start a fresh
    // list.
    redrawMembers_.clear();
    redrawIndex_.clear();
    redrawWhole_ = false;
    if (whole) {
        updateView();
    } else if (isValid()) {
        for (const QRect& pass : repaintPasses(std::move(areas)))
            views_.front()->requestRedrawArea(pass);
    }
}

// ---- DbObject's requests, kept with the model that answers them

bool DbObject::requestModel(RequestModelAction action) {
    // An object in a container asks that container's model. A block without one passes the request
    // to the insert that shows it, else to the model it is the drawing of. True means that someone
    // was asked, not that the action was accepted.
    Model* model = container_ ? container_->model() : nullptr;
    if (!model) {
        if (!isBlockRef()) return false;
        if (DbObject* insert = shownByInsert()) {
            insert->requestModel(action);
            return true;
        }
        model = blockModel();
        if (!model) return false;
    }
    model->onObjectRequest(this, action);
    return true;
}

}  // namespace kx
