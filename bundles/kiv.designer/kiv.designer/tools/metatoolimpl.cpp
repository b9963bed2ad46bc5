/*
 * Turns a spreadsheet workbook into a meta definition in XML. The constructor picks and creates
 * the spreadsheet component, and generate passes the workbook through it, the conversion and the
 * file write, stopping at the first stage that fails. Outcomes travel in ok and message, because
 * generate returns RESULT_OK on each of its paths.
 */
#include "kiv.designer/tools/metatoolimpl.h"

#include "kiv.designer/application/applicationoptions.h"
#include "kiv.designer/tools/metaconversion.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/runtime/config.h"

namespace kiv::designer {

MetaToolImpl::MetaToolImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    data::Record classes;
    // This default stands when the configuration section cannot be read.
    std::string excelClass = "kiv.mvc.Excel";
    if (readConfig("kiv.designer.MetaTool", classes))
        classes.getValueByName("excelClass", excelClass);
    excel_.____attach(createComponent(excelClass, nullptr));
}

MetaToolImpl::~MetaToolImpl() {
    // The component was created without a parent, so the runtime data does not release it and the
    // handle has to.
    excel_.____detach(true);
    runtimeData().release();
}

RESULT MetaToolImpl::generate(const std::wstring& source, const std::wstring& output, bool& ok,
                              std::wstring& message) {
    data::Record workbook;
    std::wstring path = source;
    if (!excel_.isValid() ||
        callProcedure(excel_.component(), "readWorkbook", path, workbook) != RESULT_OK) {
        ok = false;
        message += L"\n模型定义" + source + L"名称错误,请检查!";
        return RESULT_OK;
    }
    MetaManifest manifest;
    data::Record option;
    readConfig(ApplicationOptions::kRecordName, option);
    option.getValueByName("vendor", manifest.vendor);
    // Each call makes a new code, so two runs over one workbook carry different ones.
    manifest.dynamicCode = generateGuid();
    std::string definition;
    std::wstring error;
    if (!convertWorkbook(workbook, manifest, definition, error)) {
        ok = false;
        // The converter's error replaces the text passed in, while the other outcomes append to
        // it.
        message = error;
        return RESULT_OK;
    }
    // The file is replaced atomically: a failed write leaves no partial file.
    ok = saveXMLText(definition, output) == RESULT_OK;
    message += L"\n元模型:" + output + (ok ? L"生成成功!" : L"生成失败!");
    return RESULT_OK;
}

}  // namespace kiv::designer
