#pragma once
// SignalPage: the property view's page of the selected object's signals, two columns: the
// signal and the script function it calls. A double click on a row asks for the signal's
// function (made when there is none) through `onOpen`.

#include <QTreeWidget>
#include <functional>
#include <vector>

#include "kiv.designer/views/signalrows.h"

namespace kiv::designer {

class SignalPage : public QTreeWidget {
public:
    explicit SignalPage(QWidget* parent = nullptr);

    void setRows(const std::vector<SignalRow>& rows);
    const std::vector<SignalRow>& rows() const { return rows_; }

    std::function<void(const SignalRow&)> onOpen;

private:
    std::vector<SignalRow> rows_;
};

}  // namespace kiv::designer
