#pragma once
// A record template as a component: scripts and modules fill a template's fields and row
// sizes through it. Every operation answers 0 while no template is attached, except the
// stretch scale and the one-argument no-op. The operation order is fixed.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class RecordTemplateData;

class IRecordTemplate : public BasicComponent {
public:
    KIV_INTERFACE(IRecordTemplate, "kiv.grid.IRecordTemplate")

    virtual RESULT setId(const std::string& name) = 0;
    virtual RESULT id(std::string& name) = 0;
    virtual RESULT fieldCount(int& count) = 0;
    virtual RESULT axisCount(int& count) = 0;
    virtual RESULT pixelsSizeTotal(int& size) = 0;
    virtual RESULT setDefaultSize(int size) = 0;
    virtual RESULT defaultSize(int& size) = 0;
    virtual RESULT setStretchMaxScale(int scale) = 0;
    virtual RESULT stretchMaxScale(int& scale) = 0;
    // The engine's template, in process only: no procedure.
    virtual RESULT attachTemplate(RecordTemplateData* data) = 0;
    virtual RESULT setField(const std::string& name, int column, int row, int columnSpan,
                            int rowSpan, const std::string& cellType, const std::string& style,
                            int required) = 0;
    virtual RESULT field(const std::string& name, int& column, int& row, int& columnSpan,
                         int& rowSpan, std::string& cellType, std::string& style,
                         int& required) = 0;
    virtual RESULT fieldAt(int index, std::string& name, int& column, int& row, int& columnSpan,
                           int& rowSpan, std::string& cellType, std::string& style,
                           int& required) = 0;
    virtual RESULT removeField(const std::string& name) = 0;
    virtual RESULT clearFields() = 0;
    virtual RESULT addSize(int size) = 0;
    virtual RESULT size(int index, int& size) = 0;
    virtual RESULT reservedTemplateOperation(int value) = 0;
    virtual RESULT clearSizes() = 0;
    virtual RESULT update() = 0;
};

}  // namespace kiv::grid
