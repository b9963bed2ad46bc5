#pragma once
// Component editors for the tests of the views that follow them: one made directly on a
// drawing, its drawing view, the ids of what is selected there and its script tab.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv/component/componentfactory.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kx/value/objectref.h"
#include "kx/view/uiview.h"

namespace pxlttest {

// The caller releases it.
inline kiv::pxlt::PXLEditorImpl* makeComponentEditor(const std::wstring& url) {
    kiv::MetaObject* meta = kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PXLEditor");
    EXPECT_NE(meta, nullptr);
    if (meta == nullptr) return nullptr;
    auto* editor = new kiv::pxlt::PXLEditorImpl(meta, nullptr);
    kiv::data::Record data;
    std::wstring shown = url;
    EXPECT_EQ(kivtest::call(editor, "setDocumentUrl", shown, data), kiv::RESULT_OK);
    return editor;
}

inline kx::View& drawingOf(kiv::IComponent* editor) {
    return kiv::pxlt::PXLEditorImpl::pxlView(editor)->kxview();
}

inline std::vector<std::string> selectedIds(kiv::IComponent* editor) {
    std::vector<kx::DbObjectReader> selected;
    drawingOf(editor).getSelection(selected, false);
    std::vector<std::string> ids;
    for (const kx::DbObjectReader& reader : selected) ids.push_back(reader.id());
    return ids;
}

// The script tab beside the drawing tab of the editor's widget.
inline kiv::pxlt::LuaScriptor* scriptEditorOf(kiv::IComponent* editor) {
    for (QWidget* up = kiv::pxlt::PXLEditorImpl::pxlView(editor); up != nullptr;
         up = up->parentWidget()) {
        if (auto* ui = dynamic_cast<kiv::pxlt::PXLWidget*>(up)) return ui->scriptEditor();
    }
    return nullptr;
}

}  // namespace pxlttest
