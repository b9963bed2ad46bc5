// A stand-in of the component designer's bundle for the application's tests: a drawing editor
// that sends its run signal on request.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_OK;

// A drawing editor whose "run" sends its run signal once.
class DrawingEditorDouble : public kiv::PassiveComponent {
public:
    static constexpr const char* kRunSignal = "kiv.pxlt.signal.pxleditor.pxlRun";
    static constexpr const char* kRunKey = "!ZAkiv.pxlt.PxlAppType #C !7";

    RESULT run(int type, const std::wstring& url, bool flag) {
        int sentType = type;
        std::wstring sentUrl = url;
        bool sentFlag = flag;
        void* args[] = {kiv::ProcArgs::countSlot(3), &sentType, &sentUrl, &sentFlag};
        runtimeData().sendEvent(kiv::EventId(kRunSignal, kRunKey), args);
        return RESULT_OK;
    }
    RESULT setDocumentUrl(const std::wstring&, const kiv::data::Record&) { return RESULT_OK; }
    RESULT createEditor() { return RESULT_OK; }
    RESULT save() { return RESULT_OK; }
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxlt");
    bundle.known({"kiv.IComponent", "kiv.workbench.feature.Editor"});
    bundle.enumDefine("PxlAppType", {{"none", 0}, {"run", 1}, {"simulate", 2}});
    bundle.signal(DrawingEditorDouble::kRunSignal, DrawingEditorDouble::kRunKey,
                  "the user runs the drawing");
    bundle.interface("kiv.pxlt.IPXLEditor", "kiv.IComponent");
    bundle.component<DrawingEditorDouble>("kiv.pxlt.PXLEditor")
        .interface("kiv.pxlt.IPXLEditor")
        .feature("kiv.workbench.feature.Editor")
        .signal(DrawingEditorDouble::kRunSignal, DrawingEditorDouble::kRunKey)
        .procedure<&DrawingEditorDouble::run>("run", "!l #C !7")
        .procedure<&DrawingEditorDouble::setDocumentUrl>("setDocumentUrl", "#C #x")
        .procedure<&DrawingEditorDouble::createEditor>("createEditor", "")
        .procedure<&DrawingEditorDouble::save>("save", "");
}

}  // namespace

KIV_BUNDLE(declareBundle)
