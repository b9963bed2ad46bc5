/*
 * Keeps the open editors and views of the workbench and carries out opening, saving, closing and
 * switching perspectives. An open editor is held twice, in editorSet_ and under its normalised url
 * in editors_, and the two must change together; currentEditor_ points to one of them or is null.
 * Applications, editors and the user interface run foreign code that may release components or
 * unplug things, so the loops work on copies and pointers are fetched again after such calls.
 * Components released from outside are dropped through onContainerComponentRelease().
 */
#include "kiv.workbench/workbenchobject.h"

#include <set>

#include "kiv.common/features.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.workbench/features.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/ids.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/perspectiveimpl.h"
#include "kiv.workbench/procedurecalls.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::workbench {

namespace {

constexpr const char* kApplicationSlot = "Application";

// An editor whose focus unit has a widget to show.
bool hasShownWidget(IComponent* editor) {
    // The editor must not be null; openDocument() checks its handle before it calls this.
    gui::IFocusUnit* unit = gui::IFocusUnit::cast(editor->getPlug("focusUnit"));
    return unit != nullptr && unit->widget() != nullptr;
}

}  // namespace

// Both containers get this object as their handler, which is how it learns that a held component
// is being released.
WorkbenchObject::WorkbenchObject(WorkbenchImpl* workbench)
    : editorSet_(this), views_(this), workbench_(workbench) {}

WorkbenchObject::~WorkbenchObject() = default;

// Turns "D:\plan\a" into "D:/plan/a" and changes nothing else, so urls that differ in case remain
// different documents. Keys of editors_ have to pass through here or lookups miss them.
std::wstring WorkbenchObject::normalisedUrl(const std::wstring& url) {
    return replaceWString(url, L'\\', L'/');
}

// Looked up on each call, so callers that have run foreign code in between should call it again
// and check for null.
IUi* WorkbenchObject::ui() const {
    return IUi::cast(ui_.get());
}

// The first application with an id keeps it; emplace ignores a second one with the same id.
void WorkbenchObject::enterApplication(const std::string& id, IComponent* application) {
    applicationIds_.emplace(id, application);
}

// Searches by pointer and not by id, since a plug that is leaving must not be called to ask for
// its id.
void WorkbenchObject::forgetApplication(IComponent* application) {
    for (auto it = applicationIds_.begin(); it != applicationIds_.end();) {
        it = it->second == application ? applicationIds_.erase(it) : std::next(it);
    }
    if (currentApplication_.get() == application) currentApplication_.reset();
}

IComponent* WorkbenchObject::applicationWithId(const std::string& id) const {
    auto found = applicationIds_.find(id);
    return found != applicationIds_.end() ? found->second : nullptr;
}

IComponent* WorkbenchObject::editorAt(const std::wstring& url) const {
    auto found = editors_.find(normalisedUrl(url));
    return found != editors_.end() ? found->second : nullptr;
}

