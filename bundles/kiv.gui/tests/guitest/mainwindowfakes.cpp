/*
 * Registers two test components with a bundle: a close handler whose reply to a close request is
 * set beforehand, and a dock that builds its widget while it is constructed. The handler keeps its
 * answer and its count per instance, so a test must set and read the same instance that gets the
 * requests.
 */
#include "mainwindowfakes.h"

#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kWidgetEventHandler = "kiv.gui.feature.WidgetEventHandler";

class CloseHandler : public kiv::BasicComponent {
public:
    // Counts before answering, so a refused request counts too. After setCloseAnswer(n) each
    // request returns n cast to RESULT, until another answer is set.
    RESULT requestClose() {
        ++requests_;
        return static_cast<RESULT>(answer_);
    }
    RESULT setCloseAnswer(int answer) {
        answer_ = answer;
        return kiv::RESULT_OK;
    }
    // Reading leaves the count as it is: after two requests, two reads both give 2.
    RESULT closeRequests(int& out) {
        out = requests_;
        return kiv::RESULT_OK;
    }

private:
    int answer_ = kiv::RESULT_OK;
    int requests_ = 0;
};

class FakeDock : public kiv::gui::WidgetComponent<kiv::gui::IWidget, UiFakeDock> {
public:
    FakeDock(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        create(nullptr);
    }
};

}  // namespace

void declareMainWindowFakes(kiv::kit::BundleBuilder& bundle) {
    bundle.known({kWidgetEventHandler});
    bundle.interface("kiv.guitest.ICloseHandler");
    bundle.component<CloseHandler>("kiv.guitest.CloseHandler")
        .interface("kiv.guitest.ICloseHandler")
        .feature(kWidgetEventHandler)
        .procedure<&CloseHandler::requestClose>("requestClose", "")
        .procedure<&CloseHandler::setCloseAnswer>("setCloseAnswer", "!l")
        .procedure<&CloseHandler::closeRequests>("closeRequests", ")l");
    bundle.interface("kiv.guitest.IFakeDock", "kiv.gui.IWidget");
    bundle.component<FakeDock>("kiv.guitest.FakeDock").interface("kiv.guitest.IFakeDock");
}

}  // namespace guitest
