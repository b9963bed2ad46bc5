#pragma once
// What every render and every editor of the bundle does unless its class says otherwise: the
// view grid's RenderBase and EditorBase, and renders that keep their formatter.

#include <string>
#include <vector>

#include "kiv.grid/cellstatus.h"
#include "kiv.grid/editorbase.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/renderbase.h"
#include "kiv.mvc/plugnames.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

using grid::EditorBase;
using grid::EditorEventHandler;
using grid::RenderBase;

// A render that keeps the formatter it is given (held weakly) and offers it as "formator".
template <class I>
class FormattingRenderBase : public RenderBase<I> {
public:
    IComponent* formator() override { return formator_.get(); }
    RESULT setFormator(IComponent* formator) override {
        formator_.assign(formator);
        return RESULT_OK;
    }

private:
    ComponentWeakHandle formator_;
};

}  // namespace kiv::mvc
