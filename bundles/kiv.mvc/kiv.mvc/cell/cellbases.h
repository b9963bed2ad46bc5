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
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

using grid::DrawContext;
using grid::EditorBase;
using grid::EditorEventHandler;
using grid::KeyInfo;
using grid::MouseInfo;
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

// Qt key codes the editors act on.
constexpr int kSpaceKey = 0x20;
constexpr int kReturnKey = 0x01000004;
constexpr int kEnterKey = 0x01000005;

// An editor bound to a cell: it keeps the host, row and field of `create` and offers the four
// reports as its own procedures, each passed on to the host by name.
template <class I>
class ReportingEditorBase : public EditorBase<I> {
public:
    IComponent* model() override { return host_; }
    RESULT create(IComponent* host, grid::RowHandle row, const std::string& field, IComponent*,
                  IComponent*) override {
        host_ = host;
        this->setLocation(row, field);
        return RESULT_OK;
    }
    RESULT endEdit(IComponent*) override { return this->tellHandler("endEdit"); }
    RESULT cancelEdit(IComponent*) override { return this->tellHandler("cancelEdit"); }
    RESULT nextEdit(IComponent*) override { return this->tellHandler("nextEdit"); }
    RESULT onEditorDataChanged(IComponent*) override {
        return this->tellHandler("onEditorDataChanged");
    }

protected:
    // A released Return or Enter moves on to the next cell; other keys are not handled (3).
    RESULT nextOnReturn(const KeyInfo* key) {
        if (key == nullptr || key->pressed) return RESULT_OK;
        if (key->key == kReturnKey || key->key == kEnterKey) return this->tellHandler("nextEdit");
        return RESULT_OK;
    }

private:
    IComponent* host_ = nullptr;  // the grid, never released here
};

}  // namespace kiv::mvc
