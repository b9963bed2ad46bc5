#pragma once
// The view grid's text render, text editor and grid view as the MVC views meet them: the
// render and the editor keep the values and attributes they are given, the grid view writes
// its calls to its journal.

#include <string>
#include <string_view>

#include "griddoubles/griddouble.h"
#include "griddoubles/rendervalue.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/renderbase.h"
#include "kiv.mvc/cell/cellbases.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::mvctest {

// What a render or an editor was given: values and attributes by name, and whether it reports
// itself ready (it does not until told).
class CellRecording {
public:
    virtual ~CellRecording() = default;
    // The values by name; a double keeping one of them elsewhere writes it in when read.
    virtual const data::Record& values() const { return values_; }
    const data::Record& attributes() const { return attributes_; }
    void setReady(bool ready) { ready_ = ready; }

protected:
    mutable data::Record values_;
    data::Record attributes_;
    bool ready_ = false;
};

// The "value" the grid gives for each cell goes into the render's own slot; the other values
// are kept by name.
class RenderDouble : public GridDouble<grid::RenderBase<grid::IRender>>, public CellRecording {
public:
    using GridDouble::GridDouble;
    bool isReady() override { return ready_; }
    RESULT setValue(const std::string& name, const data::Variant& value) override {
        if (std::string_view(name) == kValueName) {
            value_.set(value);
        } else {
            values_.setValueByName(name, value);
        }
        return RESULT_OK;
    }
    RESULT setAttribute(const std::string& name, const data::Variant& value) override {
        attributes_.setValueByName(name, value);
        return RESULT_OK;
    }
    // The values by name, "value" among them once given.
    const data::Record& values() const override {
        if (value_.given()) values_.setValueByName(std::string(kValueName), value_.value());
        return values_;
    }

private:
    static constexpr std::string_view kValueName = "value";
    RenderValue value_;
};

class EditorDouble : public mvc::EditorBase<grid::IEditor>, public CellRecording {
public:
    EditorDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    bool isReady() override { return ready_; }
    RESULT setValue(const std::string& name, const data::Variant& value) override {
        values_.setValueByName(name, value);
        return RESULT_OK;
    }
    // The editor's attributes come through init.
    RESULT init(const std::string& name, const data::Variant& value) override {
        attributes_.setValueByName(name, value);
        return RESULT_OK;
    }
    // 0 for a name that was never given a value.
    RESULT getValue(const std::string& name, data::Variant& value) override {
        if (!values_.getValueByName(name, value)) return RESULT_NONE;
        return RESULT_OK;
    }
};

class IGridViewDouble : public BasicComponent {
public:
    KIV_INTERFACE(IGridViewDouble, "kiv.grid.IGridViewDouble")
};

// The grid view as the views use it: told its view model by plug, made a widget by name.
class GridViewDouble : public GridDouble<IGridViewDouble> {
public:
    using GridDouble::GridDouble;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        if (name != "ViewModel") return false;
        journal_.add("setViewModel " + describeComponent(plug));
        return true;
    }
    RESULT create(IComponent* parent) {
        journal_.add("create " + describeComponent(parent));
        return RESULT_OK;
    }
    RESULT update() {
        journal_.add("update");
        return RESULT_OK;
    }
};

}  // namespace kiv::mvctest
