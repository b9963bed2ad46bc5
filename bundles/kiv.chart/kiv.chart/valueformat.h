#pragma once
// A trace's values as its legend and read-out print them.

#include <QString>
#include <string>

#include "kiv/store/formatconversion.h"

namespace kiv::chart {

// The variable's format where a bound text takes it (kivcommon::isNumberFormat: one real
// conversion with literal text around it), else two decimals. Only the conversion itself is
// formatted; the text around it is copied, "%%" as "%". C locale digits; -0 reads as 0.
class ValueFormat {
public:
    explicit ValueFormat(const std::wstring& format = std::wstring());

    QString text(double value) const;

private:
    QString before_;
    FormatConversion conversion_;
    QString after_;
};

}  // namespace kiv::chart