// Checks the type's registration and the owner's consent, then either activates the editor already
// open for the url or creates, fills and registers a new one. Until the new editor is in the
// tables each failure releases it through discard(); after that removeEditor() undoes the
// registration too.
RESULT WorkbenchObject::openDocument(const std::wstring& type, const std::wstring& rawUrl,
                                     const data::Record& parameters) {
    IUi* ui = this->ui();
    if (ui == nullptr) return RESULT_NONE;
    std::wstring url = normalisedUrl(rawUrl);

    const ShareRegistryObject::DocumentType* registered = shared_.documentType(type);
    if (registered == nullptr) return RESULT_NONE;
    std::string applicationId;
    IApplication* registering = IApplication::cast(registered->application);
    if (registering == nullptr || registering->getId(applicationId) != RESULT_OK) {
        return RESULT_NONE;
    }
    // Copied, because canOpenDocument() below runs the application's code, which may change the
    // registrations.
    const std::string editorId = registered->editorId;
    // The owner is looked up by id among the plugged applications, so a type whose application has
    // been unplugged can no longer be opened.
    IComponent* ownerComponent = applicationWithId(applicationId);
    IApplication* owner = IApplication::cast(ownerComponent);
    if (owner == nullptr) return RESULT_NONE;
    // Starts as true, so an owner that answers RESULT_OK without touching the flag consents. Both
    // the answer and the flag have to agree.
    bool allow = true;
    if (owner->canOpenDocument(type, url, allow) != RESULT_OK || !allow) return RESULT_NONE;

    // The url alone decides: an editor already open for it is activated even if the type differs,
    // and the parameters are not passed on to it.
    if (IComponent* open = editorAt(url)) {
        feature::Editor handle(open);
        if (handle.isValid()) {
            currentEditor_ = open;
            ui = this->ui();
            return ui != nullptr ? ui->activateEditor(handle) : RESULT_NONE;
        }
    }
    // With model 0 and document A open, opening B first closes A. If that close answers
    // RESULT_NONE, B is not created and A stays current.
    if (editorModel_ == 0 && currentEditor_ != nullptr) {
        feature::Editor current(currentEditor_);
        if (ui->closeEditor(current, true) == RESULT_NONE) return RESULT_NONE;
    }

    IComponent* created = createComponent(editorId, ownerComponent);
    if (created == nullptr) return RESULT_NONE;
    // A weak handle, since the calls below run the editor's code and it may be gone before
    // discard() wants to release it.
    ComponentWeakHandle editor(created);
    auto discard = [&editor] {
        if (IComponent* alive = editor.get()) alive->release();
        return RESULT_NONE;
    };
    // An editor that is also a module is activated and run before it gets its document; others
    // skip this.
    common::feature::Module module(created);
    if (module.isValid()) {
        callWithoutArguments(module, "activeModule");
        callWithoutArguments(module, "runModule");
    }
    feature::Editor handle(editor.get());
    if (!handle.isValid()) return discard();
    // The owner is plugged in before it hears of the editor. Requests for shared editors later
    // read the owner from this plug and refuse an editor without one.
    handle.component()->installPlugToSlot(kApplicationSlot, ownerComponent);
    owner->onEditorCreated(handle, url, parameters);

    // The call takes untyped, writable pointers, so the editor gets its own copy of the caller's
    // constant record. The order is fixed: the count, the url, the record.
    data::Record documentParameters;
    documentParameters.copyFrom(parameters);
    void* documentArgs[] = {ProcArgs::countSlot(2), &url, &documentParameters};
    if (!handle.isValid() || handle.kpc("setDocumentUrl", documentArgs) != RESULT_OK) {
        return discard();
    }
    if (callWithoutArguments(handle, "createEditor") != RESULT_OK) return discard();
    if (!handle.isValid() || !hasShownWidget(handle.component())) return discard();

    IComponent* made = handle.component();
    // Checked again, because the calls since the first lookup may have opened the same url. The
    // url is tested first so that a duplicate does not enter editorSet_.
    if (editors_.count(url) != 0 || !editorSet_.add(made)) return discard();
    editors_.emplace(url, made);
    ui = this->ui();
    if (ui != nullptr && ui->addEditor(handle) == RESULT_OK) {
        currentEditor_ = made;
        return RESULT_OK;
    }
    removeEditor(made);
    return RESULT_NONE;
}

// For loops that save, close or question editors: such calls may erase entries from editors_, and
// a weak handle turns null when its editor is released.
std::vector<ComponentWeakHandle> WorkbenchObject::editorSnapshot() const {
    std::vector<ComponentWeakHandle> snapshot;
    snapshot.reserve(editors_.size());
    for (const auto& entry : editors_) snapshot.emplace_back(entry.second);
    return snapshot;
}

// Appends to out without clearing it, unlike changedEditorUrls().
void WorkbenchObject::editors(std::vector<IComponent*>& out) const {
    for (const auto& entry : editors_) out.push_back(entry.second);
}

