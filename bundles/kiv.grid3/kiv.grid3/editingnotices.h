#pragma once
// EditingNotices<Base>: the DB view's notices and edit calls of a data-bound class whose Qt
// widget shows its value again with refreshValue() and ends or cancels a pending edit with
// commitEdit() and cancelEdit(). Each answers 3, also without the widget.

#include <string>

namespace kiv::grid3 {

template <class Base>
class EditingNotices : public Base {
public:
    RESULT onDataViewCursorChange(const std::string&) override { return refresh(); }
    RESULT onDataViewRedraw() override { return refresh(); }
    RESULT onDataViewRegen() override { return refresh(); }
    RESULT onDataViewValid() override { return refresh(); }
    RESULT onDataViewInvalid() override { return refresh(); }
    RESULT endEdit() override {
        if (auto* ui = this->binder().ui()) ui->commitEdit();
        return RESULT_OK;
    }
    RESULT cancelEdit() override {
        if (auto* ui = this->binder().ui()) ui->cancelEdit();
        return RESULT_OK;
    }

private:
    RESULT refresh() {
        if (auto* ui = this->binder().ui()) ui->refreshValue();
        return RESULT_OK;
    }
};

}  // namespace kiv::grid3
