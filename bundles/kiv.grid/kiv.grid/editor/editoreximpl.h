#pragma once
// EditorExImpl ("kiv.grid.EditorEx"): the drop-down cell editor. It shows an inner editor in
// its cell with an arrow button at the right edge and a popup with a popup editor or a popup
// render, all made by name through the model's data factory from the "init." keys; values are
// copied between the inner and the popup editor as either changes. It is the event handler of
// the editors it hosts and owns them.

#include <QRect>
#include <map>
#include <string>

#include "kiv.grid/editorbase.h"
#include "kiv.grid/griddefaults.h"
#include "kiv.grid/ieditorex.h"
#include "kiv/data/record.h"

class QWidget;

namespace kiv::grid {

class IRender;

class EditorExImpl : public GridDefaults<EditorBase<IEditorEx>> {
public:
    static constexpr int kArrowWidth = 20;
    static constexpr int kFollowInterval = 300;

    EditorExImpl() = default;
    ~EditorExImpl() override;

    // Ready once an inner editor and a popup editor or render are named.
    bool isReady() override;

    RESULT setErrorStatus(bool error) override;
    RESULT setRequiredStatus(bool required) override;
    IComponent* model() override { return model_; }
    IComponent* widget() override { return host_; }
    RESULT init(const std::string& key, const data::Variant& value) override;
    RESULT setValue(const std::string& field, const data::Variant& value) override;
    RESULT getValue(const std::string& field, data::Variant& value) override;
    RESULT create(IComponent* model, RowHandle row, const std::string& field, IComponent* style,
                  IComponent* parentWidget) override;
    RESULT connectWidget() override;
    RESULT mouseReleaseEvent(const MouseInfo* mouse) override;
    RESULT keyPressEvent(const KeyInfo* key) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setPopupInfo(const data::Record&) override { return RESULT_OK; }
    RESULT popupInfo(data::Record&) override { return RESULT_OK; }
    RESULT setEditorInfo(const data::Record&) override { return RESULT_OK; }
    RESULT editorInfo(data::Record&) override { return RESULT_OK; }
    RESULT setPopupStyle(int style) override;
    RESULT popupStyle(int& style) override;
    RESULT endEdit(IComponent* source) override;
    RESULT cancelEdit(IComponent* source) override;
    RESULT nextEdit(IComponent* source) override;
    RESULT onEditorDataChanged(IComponent* source) override;

    // The host widget's and the popup window's signals.
    RESULT onEditorPaint(IComponent* sender, unsigned long long painterAddress);
    RESULT onEditorMouseRelease(IComponent* sender, int x);
    RESULT onEditorKeyRelease(IComponent* sender, int key);
    RESULT onEditorHideEvent(IComponent* sender);
    RESULT onEditorTimeEvent(IComponent* sender, int timerId);
    RESULT onPopupPaint(IComponent* sender, unsigned long long painterAddress);
    RESULT onPopupResizeEvent(IComponent* sender, int width, int height);
    // Raw slots: the mouse and key signals carry the GUI bundle's event structures.
    static RESULT mouseReleaseSlot(IComponent* component, void** args);
    static RESULT keyReleaseSlot(IComponent* component, void** args);

    bool popupOpen() const { return popupOpen_; }
    IEditor* innerEditor() const { return innerEditor_; }
    IEditor* popupEditor() const { return popupEditor_; }
    IRender* popupRender() const { return popupRender_; }
    // Where the popup goes now: the tool window in screen coordinates, or for style 1 the popup
    // content inside the grid view.
    QRect popupPlacement() const;

private:
    struct EditorNames {
        std::wstring name;
        std::wstring validator;
        data::Record validatorData;
    };

    IComponent* factory() const;
    IEditor* makeEditor(const EditorNames& names, IComponent* parentWidget);
    bool ensureInnerEditor();
    bool ensurePopupContent();
    bool hasPopupContent() const { return popupEditor_ != nullptr || popupRender_ != nullptr; }
    IComponent* popupParent() const;
    void openPopup();
    void closePopup();
    void showPopupContent(bool show);
    void placePopupContent();
    void passFlags(bool error, bool required);
    // The painter of a paint the widget is doing now, null at any other time.
    QPainter* activePainter(IComponent* sender, IComponent* expected,
                            unsigned long long painterAddress) const;
    RESULT copyValues(IEditor* from, IEditor* to);

    std::string dataType_;
    EditorNames inner_;
    EditorNames popup_;
    std::wstring popupRenderName_;
    std::wstring popupFormatorName_;
    data::Record popupFormatorData_;
    std::map<std::string, std::string> links_;

    IComponent* model_ = nullptr;
    IComponent* style_ = nullptr;
    RowHandle row_ = 0;
    std::string field_;
    IComponent* host_ = nullptr;           // owned "kiv.gui.Widget"
    IComponent* popupWindow_ = nullptr;    // owned, styles other than 1
    IEditor* innerEditor_ = nullptr;       // owned
    IEditor* popupEditor_ = nullptr;       // owned
    IRender* popupRender_ = nullptr;       // owned
    IComponent* popupFormator_ = nullptr;  // owned; the render only holds it
    int popupStyle_ = 0;
    int popupWidth_ = 200;
    int popupHeight_ = 200;
    int timerId_ = 0;
    QRect placedAt_;
    bool popupOpen_ = false;
    bool copying_ = false;
};

}  // namespace kiv::grid