// Cancel, or a failed save after a yes, ends the walk: that editor and the ones after it stay
// open, those before it are already closed. With changed editors A, B and C, Yes for A and
// YesToAll for B save all three, and C is not asked about.
RESULT WorkbenchObject::closeAllEditors(bool ask) {
    if (ui() == nullptr) return RESULT_OK;
    RESULT result = RESULT_OK;
    for (const ComponentWeakHandle& held : editorSnapshot()) {
        feature::Editor editor(held.get());
        if (!editor.isValid()) continue;
        if (editorChanged(editor)) {
            if (ask) {
                // Brought to the front so the user sees which document the question is about.
                if (IUi* ui = this->ui()) ui->activateEditor(editor);
                switch (question_.ask(SaveQuestion::kCloseButtons)) {
                    case SaveAnswer::Cancel:
                        return RESULT_NONE;
                    case SaveAnswer::YesToAll:
                        ask = false;
                        if (!saveEditor(editor)) return RESULT_NONE;
                        break;
                    case SaveAnswer::Yes:
                        if (!saveEditor(editor)) return RESULT_NONE;
                        break;
                    case SaveAnswer::No:
                        break;
                }
            } else if (!saveEditor(editor)) {
                result = RESULT_NONE;
            }
        }
        // Fetched again, since the question or the save may have released the editor.
        IComponent* alive = held.get();
        if (alive == nullptr) continue;
        // The question has been settled above, so the interface is told not to ask again.
        if (IUi* ui = this->ui()) ui->closeEditor(feature::Editor(alive), false);
        alive = held.get();
        // If the interface has released the editor, the handle is null and nothing is left to do.
        // Otherwise it is released here, but only if it was still registered, which prevents a
        // second release.
        if (alive != nullptr && unregisterEditor(alive)) alive->release();
    }
    return result;
}

// Saves without closing. Without ask it tries every changed editor and reports a failure at the
// end; with ask it stops at the first failed save. Once the exit question has been answered,
// asking again returns RESULT_OK at once.
RESULT WorkbenchObject::saveChangedEditors(bool ask) {
    if (ui() == nullptr || (ask && exitAnswered_)) return RESULT_OK;
    RESULT result = RESULT_OK;
    for (const ComponentWeakHandle& held : editorSnapshot()) {
        feature::Editor editor(held.get());
        if (!editor.isValid() || !editorChanged(editor)) continue;
        if (!ask) {
            if (!saveEditor(editor)) result = RESULT_NONE;
            continue;
        }
        if (IUi* ui = this->ui()) ui->activateEditor(editor);
        switch (question_.ask(SaveQuestion::kSaveButtons)) {
            case SaveAnswer::Yes:
                if (!saveEditor(editor)) return RESULT_NONE;
                break;
            case SaveAnswer::No:
                break;
            // Any answer but Yes or No, such as Cancel, stops here, and requestExit() then gives
            // up the exit.
            default:
                return RESULT_NONE;
        }
    }
    return result;
}

// Takes the editor out of both tables without releasing it; that is left to the caller. False
// means it was not held, and then nothing else has been changed.
bool WorkbenchObject::unregisterEditor(IComponent* editor) {
    if (!editorSet_.remove(editor)) return false;
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
        if (it->second == editor) {
            editors_.erase(it);
            break;
        }
    }
    if (currentEditor_ == editor) currentEditor_ = nullptr;
    return true;
}

bool WorkbenchObject::removeEditor(IComponent* editor) {
    if (editor == nullptr || !unregisterEditor(editor)) return false;
    editor->release();
    return true;
}

