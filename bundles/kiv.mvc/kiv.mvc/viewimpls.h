#pragma once
// The bundle's data views, view set, navigator, selector and property view as built so far:
// components that answer their interfaces; their behaviour comes with the views.

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/viewbases.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class FormViewImpl : public GridViewBase<IFormView> {};
class GridFormViewImpl : public GridViewBase<IGridFormView> {};
class RepeatViewImpl : public GridViewBase<IRepeatView> {};

// Draws nothing yet; it keeps the title it is given.
class ChartViewImpl : public GridViewBase<IChartView> {
public:
    RESULT setTitle(const std::wstring& title) override {
        title_ = title;
        return RESULT_OK;
    }
    RESULT getTitle(std::wstring& title) override {
        title = title_;
        return RESULT_OK;
    }

private:
    std::wstring title_;
};

// Draws nothing yet; its binding reads empty.
class DocViewImpl : public GridViewBase<IDocView> {
public:
    RESULT getBinding(std::string& binding) override {
        binding.clear();
        return RESULT_OK;
    }
};



}  // namespace kiv::mvc
