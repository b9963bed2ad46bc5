#pragma once
// The fixture of the cell-editor tests: an editor host bound to a DB view, with a notification
// spy as the binding's owner.

#include <QApplication>
#include <memory>

#include "celleditorhost.h"
#include "grid3testing.h"

namespace grid3test {

// A test with an editor host bound to a DB view, a notification spy as the binding's owner.
class HostedEditorTest : public Grid3Test {
protected:
    void TearDown() override {
        host.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Grid3Test::TearDown();
    }
    void hostOn(kiv::IComponent* view) {
        spy = make("kiv.grid3test.DBComponentSpy");
        host = std::make_unique<EditorHost>();
        host->setOwnerComponent(spy);
        host->setDBView(view);
    }
    // A DB view double holding the items (fillItems), with the host on it.
    void hostOnItems() {
        dbView = make("kiv.grid3test.DBView");
        fillItems(dbView);
        hostOn(dbView);
    }

    kiv::IComponent* spy = nullptr;
    kiv::IComponent* dbView = nullptr;
    std::unique_ptr<EditorHost> host;
};

}  // namespace grid3test
