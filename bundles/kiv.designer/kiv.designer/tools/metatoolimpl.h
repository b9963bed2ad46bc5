#pragma once
// "kiv.designer.MetaTool": reads a workbook through the spreadsheet component ("kiv.mvc.Excel",
// or the class the configuration section "kiv.designer.MetaTool" names as "excelClass") and
// writes its meta definition as XML. The vendor is "vendor" of "kiv.designer.option".

#include <string>

#include "kiv.designer/handles.h"
#include "kiv.designer/imetatool.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class MetaToolImpl : public kit::PropertiesByName<IMetaTool> {
public:
    MetaToolImpl(MetaObject* meta, IComponent* parent);
    ~MetaToolImpl() override;

    RESULT generate(const std::wstring& source, const std::wstring& output, bool& ok,
                    std::wstring& message) override;
    RESULT noOperation(const std::wstring&, const std::wstring&, const std::wstring&, bool&,
                       std::wstring&) override {
        return RESULT_OK;
    }

private:
    ExcelHandle excel_;
};

}  // namespace kiv::designer
