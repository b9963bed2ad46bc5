/*
 * Maps type texts to value-buffer codes, makes date-time field buffers, appends frame values to
 * them and passes a view to its chart. chartValueType yields the code that makeChartFieldBuffer
 * takes, with 0 as the shared mark for a type that is not charted. appendFrameValue then picks the
 * frame getter from the interface the value buffer offers, so the type text is not needed again.
 */
#include "kiv.dkmcommon/chartsupport.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv/component/procargs.h"

namespace kiv::dkmcommon {

namespace {

template <class Buffer, class T>
bool appendTyped(IComponent* values, IDateTimeBuffer* axis, long long axisValue, RESULT read,
                 T value, int status) {
    // The value goes in before its axis point, so a refused value leaves no axis point without a
    // value; nothing is appended unless the read succeeded with status 1.
    Buffer* typed = Buffer::cast(values);
    if (typed == nullptr || read != RESULT_OK || status != 1) return false;
    if (typed->append(value) != RESULT_OK) return false;
    axis->append(axisValue);
    return true;
}

}  // namespace

int chartValueType(const std::string& typeText) {
    if (typeText == "double") return kDoubleBufferType;
    if (typeText == "bool") return kBoolBufferType;
    if (typeText == "int32") return kInt32BufferType;
    if (typeText == "uint32") return kUInt32BufferType;
    return 0;
}

bool makeChartFieldBuffer(SimpleFieldBuffer& out, int valueType, const std::string& name) {
    // Type 0 is turned away before create runs, so out stays as it was.
    if (valueType == 0 || !SimpleFieldBuffer::create(out)) return false;
    out->setValueType(valueType);
    out->setAxisType(kDateTimeBufferType);
    out->setFieldName(name);
    return true;
}

bool appendFrameValue(IComponent* fieldBuffer, IFrame& frame, const std::string& name,
                      long long axisValue) {
    IFieldBuffer* buffer = IFieldBuffer::cast(fieldBuffer);
    if (buffer == nullptr) return false;
    IDateTimeBuffer* axis = IDateTimeBuffer::cast(buffer->axisBuffer());
    IComponent* values = buffer->valueBuffer();
    if (axis == nullptr || values == nullptr) return false;
    int status = 0;
    int tag = 0;
    if (values->as(kDoubleBufferId) != nullptr) {
        double v = 0;
        const RESULT read = frame.getDouble(name, v, status, tag);
        return appendTyped<IDoubleBuffer>(values, axis, axisValue, read, v, status);
    }
    if (values->as(kBoolBufferId) != nullptr) {
        bool v = false;
        const RESULT read = frame.getBool(name, v, status, tag);
        return appendTyped<IBoolBuffer>(values, axis, axisValue, read, v, status);
    }
    if (values->as(kInt32BufferId) != nullptr) {
        int v = 0;
        const RESULT read = frame.getInt32(name, v, status, tag);
        return appendTyped<IInt32Buffer>(values, axis, axisValue, read, v, status);
    }
    if (values->as(kUInt32BufferId) != nullptr) {
        unsigned int v = 0;
        const RESULT read = frame.getUInt32(name, v, status, tag);
        return appendTyped<IUInt32Buffer>(values, axis, axisValue, read, v, status);
    }
    return false;
}

void tellChartOfView(IComponent* chart, IChartView* view) {
    if (chart == nullptr) return;
    // The argument array holds addresses, so the view is first converted to IComponent* in a local
    // whose address fills the slot after the count.
    IComponent* shown = view;
    void* args[] = {ProcArgs::countSlot(1), &shown};
    chart->kpc(kSetChartViewProcedure, args);
}

}  // namespace kiv::dkmcommon
