// kiv.workbenchtest: the doubles the workbench's tests make by id.

#include "kiv.workbench/features.h"
#include "kiv/kit/entry.h"
#include "workbenchtest/desktopdoubles.h"
#include "workbenchtest/doubles.h"

namespace workbenchtest {

namespace {

using kiv::kit::BundleBuilder;
using kiv::kit::componentType;

// Binds the ids the tests create components by to the C++ doubles. An id here must match its other
// uses as text: TestUi makes "kiv.workbenchtest.MainWindow", TestEditor makes
// "kiv.workbenchtest.FocusUnit", and the save question tests register "kiv.workbenchtest.Editor"
// for a document type.
void declareBundle(BundleBuilder& bundle) {
    namespace feature = kiv::workbench::feature;
    const kiv::kit::TypeRef application = componentType("kiv.workbench.IApplication");
    bundle.name("kiv.workbenchtest");
    // Every interface and feature named in the declarations below has its entry in this list.
    bundle.known({"kiv.IComponent", "kiv.workbench.IApplication", "kiv.workbench.IUi",
                  "kiv.workbench.IDesktopUi", "kiv.gui.IFocusUnit", feature::kEditor,
                  feature::kView, kiv::common::feature::kNetServer});
    // No procedures are listed: the double implements the interface's virtual methods directly, as
    // TestUi and TestFocusUnit do.
    bundle.component<TestApplication>("kiv.workbenchtest.Application")
        .interface("kiv.workbench.IApplication");
    bundle.component<TestUi>("kiv.workbenchtest.Ui").interface("kiv.workbench.IDesktopUi");
    // The window has no interface of its own beyond kiv.IComponent, so its two operations are
    // offered by name.
    bundle.component<TestMainWindow>("kiv.workbenchtest.MainWindow")
        .interface("kiv.IComponent")
        .procedure<&TestMainWindow::close>("close", "")
        .procedure<&TestMainWindow::flashWindow>("flashWindow", "");
    // The second string of a procedure has one item per parameter, two for setDocumentUrl and none
    // for save, so it has to change with the method's signature. Plug and slot names differ in
    // case: getPlug answers to "application", installPlugToSlot to "Application".
    bundle.component<TestEditor>("kiv.workbenchtest.Editor")
        .interface("kiv.IComponent")
        .feature(feature::kEditor)
        .procedure<&TestEditor::setDocumentUrl>("setDocumentUrl", "#C #x")
        .procedure<&TestEditor::createEditor>("createEditor", "")
        .procedure<&TestEditor::getChanged>("getChanged", ")7")
        .procedure<&TestEditor::getDocumentUrl>("getDocumentUrl", ")C )x")
        .procedure<&TestEditor::save>("save", "")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot("Application", application, true);
    bundle.component<TestFocusUnit>("kiv.workbenchtest.FocusUnit").interface("kiv.gui.IFocusUnit");
    // Offers no procedures and no focus unit, only the application plug and slot.
    bundle.component<TestView>("kiv.workbenchtest.View")
        .interface("kiv.IComponent")
        .feature(feature::kView)
        .plug("application", application)
        .plugSlot("Application", application, true);
    // DesktopEditor is declared under two ids. The second declaration leaves out getChanged,
    // onRequestClose and onOpen, so the class still has those methods but that id does not offer
    // them.
    bundle.component<DesktopEditor>("kiv.workbenchtest.DesktopEditor")
        .interface("kiv.IComponent")
        .feature(feature::kEditor)
        .procedure<&DesktopEditor::setDocumentUrl>("setDocumentUrl", "#C #x")
        .procedure<&DesktopEditor::createEditor>("createEditor", "")
        .procedure<&DesktopEditor::getChanged>("getChanged", ")7")
        .procedure<&DesktopEditor::getTitle>("getTitle", ")C")
        .procedure<&DesktopEditor::save>("save", "")
        .procedure<&DesktopEditor::onRequestClose>("onRequestClose", ")7")
        .procedure<&DesktopEditor::onOpen>("onOpen", "")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot("Application", application, true);
    // The same editor without "onOpen".
    bundle.component<DesktopEditor>("kiv.workbenchtest.EditorWithoutOpen")
        .interface("kiv.IComponent")
        .feature(feature::kEditor)
        .procedure<&DesktopEditor::setDocumentUrl>("setDocumentUrl", "#C #x")
        .procedure<&DesktopEditor::createEditor>("createEditor", "")
        .procedure<&DesktopEditor::getTitle>("getTitle", ")C")
        .procedure<&DesktopEditor::save>("save", "")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot("Application", application, true);
    bundle.component<DesktopView>("kiv.workbenchtest.DesktopView")
        .interface("kiv.IComponent")
        .feature(feature::kView)
        .procedure<&DesktopView::createView>("createView", "")
        .procedure<&DesktopView::getTitle>("getTitle", ")C")
        .procedure<&DesktopView::getDockArea>("getDockArea", ")l")
        .procedure<&DesktopView::show>("show", "!7")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"));
    // The class and its show method are the same as above; leaving out the procedure alone makes
    // this the view that lacks it.
    bundle.component<DesktopView>("kiv.workbenchtest.ViewWithoutShow")
        .interface("kiv.IComponent")
        .feature(feature::kView)
        .procedure<&DesktopView::createView>("createView", "")
        .procedure<&DesktopView::getTitle>("getTitle", ")C")
        .procedure<&DesktopView::getDockArea>("getDockArea", ")l")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"));
    // Neither an editor nor a view.
    bundle.component<kiv::PassiveComponent>("kiv.workbenchtest.Plain").interface("kiv.IComponent");
    // start and stop return RESULT_OK unless the test scripts another answer through Scripted.
    bundle.component<TestServer>("kiv.workbenchtest.Server")
        .interface("kiv.IComponent")
        .feature(kiv::common::feature::kNetServer)
        .procedure<&TestServer::start>("start", "")
        .procedure<&TestServer::stop>("stop", "");
}

}  // namespace

}  // namespace workbenchtest

// Stands outside the namespaces; the qualified name still reaches the function in the unnamed
// namespace, as both are in one translation unit.
KIV_BUNDLE(workbenchtest::declareBundle)
