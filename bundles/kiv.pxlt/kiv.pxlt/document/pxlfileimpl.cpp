/*
 * Implements the core of the component document: its construction and teardown, property access,
 * saving, history moves, the link to the owning editor and the completion requests of the script
 * editor. Definition values pass through scriptDefine_, while drawing operations look the model up
 * from view_, which setOwner fills and leaveView clears. An edit sets changed_ and tells the
 * owner; a successful save or saveAs clears it. Completion copies its input into a snapshot on the
 * calling thread, computes on a worker and comes back through onRunLater. That worker refers to
 * this document, so teardown waits for it before anything else goes.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/document/pxlfileimpl.h"

#include <algorithm>
#include <cstdio>

#include "kiv.pxlt/document/autocompletethread.h"
#include "kiv.pxlt/document/pxlfileadapter.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/iscripteditor.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/file/pxlfile.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

namespace {

// One completion entry: the name, "?" and the image number.
void appendWord(std::string& list, const std::string& name, long long image) {
    // The longest 64-bit value takes 19 digits, a sign and the closing null, 21 characters, so 24
    // are enough.
    char number[24];
    std::snprintf(number, sizeof number, "%lld", image);
    // The blank goes in front of every entry but the first, so the list neither starts nor ends
    // with one: "id" with 2 and then "name" with 3 give "id?2 name?3".
    if (!list.empty()) list += ' ';
    list += name + "?" + number;
}

}  // namespace

PXLFileImpl::PXLFileImpl(MetaObject* meta, IComponent* parent)
    : adapter_(std::make_unique<PXLFileAdapter>(*this)) {
    // Paired with the runtimeData().release() that ends the destructor.
    runtimeData().create(meta, this, parent, true);
    kx::getAllEventTypeOfBuildInObject(builtinEvents_);
    readScriptConfiguration();
}

void PXLFileImpl::release() {
    waitForCompletion();
    IComponent::release();
}

PXLFileImpl::~PXLFileImpl() {
    // A running request ends first; answers still queued for a going document show nothing.
    waitForCompletion();
    // onRunLater drops its items while this is null, which is what silences late answers.
    scriptEditor_ = nullptr;
    leaveView();
    // A view still observing hears that the drawing is gone and is forgotten.
    const auto observers = observers_;
    // Cleared before the calls, with the loop running over the copy: an observer that removes
    // itself in onLoadedChanged then finds nothing to erase and cannot disturb the iteration.
    observers_.clear();
    for (const auto& entry : observers) entry.second->onLoadedChanged(false);
    runtimeData().release();
}

kx::Model* PXLFileImpl::drawing() const {
    // Looked up anew on each call from the view's number, so no model pointer is kept that could
    // outlive its view. Callers have to handle null, which is also the answer without a view.
    return kx::findViewModel(view_);
}

void PXLFileImpl::readScriptConfiguration() {
    IComponent* util = createComponent(std::string(kPxlUtilClass), nullptr);
    IPxlUtil* pxlUtil = IPxlUtil::cast(util);
    // Without the utility component the word lists and the API classes stay empty, and
    // construction goes on.
    if (pxlUtil == nullptr) return;
    pxlUtil->scriptConfig(scriptConfig_);
    const data::Record& config = scriptConfig_.record();
    apiClasses_ = readScriptApiClasses(config);
    const data::Record& thisSection = config.const_at("this");
    for (unsigned int i = 0; i < thisSection.count(); ++i) {
        const data::Record& child = thisSection.const_at(i);
        long long type = 0;
        // Entries of "this" bring their own image number in "type", and one without a readable
        // number is left out. The "Object" and "member" entries below share a fixed image per
        // list.
        if (child.getValueByName("type", type)) appendWord(words_.thisWords, child.keyword(), type);
    }
    const data::Record& objects = config.const_at("Object");
    for (unsigned int i = 0; i < objects.count(); ++i) {
        appendWord(words_.objectWords, objects.const_at(i).keyword(), kObjectWordImage);
    }
    const data::Record& inserts = config.const_at("insert");
    for (unsigned int i = 0; i < inserts.count(); ++i) {
        words_.insertNames.push_back(inserts.const_at(i).keyword());
    }
    const data::Record& members = config.const_at("member");
    for (unsigned int i = 0; i < members.count(); ++i) {
        appendWord(words_.memberWords, members.const_at(i).keyword(), kMemberWordImage);
    }
}

RESULT PXLFileImpl::fileUrl(std::wstring& out) {
    out = url_;
    return RESULT_OK;
}

RESULT PXLFileImpl::setFileUrl(const std::wstring& path) {
    // Only remembers the path; nothing is read or written here. Both save and saveAs write to it,
    // so a new target has to be set before saveAs is called.
    url_ = path;
    return RESULT_OK;
}

RESULT PXLFileImpl::isChanged(bool& out) {
    out = changed_;
    return RESULT_OK;
}

RESULT PXLFileImpl::setProjectPath(const std::wstring& path) {
    projectPath_ = path;
    return RESULT_OK;
}

RESULT PXLFileImpl::isDefineLoaded(bool& out) {
    out = scriptDefine_.isLoaded();
    return RESULT_OK;
}

RESULT PXLFileImpl::resourceUrl(const std::wstring& url, std::wstring& path) {
    // The lookup's own result is not passed on, so RESULT_OK does not tell whether the url was
    // resolved.
    kx::getResourceUrl(url, path);
    return RESULT_OK;
}

RESULT PXLFileImpl::libRootPath(std::wstring& out) {
    kx::getResourceUrl(L":lib", out);
    return RESULT_OK;
}

RESULT PXLFileImpl::sysRootPath(std::wstring& out) {
    kx::getResourceUrl(L":sys", out);
    return RESULT_OK;
}

// The block writes itself into the definition tree, which is written whole (the writer
// replaces the file atomically); a failure leaves the file and the changed flag as they were.
RESULT PXLFileImpl::save() {
    kx::Model* model = drawing();
    if (model == nullptr) return RESULT_NONE;
    kx::Data& tree = scriptDefine_.classDefine();
    kx::Data& bind = tree.at("bind");
    // Taken out before the block writes itself, so a "bind" in the saved file comes from the steps
    // below and is not left over from an earlier state of the tree.
    if (bind.isValid()) bind.removeFromParent();
    kx::BlockRef& block = model->block();
    block.updateDefine(tree);
    if (block.save(*model, tree, false) != kx::SaveDone) return RESULT_NONE;
    // The design data of the view has to be in the tree before the write, since the file is made
    // from the tree alone.
    kx::getViewDesignData(view_, tree);
    if (!kx::writePxlFile(url_, tree, kx::PXL_TEXT)) return RESULT_NONE;
    if (kx::ClassDefine* classDefine = block.classDefine()) classDefine->reloadPxl();
    changed_ = false;
    return RESULT_OK;
}

// Follows the steps of save with url_ as the new target, but keeps the tree's "bind" node and does
// not reload the class definition. The changed flag is cleared only once the file is written.
RESULT PXLFileImpl::saveAs() {
    kx::Model* model = drawing();
    if (model == nullptr) return RESULT_NONE;
    kx::Data& tree = scriptDefine_.classDefine();
    kx::BlockRef& block = model->block();
    block.updateDefine(tree);
    if (block.saveAs(*model, kx::toString(url_), tree, false) != kx::SaveDone) {
        return RESULT_NONE;
    }
    kx::getViewDesignData(view_, tree);
    if (!kx::writePxlFile(url_, tree, kx::PXL_TEXT)) return RESULT_NONE;
    changed_ = false;
    return RESULT_OK;
}

RESULT PXLFileImpl::isSingleton(bool& out) {
    out = scriptDefine_.isSingleton();
    return RESULT_OK;
}

RESULT PXLFileImpl::setSingleton(int singleton) {
    // Any value other than 0 counts as true.
    scriptDefine_.setSingleton(singleton != 0);
    return RESULT_OK;
}

RESULT PXLFileImpl::isAutoName(bool& out) {
    out = scriptDefine_.isAutoName();
    return RESULT_OK;
}

// The open drawing names the objects drawn from now on as the flag says.
RESULT PXLFileImpl::setAutoName(bool autoName) {
    scriptDefine_.setAutoName(autoName);
    // Without an open drawing only the definition model takes the flag, and the call still
    // succeeds.
    if (kx::Model* model = drawing()) {
        kx::ClassDefine* classDefine = model->block().classDefine();
        if (classDefine != nullptr && classDefine->isValid()) classDefine->setAutoName(autoName);
    }
    return RESULT_OK;
}

RESULT PXLFileImpl::prefix(std::wstring& out) {
    out = scriptDefine_.prefix();
    return RESULT_OK;
}

RESULT PXLFileImpl::setPrefix(const std::wstring& prefix) {
    scriptDefine_.setPrefix(prefix);
    return RESULT_OK;
}

RESULT PXLFileImpl::label(std::wstring& out) {
    out = scriptDefine_.label();
    return RESULT_OK;
}

RESULT PXLFileImpl::setLabel(const std::wstring& label) {
    scriptDefine_.setLabel(label);
    return RESULT_OK;
}

RESULT PXLFileImpl::icon(std::wstring& out) {
    out = scriptDefine_.icon();
    return RESULT_OK;
}

RESULT PXLFileImpl::setIcon(const std::wstring& path) {
    // Passes on whether the model took the icon, unlike setPrefix and setLabel, which answer
    // RESULT_OK regardless.
    return scriptDefine_.setIcon(path) ? RESULT_OK : RESULT_NONE;
}

// The object tree comes from the model whatever it answers.
RESULT PXLFileImpl::buildObjectTree(const data::Record& options, data::Record& out) {
    scriptDefine_.buildObjectTree(options, out);
    return RESULT_OK;
}

// Moves the drawing's undo history to the step, a position of `undoHistory`'s list: 0 the
// start, i the state after the i-th done step; past either end it stops at that end. A drawing
// moved in its history is no longer the one saved.
RESULT PXLFileImpl::gotoAction(int action) {
    kx::Model* model = drawing();
    if (model == nullptr) return RESULT_OK;
    // The model moves by a relative count, negative towards the start. With 5 steps done, action 2
    // gives -3 and action 7 gives 2; a negative action counts as 0 and gives -5.
    const int move = std::max(action, 0) - model->actionHistory().undoCount();
    // Going to the step already reached gives 0 and must not mark the document changed; neither
    // does a move the model turns down.
    if (move != 0 && model->gotoAction(move)) markChanged();
    return RESULT_OK;
}

RESULT PXLFileImpl::propertyOrder(std::string& out) {
    scriptDefine_.propertyOrder(out);
    return RESULT_OK;
}

RESULT PXLFileImpl::setPropertyOrder(const std::string& order) {
    scriptDefine_.setPropertyOrder(order);
    return RESULT_OK;
}

// Anything but a live editor clears both the owner and the drawing view; the drawing view
// takes the document as its design-tool adapter.
RESULT PXLFileImpl::setOwner(IComponent* editor) {
    IPXLEditor* owner = IPXLEditor::cast(editor);
    // Runs before the new owner is taken, so that the former view lets go of the adapter, and
    // leaves view_ at 0 in case no new view is found.
    leaveView();
    owner_.assign(owner);
    if (owner != nullptr) {
        unsigned long long handle = 0;
        owner->view(handle);
        if (kx::View* view = kx::findView(handle)) {
            view_ = handle;
            view->setIdeAdapter(adapter_.get());
        }
    }
    // Also reached with 0, so the definition model drops its view together with the document.
    scriptDefine_.setView(view_);
    return RESULT_OK;
}

void PXLFileImpl::leaveView() {
    kx::View* view = kx::findView(view_);
    // The view may have been given another adapter since; that one stays in place.
    if (view != nullptr && view->ideAdapter() == adapter_.get()) view->setIdeAdapter(nullptr);
    view_ = 0;
}

// Unlike notifyChanged, this does not depend on loaded_ and sends no file signal.
void PXLFileImpl::markChanged() {
    changed_ = true;
    if (IPXLEditor* owner = IPXLEditor::cast(owner_.get())) owner->notifyEditorChanged();
}

RESULT PXLFileImpl::undoHistory(data::Record& out) {
    kx::Model* model = drawing();
    if (model == nullptr) return RESULT_OK;
    out.clear();
    out.push("start");
    kx::ActionHistory& history = model->actionHistory();
    std::vector<std::string> undo;
    std::vector<std::string> redo;
    history.getUndoList(undo);
    history.getRedoList(redo);
    for (const std::string& name : undo) {
        out.push("undo").setValueByName("name", kx::toWString(name));
    }
    // Read from the back, so the last name of the redo list comes right after the current step.
    // Done steps a, b and a redo list of d, c give start, a, b, c, d.
    for (auto it = redo.rbegin(); it != redo.rend(); ++it) {
        out.push("redo").setValueByName("name", kx::toWString(*it));
    }
    // "start" takes position 0, so the number of done steps is also the position of the current
    // one, 2 for two done steps. gotoAction takes the same positions.
    out.setValueByName("current", static_cast<unsigned long long>(undo.size()));
    return RESULT_OK;
}

void PXLFileImpl::notifyChanged(int kind) {
    if (!loaded_) return;
    changed_ = true;
    if (IPXLEditor* owner = IPXLEditor::cast(owner_.get())) owner->notifyEditorChanged();
    // An edit of script code, kind 3, ends here: the owner has heard of it, but the signal is not
    // sent.
    if (kind == kChangeDefinition || kind == kChangeScriptEntry || kind == kChangeObjects) {
        void* args[] = {ProcArgs::countSlot(0)};
        runtimeData().sendEvent(EventId(kFileUpdateSignal, ""), args);
    }
}

void PXLFileImpl::onDrawingLoaded(bool loaded) {
    // Set before the observers are called, so that one asking isLoaded or causing a change notice
    // from its callback already meets the new state.
    loaded_ = loaded;
    forEachObserver([loaded](::pxlt::IPXLObserver& observer) { observer.onLoadedChanged(loaded); });
}

bool PXLFileImpl::requestChangeObjectProperty(kx::View* view,
                                              const std::vector<kx::DbObjectReader>& objects,
                                              const std::string& name, const kx::Variable& value) {
    // The pointer may belong to a view that has since closed, so it is checked against the live
    // views before it is used.
    if (view == nullptr || !kx::View::isAlive(view)) return false;
    return view->requestChangeObjectProperty(nullptr, objects, name, value);
}

void PXLFileImpl::objectIdChanged(const std::string& oldId, const std::string& newId) {
    scriptDefine_.renameObjectBindings(oldId, newId);
}

void PXLFileImpl::addObserver(::pxlt::IPXLObserver* observer) {
    // Adding an observer twice keeps one entry, so a single removeObserver ends it. The document
    // does not own its observers; each has to remove itself before it is destroyed.
    if (observer != nullptr) observers_.emplace(observer, observer);
}

void PXLFileImpl::removeObserver(::pxlt::IPXLObserver* observer) {
    // An unknown observer has no effect. Removal during forEachObserver is allowed, as that loop
    // runs over a copy and skips entries no longer registered.
    observers_.erase(observer);
}

bool PXLFileImpl::isObserving(::pxlt::IPXLObserver* observer) const {
    return observers_.count(observer) != 0;
}

RESULT PXLFileImpl::getModuleValue(data::Record& value) {
    IComponent* module = moduleFeature_.component();
    if (module == nullptr) return RESULT_NONE;
    // The first slot holds the number of arguments and the pointers to them follow; the module
    // fills value through its address.
    void* args[] = {ProcArgs::countSlot(1), &value};
    return module->kpc("getModuleValue", args);
}

// --- completion ------------------------------------------------------------------------------

CompletionSnapshot PXLFileImpl::completionSnapshot(const std::string& expression) const {
    // Until a definition is loaded the snapshot is taken with null in its place.
    const kx::Data* definition = scriptDefine_.isLoaded() ? &scriptDefine_.classDefine() : nullptr;
    return CompletionSnapshot::take(expression, drawing(), definition, scriptConfig_.record(),
                                    words_);
}

bool PXLFileImpl::computeCompletion(const std::string& expression, data::Record& request) const {
    return pxlt::computeCompletion(completionSnapshot(expression), expression, request);
}

void PXLFileImpl::waitForCompletion() {
    if (completionThread_) completionThread_->wait();
}

void PXLFileImpl::startCompletion(bool callTip) {
    // The thread object is used again for each request, so the previous run has to end before
    // setRequest replaces its data.
    waitForCompletion();
    if (scriptEditor_ == nullptr) return;
    if (!completionThread_) completionThread_ = std::make_unique<AutoCompleteThread>(this);
    const std::string& expression = scriptEditor_->requestExpression();
    // The snapshot is made here, on the calling thread, so the worker need not read a drawing that
    // may be edited meanwhile. The last argument tells the requests apart: the parameter index for
    // a call tip, -1 for a member list.
    completionThread_->setRequest(completionSnapshot(expression), expression,
                                  scriptEditor_->requestLine(), scriptEditor_->requestPosition(),
                                  callTip ? scriptEditor_->parameterIndex() : -1);
    completionThread_->start(QThread::InheritPriority);
}

void PXLFileImpl::onSaveRequested() {
    if (IPXLEditor* owner = IPXLEditor::cast(owner_.get())) owner->save();
}

RESULT PXLFileImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record record;
        // The editor is checked for each item, so if handling one item detaches it, the remaining
        // items are skipped.
        if (!item.get(record) || scriptEditor_ == nullptr) continue;
        if (record.keyword() == "on_search") {
            std::wstring text;
            bool next = false;
            // A search lacking either value is ignored and is not taken for a completion answer.
            if (record.getValueByName("text", text) && record.getValueByName("next", next)) {
                scriptEditor_->findText(text, next);
            }
        } else {
            scriptEditor_->showCompletion(record);
        }
    }
    return RESULT_OK;
}

void PXLFileImpl::showSection(const LuaScriptSection& section) {
    IPXLEditor* owner = IPXLEditor::cast(owner_.get());
    if (owner == nullptr) return;
    data::Record record;
    section.writeTo(record);
    owner->showScriptSection(record);
}

}  // namespace kiv::pxlt
