/*
 * Answers the dock view interface with constants: setters return RESULT_OK without storing, so a
 * getter gives the same value after any set. The application slot is the only state; the
 * constructor enters it in the plug table and the destructor empties it.
 */
#include "kiv.pxlt/docks/undoredoviewimpl.h"

#include "kiv/component/metaobject.h"

namespace kiv::pxlt {

UndoRedoViewImpl::UndoRedoViewImpl(MetaObject* meta, IComponent* parent) {
    // The slot is in the table before the runtime data is created, and the destructor undoes the
    // two in reverse order.
    plugs_.slot(application_, workbench::IApplication::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
}

UndoRedoViewImpl::~UndoRedoViewImpl() {
    plugs_.unplugAll();
    runtimeData().release();
}

// The name is not looked at: the answer is null for "Application" too, even while one is plugged
// in.
IComponent* UndoRedoViewImpl::getPlug(const std::string&) {
    return nullptr;
}

RESULT UndoRedoViewImpl::title(std::wstring& out) {
    out.clear();
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::setTitle(const std::wstring&) {
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::dockArea(int& out) {
    // After setDockArea(1) this still gives 3.
    out = 3;
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::setDockArea(int) {
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::isMoveable(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::setMoveable(bool) {
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::iconId(std::string& out) {
    out.clear();
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::setIconId(const std::string&) {
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::isCloseable(bool& out) {
    out = true;
    return RESULT_OK;
}

IComponent* UndoRedoViewImpl::uiDefine() {
    return nullptr;
}

IComponent* UndoRedoViewImpl::focusUnit() {
    return nullptr;
}

// Does not read the slot, so a plugged application cannot be fetched back here.
IComponent* UndoRedoViewImpl::application() {
    return nullptr;
}

bool UndoRedoViewImpl::plugApplication(IComponent* application) {
    return application_.plug(application);
}

bool UndoRedoViewImpl::unplugApplication() {
    return application_.unplug();
}

RESULT UndoRedoViewImpl::reserved207(IComponent*) {
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::createView() {
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::show(bool& shown) {
    // Reported without any view having been made.
    shown = true;
    return RESULT_OK;
}

RESULT UndoRedoViewImpl::reserved210(void*) {
    return RESULT_OK;
}

}  // namespace kiv::pxlt