// Brings the open views in line with a perspective. If it lists a and b while b and c are open, a
// is created, b is shown again and c is hidden. A component that is no perspective changes nothing
// and gives true; a view whose owner refuses to share it ends the call with false, before the
// hiding step.
bool WorkbenchObject::applyPerspective(IComponent* perspective) {
    auto* impl = dynamic_cast<PerspectiveImpl*>(perspective);
    if (impl == nullptr) return true;
    const PerspectiveObject& object = impl->object();
    IComponent* applicationComponent = object.application;
    IApplication* application = IApplication::cast(applicationComponent);
    std::set<IComponent*> kept;
    // Copied: the calls below may change the perspective.
    const std::map<std::string, PerspectiveObject::ViewEntry> listed = object.views;
    for (const auto& [viewId, entry] : listed) {
        // An open view is reused and not created anew, so it keeps its state.
        if (IComponent* open = views_.at(viewId)) {
            kept.insert(open);
            if (IUi* ui = this->ui()) ui->showView(feature::View(open));
            continue;
        }
        const ShareRegistryObject::ViewClass* registered = shared_.viewClass(viewId);
        if (registered == nullptr) continue;
        const ComponentInfo info = registered->info;
        IComponent* ownerComponent = registered->application;
        if (ownerComponent != applicationComponent) {
            IApplication* owner = IApplication::cast(ownerComponent);
            if (owner == nullptr ||
                owner->canShare(applicationIdOf(application), viewId) != RESULT_OK) {
                return false;
            }
        }
        // A view of a bundle that is not installed is left out with one informational line.
        IComponent* created =
            createOptionalComponent(info.instanceClassName(), nullptr, kLogChannel);
        if (created == nullptr) continue;
        feature::View view(created);
        if (!view.isValid()) {
            created->release();
            continue;
        }
        // Plugs in the application that registered the view, not the one that owns the
        // perspective, so later sharing requests go to the right owner.
        created->installPlugToSlot(kApplicationSlot, ownerComponent);
        // Registered before the user interface sees it; if the interface does not accept it, the
        // view is taken out again and released.
        if (!views_.add(viewId, created)) {
            created->release();
            continue;
        }
        IUi* ui = this->ui();
        if (ui != nullptr && ui->addView(viewId, view, entry.area) == RESULT_OK) {
            kept.insert(created);
            // Only for views added in this call; views that were already open are not laid out
            // again.
            if (application != nullptr) application->layoutPerspective(viewId, view);
        } else {
            views_.remove(created);
            created->release();
        }
    }
    std::vector<IComponent*> open;
    views_.components(open);
    for (IComponent* view : open) {
        // Views outside the perspective are hidden but stay in views_, so a later perspective can
        // show them again.
        if (kept.count(view) != 0) continue;
        if (IUi* ui = this->ui()) ui->hideView(feature::View(view));
    }
    return true;
}

// Lists are copied and the tables emptied before anything is released, so a release that reports
// back finds no entry and cannot disturb the loops. Of the shared registry only the document types
// are dropped.
void WorkbenchObject::clear() {
    std::vector<IComponent*> views;
    views_.components(views);
    views_.clear();
    for (IComponent* view : views) view->release();
    currentEditor_ = nullptr;
    editorSet_.clear();
    std::vector<IComponent*> editors;
    for (const auto& entry : editors_) editors.push_back(entry.second);
    editors_.clear();
    for (IComponent* editor : editors) editor->release();
    shared_.clearDocumentTypes();
}

int WorkbenchObject::changedEditorCount() {
    int count = 0;
    for (const ComponentWeakHandle& held : editorSnapshot()) {
        feature::Editor editor(held.get());
        if (editorChanged(editor)) ++count;
    }
    return count;
}

// The urls come from the editors themselves and not from the keys of editors_, so the list can be
// shorter than changedEditorCount().
void WorkbenchObject::changedEditorUrls(std::vector<std::wstring>& out) {
    out.clear();
    for (const ComponentWeakHandle& held : editorSnapshot()) {
        feature::Editor editor(held.get());
        if (!editorChanged(editor)) continue;
        std::wstring url;
        data::Record parameters;
        void* args[] = {ProcArgs::countSlot(2), &url, &parameters};
        // An editor that cannot tell its document adds nothing.
        if (editor.kpc("getDocumentUrl", args) == RESULT_OK) out.push_back(url);
    }
}

void WorkbenchObject::onContainerComponentRelease(IComponentContainer* container,
                                                  IComponent* component) {
    // Views have no entry in editors_, so releases reported by other containers are ignored.
    if (!container->is(&editorSet_)) return;
    // The component is on its way out, so it is only compared by address and not called.
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
        if (it->second == component) {
            editors_.erase(it);
            break;
        }
    }
    if (currentEditor_ == component) currentEditor_ = nullptr;
}

}  // namespace kiv::workbench
