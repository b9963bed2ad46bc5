/*
 * Pairs widget signals with the names of editor slots in two constant tables and walks them with
 * one template, to which connecting and disconnecting each pass a lambda. Sharing the walk keeps
 * the two symmetric: a connection is let go with the same id and slot name it was made with,
 * provided the caller passes the same widgets.
 */
#include "kiv.grid/editor/dropdownsignals.h"

#include "kiv.gui/signals.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::grid {

namespace {

struct HeardSignal {
    const gui::SignalDef& signal;
    const char* slot;
};

// The slots are looked up by these strings, so each must match a slot name declared for the editor
// class.
const HeardSignal kEditorSignals[] = {
    {gui::kPaintEventSignal, "onEditorPaint"},
    {gui::kMouseReleaseSignal, "onEditorMouseReleaseEvent"},
    {gui::kKeyReleaseSignal, "onEditorKeyReleaseEvent"},
    {gui::kHideEventSignal, "onEditorHideEvent"},
    {gui::kTimerEventSignal, "onEditorTimeEvent"},
};

const HeardSignal kPopupSignals[] = {
    {gui::kPaintEventSignal, "onPopupPaint"},
    {gui::kResizeEventSignal, "onPopupResizeEvent"},
};

template <class Act>
void forEachHeard(IComponent* editorWidget, IComponent* popupWindow, Act act) {
    for (const HeardSignal& heard : kEditorSignals) {
        act(editorWidget, EventId(heard.signal.id, heard.signal.key), heard.slot);
    }
    // Without a popup window the editor still hears its own widget, whose table is already done
    // here.
    if (popupWindow == nullptr) return;
    for (const HeardSignal& heard : kPopupSignals) {
        act(popupWindow, EventId(heard.signal.id, heard.signal.key), heard.slot);
    }
}

}  // namespace

void connectDropDownSignals(IComponent* editorWidget, IComponent* popupWindow, IComponent* editor) {
    forEachHeard(editorWidget, popupWindow,
                 [editor](IComponent* sender, const EventId& id, const char* slot) {
                     connectSignal(sender, id, editor, slot, false);
                 });
}

void disconnectDropDownSignals(IComponent* editorWidget, IComponent* popupWindow,
                               IComponent* editor) {
    forEachHeard(editorWidget, popupWindow,
                 [editor](IComponent* sender, const EventId& id, const char* slot) {
                     disconnectSignal(sender, id, editor, slot);
                 });
}

}  // namespace kiv::grid
