#pragma once
// What the tests of whole screens share: the Qt application, UI definitions written as record
// XML or in the binary form under resource define names, and a created UI view under a parent
// widget that goes with the test.

#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <string>
#include <vector>

#include "kiv.gui/widget/iwidget.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/base/bytearray.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/metaobject.h"
#include "kivtest/bundletesting.h"
#include "mvcviewtesting.h"

namespace mvctest {

class ScreenTest : public MvcViewTest {
protected:
    void SetUp() override {
        kivtest::testApplication();
        MvcViewTest::SetUp();
    }

    // The record in its binary form under a fresh resource define name.
    std::string defineDataFile(const std::string& name, const kiv::data::Record& record) {
        kiv::ByteArray bytes;
        EXPECT_TRUE(record.write(bytes));
        QFile file(QString::fromStdWString(pathOf(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.getBuffer()), bytes.size());
        file.close();
        return defineName(name);
    }
    // A file of the test folder with that text under a fresh resource define name.
    std::string defineTextFile(const std::string& name, const std::string& text) {
        QFile file(QString::fromStdWString(pathOf(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        return defineName(name);
    }

    // A created UI view whose main widget lives under a parent widget of the test.
    kiv::mvc::IUIView* screen() {
        kiv::IComponent* parent = make("kiv.gui.Widget");
        EXPECT_EQ(kiv::gui::IWidget::cast(parent)->create(nullptr), kiv::RESULT_OK);
        auto* view = kiv::mvc::IUIView::cast(make(kiv::mvc::kUIViewClass));
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            EXPECT_EQ(view->create(parent), kiv::RESULT_OK);
        }
        return view;
    }

    // The registered ids with the class ids of their components ("" for null).
    static std::map<std::string, std::string> registry(kiv::mvc::IUIView* view,
                                                       const std::vector<std::string>& ids) {
        std::map<std::string, std::string> found;
        for (const std::string& id : ids) {
            kiv::IComponent* component = nullptr;
            if (view->findComponent(id, component) != kiv::RESULT_OK) continue;
            found[id] = classOf(component);
        }
        return found;
    }

    static std::string classOf(kiv::IComponent* component) {
        return component != nullptr ? component->metaObject().componentClass() : std::string();
    }

private:
    std::string defineName(const std::string& name) {
        static int serial = 0;
        const std::string id = "kiv.mvctest.file.screen" + std::to_string(++serial);
        EXPECT_TRUE(kiv::addResourceDefine(id, pathOf(name), kiv::DEFINE_FILE));
        return id;
    }
};

}  // namespace mvctest
