/*
 * Defines the signals as constant pairs of texts and sends them with their values as untyped
 * addresses. A class names its signals to declareSignals, which registers each pair with the
 * component's builder, and later passes the same constant to sendSignal. The overload taking a
 * SignalDef makes an EventId and forwards to the one taking an EventId, where the argument array
 * is built and given to the sender's runtime data. A new signal needs its constant and an entry in
 * kSignalCatalogue; kSignalCount then follows by itself.
 */
#pragma once
// The bundle's signal catalogue: every framework signal its classes send, as the pair of id and
// signature that makes its identity (both strings byte for byte, blanks included), and the one
// way they are sent: through the sender's runtime data with the addresses of the caller's
// values, valid during the call only.

#include <cstddef>
#include <initializer_list>

#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

// Holds two pointers and owns no text. The constants below point at string literals, which last
// for the whole program, so copies in the arrays and initializer lists stay valid. A definition
// made from other text must not outlive that text.
struct SignalDef {
    const char* id;
    // The signature, which sendSignal and declareSignals pass on as the second half of the
    // identity. Its items are separated by blanks, and their order is the order of the values in a
    // send.
    const char* key;
};

// Signals of the common bundle that classes of this bundle send.
inline constexpr SignalDef kActionExecSignal{"kiv.common.feature.signal.action.exec",
                                             "~ZCkiv.common.feature.Action"};
inline constexpr SignalDef kActionRunSignal{"kiv.common.signal.action.run", "$M"};
inline constexpr SignalDef kPropertyChangedSignal{"kiv.common.signal.property.changed",
                                                  "!ZEkiv.IComponent #B"};

// The common bundle's notification of a language change, which windows and dialogs listen to.
inline constexpr const char* kLanguageChangedNotification =
    "kiv.common.feature.notify.language.changed";

// Buttons.
inline constexpr SignalDef kButtonClickedSignal{"kiv.gui.signal.button.clicked", "!7"};
// Has the same signature as the clicked signal, so only the id tells the two apart.
inline constexpr SignalDef kButtonToggledSignal{"kiv.gui.signal.button.toggled", "!7"};
// Input widgets.
inline constexpr SignalDef kComboIndexChangedSignal{"kiv.gui.signal.combobox.currentIndexChanged",
                                                    "!l"};
