/*
 * Turns a widget or focus call on a test object into one call of note with the method's name and
 * its arguments, and hands note's result back to the caller. The template adds no fields of its
 * own, so anything remembered about a call lives in the ComponentProbe base. Three methods leave
 * the pattern: designUiComponent answers null without a note, and the two focus group methods note
 * the call but answer a fixed true. No method here calls another, so one call from the code under
 * test gives one note, in the order the calls arrive.
 */
#pragma once
// WidgetProbe<I>: a probe (componentprobe.h) whose interface I is a focus widget; it has no
// widget and journals the calls of kiv::gui::IWidget and kiv::gui::IFocusWidget too.

#include "componentprobe.h"
#include "kiv.gui/container/ifocus.h"

namespace grid3test {

// The methods are marked override while the base depends on I, so a signature that no longer
// matches the interface shows up as a compile error only where some WidgetProbe<I> is
// instantiated. The calls need the this-> prefix: without it the compiler would not look for note
// in the dependent base, and could pick the free function note of this namespace or find none.
template <class I>
class WidgetProbe : public ComponentProbe<I> {
public:
    using ComponentProbe<I>::ComponentProbe;

    // kiv::gui::IWidget
    IComponent* designUiComponent() override { return nullptr; }
    // The name is a hand-written string that the compiler does not check against the method, so
    // renaming a method means changing its string and the tests that look for it.
    RESULT setId(const std::string& a0) override { return this->note("setId", a0); }
    // The getters pass their reference parameter on to note and assign nothing themselves, so a
    // caller should initialize the variable before the call.
    RESULT id(std::string& a0) override { return this->note("id", a0); }
    RESULT setLabel(const std::wstring& a0) override { return this->note("setLabel", a0); }
    RESULT label(std::wstring& a0) override { return this->note("label", a0); }
    RESULT setIconId(const std::string& a0) override { return this->note("setIconId", a0); }
    RESULT iconId(std::string& a0) override { return this->note("iconId", a0); }
    RESULT setToolTip(const std::wstring& a0) override { return this->note("setToolTip", a0); }
    RESULT toolTip(std::wstring& a0) override { return this->note("toolTip", a0); }
    RESULT setEnabled(bool a0) override { return this->note("setEnabled", a0); }
    RESULT isEnabled(bool& a0) override { return this->note("isEnabled", a0); }
    // Not linked to show and hide below: show() notes "show" and no "setVisible", so a test about
    // visibility has to look for either form.
    RESULT setVisible(bool a0) override { return this->note("setVisible", a0); }
    RESULT isVisible(bool& a0) override { return this->note("isVisible", a0); }
    RESULT setRecord(const kiv::data::Record& a0) override { return this->note("setRecord", a0); }
    RESULT record(kiv::data::Record& a0) override { return this->note("record", a0); }
    RESULT actionHandle(unsigned long long& a0) override { return this->note("actionHandle", a0); }
    RESULT setAcceptDrops(bool a0) override { return this->note("setAcceptDrops", a0); }
    RESULT acceptDrops(bool& a0) override { return this->note("acceptDrops", a0); }
    RESULT hasFocus(bool& a0) override { return this->note("hasFocus", a0); }
    RESULT frameSize(int& a0, int& a1) override { return this->note("frameSize", a0, a1); }
    RESULT size(int& a0, int& a1) override { return this->note("size", a0, a1); }
    RESULT frameGeometry(int& a0, int& a1, int& a2, int& a3) override {
        return this->note("frameGeometry", a0, a1, a2, a3);
    }
    // Nothing here carries these values over to geometry: after setGeometry(10, 20, 300, 200), a
    // call of geometry is a separate note with its own four references.
    RESULT setGeometry(int a0, int a1, int a2, int a3) override {
        return this->note("setGeometry", a0, a1, a2, a3);
    }
    RESULT geometry(int& a0, int& a1, int& a2, int& a3) override {
        return this->note("geometry", a0, a1, a2, a3);
    }
    RESULT setMinSize(int a0, int a1) override { return this->note("setMinSize", a0, a1); }
    RESULT minSize(int& a0, int& a1) override { return this->note("minSize", a0, a1); }
    RESULT setMaxSize(int a0, int a1) override { return this->note("setMaxSize", a0, a1); }
    RESULT maxSize(int& a0, int& a1) override { return this->note("maxSize", a0, a1); }
    RESULT isFullScreen(bool& a0) override { return this->note("isFullScreen", a0); }
    // Width and height are noted under their own names and are not taken from size, so code that
    // asks for both gives two entries rather than one "size".
    RESULT width(int& a0) override { return this->note("width", a0); }
    RESULT height(int& a0) override { return this->note("height", a0); }
    RESULT setSizeHint(int a0, int a1) override { return this->note("setSizeHint", a0, a1); }
    RESULT sizeHint(int& a0, int& a1) override { return this->note("sizeHint", a0, a1); }
    RESULT setMinimumSizeHint(int a0, int a1) override {
        return this->note("setMinimumSizeHint", a0, a1);
    }
    RESULT minimumSizeHint(int& a0, int& a1) override {
        return this->note("minimumSizeHint", a0, a1);
    }
    RESULT setStyleSheet(const std::string& a0) override { return this->note("setStyleSheet", a0); }
    RESULT styleSheet(std::string& a0) override { return this->note("styleSheet", a0); }
    RESULT setFont(IComponent* a0) override { return this->note("setFont", a0); }
    RESULT setLayout(IComponent* a0) override { return this->note("setLayout", a0); }
    RESULT setSizePolicy(int a0, int a1, unsigned int a2, unsigned int a3) override {
        return this->note("setSizePolicy", a0, a1, a2, a3);
    }
    RESULT sizePolicy(int& a0, int& a1, unsigned int& a2, unsigned int& a3) override {
        return this->note("sizePolicy", a0, a1, a2, a3);
    }
    RESULT create(IComponent* a0) override { return this->note("create", a0); }
    // There is no output parameter, so the answer can reach the caller only through the RESULT
    // that note returns.
    RESULT ownsAction(const kiv::Feature& a0) override { return this->note("ownsAction", a0); }
    RESULT setActionFeature(const kiv::Feature& a0) override {
        return this->note("setActionFeature", a0);
    }
    RESULT addChild(const kiv::Feature& a0) override { return this->note("addChild", a0); }
    RESULT startTimer(int a0, int& a1) override { return this->note("startTimer", a0, a1); }
    RESULT killTimer(int a0) override { return this->note("killTimer", a0); }
    RESULT move(int a0, int a1) override { return this->note("move", a0, a1); }
    RESULT update() override { return this->note("update"); }
    RESULT updateGeometry() override { return this->note("updateGeometry"); }
    RESULT resize(int a0, int a1) override { return this->note("resize", a0, a1); }
    RESULT setFocus() override { return this->note("setFocus"); }
    // callsOf matches by prefix: on entries that start with the method name, "show" also finds
    // "showFullScreen" and "showNormal", just as "setFocus" also finds "setFocusGroup".
    RESULT show() override { return this->note("show"); }
    RESULT showFullScreen() override { return this->note("showFullScreen"); }
    RESULT showMaximized() override { return this->note("showMaximized"); }
    RESULT showMinimized() override { return this->note("showMinimized"); }
    RESULT showNormal() override { return this->note("showNormal"); }
    RESULT hide() override { return this->note("hide"); }
    RESULT createWidget(IComponent* a0) override { return this->note("createWidget", a0); }
    RESULT stackUnder(IComponent* a0) override { return this->note("stackUnder", a0); }
    RESULT setMask(int a0, int a1, int a2, int a3) override {
        return this->note("setMask", a0, a1, a2, a3);
    }
    RESULT clearMask() override { return this->note("clearMask"); }
    RESULT setMouseFocus() override { return this->note("setMouseFocus"); }
    RESULT renderToImage(int a0, int a1, const kiv::data::Record& a2, IComponent*& a3) override {
        return this->note("renderToImage", a0, a1, a2, a3);
    }
    // The longest argument list here: a5 and a6 are the outputs, passed to note by name like the
    // inputs before them.
    RESULT createForUiDesign(int a0, int a1, const kiv::data::Record& a2, bool a3, int a4,
                             IComponent*& a5, bool& a6) override {
        return this->note("createForUiDesign", a0, a1, a2, a3, a4, a5, a6);
    }

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* a0) override {
        // The interface wants a bool here, so note's RESULT is dropped and the caller sees success
        // whatever note returned.
        this->note("setFocusGroup", a0);
        return true;
    }
    bool clearFocusGroup() override {
        this->note("clearFocusGroup");
        return true;
    }
    RESULT focusNotify() override { return this->note("focusNotify"); }
    RESULT focusNotifyAlt() override { return this->note("focusNotifyAlt"); }
};

}  // namespace grid3test
