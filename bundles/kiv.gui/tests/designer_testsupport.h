#pragma once
// A design layer of the tests' own over a plain surface, owned by a UI view component so that
// its signals can be heard; components are made by id from the GUI bundle.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/iteminfo.h"
#include "kiv.gui/signals.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"

namespace designertest {

namespace ui = kiv::gui::ui;
using kiv::data::Record;

class DesignLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_.resize(800, 600);
        layer_->createRoot();
        layer_->setGeometry(surface_.rect());
        save_.create("save", L"save", nullptr, "");
        save_.setEnabled(false);
        layer_->saveAction().attach(&save_);
        ASSERT_TRUE(
            guitest::listen(view_.get(), spy_.get(),
                            {kiv::gui::kDesignerRenamedSignal, kiv::gui::kDesignerSelectedSignal,
                             kiv::gui::kDesignerRemovedSignal, kiv::gui::kDesignerModifiedSignal,
                             kiv::gui::kDesignerCopySignal}));
        surface_.show();
    }
    void TearDown() override {
        layer_->releaseMadeComponents();
        save_.destroy();
    }

    // A node made as the UI view adds one: named by "id" when given.
    ui::Node* add(const std::string& path, const std::string& classId, const std::string& id,
                  const Record& properties = Record(), int index = -1) {
        Record withId;
        withId.copyFrom(properties, true);
        if (!id.empty()) withId.setValueByName("id", id);
        kiv::gui::ItemInfo what;
        what.classId = classId;
        kiv::IComponent* made = nullptr;
        if (!layer_->addComponent(path, what, withId, index, made)) return nullptr;
        const std::size_t dot = path.rfind('.');
        return layer_->nodeAt(path.substr(0, dot + 1) + id);
    }
    // A spacer added as the view adds one, without a name: "Spacer" and a number.
    bool addSpacer(const std::string& path) {
        kiv::gui::ItemInfo what;
        what.classId = "kiv.gui.Spacer";
        kiv::IComponent* made = nullptr;
        return layer_->addComponent(path, what, Record(), -1, made);
    }
    // A node made as a palette drop makes one: with a generated name.
    ui::Node* drop(QWidget* parent, const std::string& classId, const std::string& name,
                   const QPoint& at = QPoint(0, 0)) {
        return ui::Node::of(
            layer_->createDesignWidget(parent, classId, at, 80, 24, Record::nil(), name, true));
    }
    std::vector<std::wstring> heard(const std::wstring& prefix) {
        return guitest::heard(spy_.get(), prefix);
    }

    kiv::IComponent* application_ = guitest::application();
    guitest::Made view_{"kiv.gui.UiView"};
    guitest::Made spy_{"kiv.guitest.Spy"};
    QWidget surface_;
    ui::DesignLayer* layer_ = new ui::DesignLayer(&surface_, view_.get());
    kiv::Action save_;
};

// Property records: Props().with("Label", "_label", text).record.
struct Props {
    template <class T>
    Props& with(const char* name, const char* key, const T& value) {
        record.push(name).setValueByName(key, value);
        return *this;
    }
    Record record;
};

// One property record of one value.
struct One {
    template <class T>
    One(const char* name, const char* key, const T& value) : record(name) {
        record.setValueByName(key, value);
    }
    Record record;
};

}  // namespace designertest
