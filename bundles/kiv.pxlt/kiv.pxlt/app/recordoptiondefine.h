#pragma once
// RecordOptionDefine: the option definition of the component designer's application as its
// procedure table serves it, a record, where the workbench's own application interface carries
// it as text. The application answers 3 with an empty record and keeps nothing it is given.

#include "kiv/base/result.h"

namespace kiv::data {
class Record;
}

namespace kiv::pxlt {

class RecordOptionDefine {
public:
    virtual ~RecordOptionDefine() = default;
    virtual RESULT optionDefineRecord(data::Record& out) = 0;
    virtual RESULT setOptionDefineRecord(const data::Record& define) = 0;
};

}  // namespace kiv::pxlt
