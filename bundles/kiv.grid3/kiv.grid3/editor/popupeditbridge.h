#pragma once
// PopupEditBridge: the pop-up editor protocol between an editing input, its host component and
// a pop-up component made from a module ("kiv.grid3.feature.PopupEdit" with a plug "widget"):
// opening (module run, "getResize", the host's "kiv.grid3.signal.popupedit.init", "onInit"),
// placing and showing the pop-up's window next to the input, forwarding navigation keys and
// typed text, taking its value ("onGetValue") and closing ("kiv.grid3.signal.popupedit.close").
//
// Only a module path (beginning with ':' or ending in ".jm") is taken as pop-up id: a bare class
// id creates nothing. A closed pop-up is released one turn of the event loop later, so that a
// pop-up may ask to be closed from inside its own signal.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <string>

#include "kiv.grid3/features.h"

class QWidget;

namespace kiv {
class ComponentWeakRef;
class IComponent;
namespace data {
class Record;
class Variant;
}  // namespace data
}  // namespace kiv

namespace G3 {

class PopupEditBridge : public QObject {
public:
    using Creator = std::function<kiv::IComponent*(const std::string& moduleId)>;
    using ScreenAt = std::function<QRect(const QPoint& point)>;

    // What an opening hands the pop-up.
    struct Request {
        kiv::IComponent* host = nullptr;
        std::string key;
        std::wstring fieldName;
        std::wstring popupField;
        std::wstring moduleId;
        std::wstring value;
        // When set, what "onInit" receives in place of initialValues() and the key.
        const kiv::data::Record* values = nullptr;
        const std::string* initKey = nullptr;
    };

    explicit PopupEditBridge(QWidget& editor);
    ~PopupEditBridge() override;

    static bool isModuleId(const std::wstring& id);
    // The values record "onInit" receives: the key under "", the value under the field name's
    // part before its first '.'.
    static void initialValues(const std::string& key, const std::wstring& fieldName,
                              const std::wstring& value, kiv::data::Record& out);

    // Seams for tests: how pop-ups are made, and the screen's available rectangle at a point.
    // The default creator is the one bridges made from now on start with (null: the runtime's).
    static void setDefaultCreator(Creator creator);
    void setCreator(Creator creator) { creator_ = std::move(creator); }
    void setScreenAt(ScreenAt screenAt) { screenAt_ = std::move(screenAt); }

    bool isOpen() const { return popup_.isValid(); }
    // The pop-up asked to be shown as a modal dialog.
    bool isModal() const { return modal_; }
    bool isInModal() const { return inModal_; }
    // The pop-up has a scene to show as its modal dialog.
    bool hasScene() const { return sceneView() != nullptr; }
    kiv::IComponent* popupComponent() const { return popup_.component(); }
    QWidget* window() const { return window_; }
    // Opens the pop-up when none is open; true when one is open afterwards.
    bool open(const Request& request);
    // Places the open pop-up's window below (or above) the editor and shows it; a pop-up that
    // asked to be modal shows its scene as a modal dialog instead (the call returns when it
    // closes); the dialog's result (1 accepted), 0 when no dialog ran.
    int show();
    // Ends the modal dialog that runs with the result; false when none runs.
    bool endModal(int result);
    // While the placed window shows: places it again when the editor has moved (its paint).
    void followEditor();
    void forwardKey(int key);
    void filterText(const std::wstring& text);
    // The pop-up's value under the pop-up field: false when there is none.
    bool takeValue(kiv::data::Variant& out);
    // Sends the close signal from the host and lets the pop-up go (released a turn later).
    void close();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The host while it lives (it may go before its editor does).
    kiv::IComponent* host() const;
    void holdHost(kiv::IComponent* host);
    int showModal();
    // The pop-up's scene as a UI view, when it has one.
    kiv::IComponent* sceneView() const;
    // Places the window at the editor, changing its geometry only when it differs.
    void place();

    QWidget& editor_;
    kiv::grid3::feature::PopupEdit popup_;
    QWidget* window_ = nullptr;
    kiv::ComponentWeakRef* host_ = nullptr;
    std::wstring popupField_;
    bool modal_ = false;
    bool inModal_ = false;
    // A pop-up closed while its modal dialog runs: released once the dialog has returned.
    kiv::grid3::feature::PopupEdit closedInModal_;
    Creator creator_;
    ScreenAt screenAt_;
};

}  // namespace G3