inline constexpr SignalDef kComboTextChangedSignal{"kiv.gui.signal.combobox.editTextChanged", "#C"};
// This and the next five signals share one signature and differ by id alone. Sending the wrong
// constant among them would still compile and carry a fitting value.
inline constexpr SignalDef kEditingFinishedSignal{"kiv.gui.signal.editor.editingFinished",
                                                  "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kDataChangedSignal{"kiv.gui.signal.editor.dataChanged",
                                              "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kEndEditSignal{"kiv.gui.signal.editor.endEdit", "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kCancelEditSignal{"kiv.gui.signal.editor.cancelEdit",
                                             "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kNextEditSignal{"kiv.gui.signal.editor.nextEdit", "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kEditorHasFocusSignal{"kiv.gui.signal.editor.hasFocus",
                                                 "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kTextChangedSignal{"kiv.gui.signal.edit.textChanged", ""};
inline constexpr SignalDef kSliderValueChangedSignal{"kiv.gui.signal.slider.valueChanged", "!l"};
inline constexpr SignalDef kItemDoubleClickedSignal{"kiv.gui.signal.listwidget.itemDoubleClicked",
                                                    "!l"};
// Its id begins like those of the Qt events further down, but it is not in kWidgetEventSignals:
// declaring that list does not declare this signal.
inline constexpr SignalDef kContextMenuSignal{"kiv.gui.signal.widget.contextMenuEvent", "!l !l"};
inline constexpr SignalDef kCalendarSelectionSignal{"kiv.gui.signal.calendar.selectionChanged", ""};
inline constexpr SignalDef kCalendarClickedSignal{"kiv.gui.signal.calendar.clicked", "!l !l !l"};
inline constexpr SignalDef kCalendarActivatedSignal{"kiv.gui.signal.calendar.activated",
                                                    "!l !l !l"};
// Two values, where the clicked and activated signals above take three, so a send copied from
// those does not fit.
inline constexpr SignalDef kCalendarPageSignal{"kiv.gui.signal.calendar.currentPageChanged",
                                               "!l !l"};
inline constexpr SignalDef kDateChangedSignal{"kiv.gui.signal.dateedit.dateChanged", "!l !l !l"};
inline constexpr SignalDef kDateTimeChangedSignal{"kiv.gui.signal.dateedit.dateTimeChanged", "!o"};
// Takes four values, in contrast to the single one of the date-time signal above.
inline constexpr SignalDef kTimeChangedSignal{"kiv.gui.signal.timeedit.timeChanged", "!m !m !m !m"};
// Containers, dialogs and windows.
inline constexpr SignalDef kCurrentChangedSignal{"kiv.gui.signal.container.currentChanged", "!l"};
inline constexpr SignalDef kCloseRequestedSignal{"kiv.gui.signal.tab.closeRequested", "!l"};
// The widget item starts with "$" here and with "@" in the editor signals. As signatures are
// compared byte for byte, the two forms are not interchangeable.
inline constexpr SignalDef kDockVisibilitySignal{"kiv.gui.signal.dockwidget.visibilityChanged",
                                                 "$ZEkiv.gui.IWidget !7"};
inline constexpr SignalDef kDialogAcceptedSignal{"kiv.gui.signal.dialog.accepted", ""};
inline constexpr SignalDef kDialogFinishedSignal{"kiv.gui.signal.dialog.finished", "!l"};
inline constexpr SignalDef kDialogRejectedSignal{"kiv.gui.signal.dialog.rejected", ""};
inline constexpr SignalDef kPerspectiveChangedSignal{
    "kiv.gui.signal.mainwindow.currentPerspectiveChanged", "#B"};
inline constexpr SignalDef kFocusSignal{"kiv.gui.signal.focusGroup.focus", "@ZEkiv.gui.IFocusUnit"};
// The id has "feature" before "signal", unlike its neighbours. Bringing it into line with them
// would make it a different signal.
inline constexpr SignalDef kPreviewLoadedSignal{"kiv.gui.feature.signal.preview.loaded", "#C !7"};
// Four values: the text item comes first and the mouse button last, with two "!s" items between
// them.
inline constexpr SignalDef kSceneClickSignal{"kiv.gui.signal.kxscene.mouseclick",
                                             "#B !s !s !ZAkiv.gui.MouseButton"};
inline constexpr SignalDef kNavigationPopupSignal{
    "kiv.gui.signal.navigation.popup",
    "!ZEkiv.gui.INavigationMainWindow #C !ZCkiv.common.feature.Module"};
// Shares its signature with the popup signal above; the id is the only difference.
inline constexpr SignalDef kNavigationShowBarSignal{
    "kiv.gui.signal.navigation.showbar",
    "!ZEkiv.gui.INavigationMainWindow #C !ZCkiv.common.feature.Module"};
inline constexpr SignalDef kUiDefineUpdateSignal{"kiv.gui.signal.uidefine.update",
                                                 "$ZEkiv.gui.IUiDefine"};
// The added, removed and selected signals carry the same two items. Renamed and modified carry a
// third, a second "#B", so a send cannot be moved between the two groups by changing the constant
// alone.
inline constexpr SignalDef kDesignerAddedSignal{"kiv.gui.signal.uidesigner.added",
                                                "!ZEkiv.IComponent #B"};
inline constexpr SignalDef kDesignerRemovedSignal{"kiv.gui.signal.uidesigner.removed",
                                                  "!ZEkiv.IComponent #B"};
inline constexpr SignalDef kDesignerSelectedSignal{"kiv.gui.signal.uidesigner.selected",
                                                   "!ZEkiv.IComponent #B"};
inline constexpr SignalDef kDesignerRenamedSignal{"kiv.gui.signal.uidesigner.renamed",
                                                  "!ZEkiv.IComponent #B #B"};
inline constexpr SignalDef kDesignerModifiedSignal{"kiv.gui.signal.uidesigner.modified",
                                                   "!ZEkiv.IComponent #B #B"};
inline constexpr SignalDef kDesignerCopySignal{"kiv.gui.signal.uidesigner.requestCopy",
                                               "!ZEkiv.IComponent #x"};
// Not to be confused with kDataChangedSignal, whose id also ends in "dataChanged": both the id and
// the signature differ.
inline constexpr SignalDef kDesignerDataChangedSignal{"kiv.gui.signal.uidesigner.dataChanged",
                                                      "!7"};
inline constexpr SignalDef kDesignerViewSignal{"kiv.gui.signal.uidesigner.viewSwitched",
                                               "!ZAkiv.gui.DesignViewType"};
// Qt events of a widget (the widget component first).
inline constexpr SignalDef kEnterEventSignal{"kiv.gui.signal.widget.enterEvent",
                                             "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kLeaveEventSignal{"kiv.gui.signal.widget.leaveEvent",
                                             "@ZEkiv.gui.IWidget"};
inline constexpr SignalDef kHideEventSignal{"kiv.gui.signal.widget.hideEvent",
                                            "@ZEkiv.gui.IWidget"};
// The id is matched letter for letter as it is written here, so a listener must use this same
// spelling.
inline constexpr SignalDef kDestroyEventSignal{"kiv.gui.signal.widget.destoryEvent",
                                               "@ZEkiv.gui.IWidget"};
// From here on, the key and mouse signals carry the event record as a second value after the
// widget.
inline constexpr SignalDef kKeyPressSignal{"kiv.gui.signal.widget.keyPressEvent",
                                           "@ZEkiv.gui.IWidget #ZBkiv.gui.KeyEvent"};
inline constexpr SignalDef kKeyReleaseSignal{"kiv.gui.signal.widget.keyReleaseEvent",
                                             "@ZEkiv.gui.IWidget #ZBkiv.gui.KeyEvent"};
inline constexpr SignalDef kMousePressSignal{"kiv.gui.signal.widget.mousePressEvent",
                                             "@ZEkiv.gui.IWidget #ZBkiv.gui.MouseEvent"};
inline constexpr SignalDef kMouseReleaseSignal{"kiv.gui.signal.widget.mouseReleaseEvent",
                                               "@ZEkiv.gui.IWidget #ZBkiv.gui.MouseEvent"};
inline constexpr SignalDef kMouseDoubleClickSignal{"kiv.gui.signal.widget.mouseDbClickEvent",
                                                   "@ZEkiv.gui.IWidget #ZBkiv.gui.MouseEvent"};
inline constexpr SignalDef kMouseMoveSignal{"kiv.gui.signal.widget.mouseMoveEvent",
                                            "@ZEkiv.gui.IWidget #ZBkiv.gui.MouseEvent"};
// The one mouse signal with a third value, which follows the event record.
inline constexpr SignalDef kMouseWheelSignal{"kiv.gui.signal.widget.mouseWheelEvent",
                                             "@ZEkiv.gui.IWidget #ZBkiv.gui.MouseEvent !l"};
inline constexpr SignalDef kTimerEventSignal{"kiv.gui.signal.widget.timerEvent",
                                             "@ZEkiv.gui.IWidget !l"};
// Two more values after the widget, where the timer signal above has one.
inline constexpr SignalDef kResizeEventSignal{"kiv.gui.signal.widget.resizeEvent",
                                              "@ZEkiv.gui.IWidget !l !l"};
inline constexpr SignalDef kPaintEventSignal{"kiv.gui.signal.widget.paintEvent",
                                             "@ZEkiv.gui.IWidget !0"};

// Every signal above, once.
inline constexpr SignalDef kSignalCatalogue[] = {
    kActionExecSignal,         kActionRunSignal,
    kPropertyChangedSignal,    kButtonClickedSignal,
    kButtonToggledSignal,      kComboIndexChangedSignal,
    kComboTextChangedSignal,   kEditingFinishedSignal,
    kDataChangedSignal,        kEndEditSignal,
    kCancelEditSignal,         kNextEditSignal,
    kEditorHasFocusSignal,     kTextChangedSignal,
    kSliderValueChangedSignal, kItemDoubleClickedSignal,
    kContextMenuSignal,        kCalendarSelectionSignal,
    kCalendarClickedSignal,    kCalendarActivatedSignal,
    kCalendarPageSignal,       kDateChangedSignal,
    kDateTimeChangedSignal,    kTimeChangedSignal,
    kCurrentChangedSignal,     kCloseRequestedSignal,
    kDockVisibilitySignal,     kDialogAcceptedSignal,
    kDialogFinishedSignal,     kDialogRejectedSignal,
    kPerspectiveChangedSignal, kFocusSignal,
    kPreviewLoadedSignal,      kSceneClickSignal,
    kNavigationPopupSignal,    kNavigationShowBarSignal,
    kUiDefineUpdateSignal,     kDesignerAddedSignal,
    kDesignerRemovedSignal,    kDesignerSelectedSignal,
    kDesignerRenamedSignal,    kDesignerModifiedSignal,
    kDesignerCopySignal,       kDesignerDataChangedSignal,
    kDesignerViewSignal,       kEnterEventSignal,
    kLeaveEventSignal,         kHideEventSignal,
    kDestroyEventSignal,       kKeyPressSignal,
    kKeyReleaseSignal,         kMousePressSignal,
    kMouseReleaseSignal,       kMouseDoubleClickSignal,
    kMouseMoveSignal,          kMouseWheelSignal,
    kTimerEventSignal,         kResizeEventSignal,
    kPaintEventSignal,
};
// Follows the array without a number to maintain. With 8-byte pointers a SignalDef takes 16 bytes,
// so the 59 entries fill 944 bytes and 944 / 16 gives 59.
inline constexpr std::size_t kSignalCount = sizeof(kSignalCatalogue) / sizeof(SignalDef);

// The Qt events of a widget every widget class sends.
inline constexpr SignalDef kWidgetEventSignals[] = {
    kEnterEventSignal,       kLeaveEventSignal, kHideEventSignal,  kDestroyEventSignal,
    kKeyPressSignal,         kKeyReleaseSignal, kMousePressSignal, kMouseReleaseSignal,
    kMouseDoubleClickSignal, kMouseMoveSignal,  kMouseWheelSignal, kTimerEventSignal,
    kResizeEventSignal,      kPaintEventSignal,
};

// With the event id made once by the caller: a signal sent for every item of a scene keeps
// its texts and its stamp instead of making them at each send.
template <class... Values>
void sendSignal(IComponent* sender, const EventId& id, Values&... values) {
    // A null sender makes the send a no-op; the test has to come before runtimeData() is reached
    // through the pointer.
    if (sender == nullptr) return;
    // Slot 0 holds the number of values and the addresses follow in order: a send of x and y gives
    // three slots, the count 2, &x and &y. The types are lost here, so the caller's values must
    // match the signature in number, order and type. They must also be variables that are not
    // const: a temporary does not bind to Values&, and a const address does not convert to void*.
    void* args[] = {ProcArgs::countSlot(sizeof...(Values)), static_cast<void*>(&values)...};
    sender->runtimeData().sendEvent(id, args);
}

// For occasional sends: the EventId is made anew at each call. Code that sends the same signal
// many times should keep an EventId and call the overload above.
template <class... Values>
void sendSignal(IComponent* sender, const SignalDef& signal, Values&... values) {
    // Tested here as well, so that no EventId is made when there is nobody to send from.
    if (sender == nullptr) return;
    // The temporary EventId lives until the end of this statement, so the reference stays valid
    // for the whole send.
    sendSignal(sender, EventId(signal.id, signal.key), values...);
}

// Declares the signals a class sends.
template <class Builder>
Builder& declareSignals(Builder& component, std::initializer_list<SignalDef> sent) {
    // Registers the signals in the order given. An array such as kWidgetEventSignals does not
    // convert to an initializer_list, so its entries have to be listed or registered in a loop of
    // the caller's own.
    for (const SignalDef& signal : sent) component.signal(signal.id, signal.key);
    // Returned so that the caller can chain further declarations on the same builder.
    return component;
}

}  // namespace kiv::gui
