/*
 * Gives the tests of the designer's tools a fixture that builds tool components inside the test
 * binary and answers their path questions from a script. The fixture starts the Qt application and
 * the bundles, resets the tools' configurations and installs its pickers. A test then queues
 * answers, makes a tool with local, drives it, and compares the noted questions, the shown texts
 * and the stored settings. Tear-down takes the pickers out and releases the components before the
 * base fixture ends.
 */
#pragma once
// What the tests of the designer's dialogs and tools share: components of the bundle made in
// this binary (so that the scripted pickers reach them), line edits of the GUI bundle, and
// pickers that answer from a script and note what they were asked.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "designertesting.h"
#include "kiv.designer/pathpickers.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/bundlecomponenttest.h"

namespace designertest {

// The text a line edit component shows.
inline std::wstring shownText(kiv::IComponent* lineEdit) {
    // The property arrives as a record, so the text is taken from its _text value. The component
    // is used unchecked and must not be null.
    kiv::data::Record out;
    kiv::Order order;
    lineEdit->getProperty("Text", out, order);
    std::wstring text;
    out.getValueByName("_text", text);
    return text;
}

// File and folder questions share one answer queue, used first in, first out. With answers {"a",
// ""} the first pick gives "a", the second is cancelled, and so is a third, because the script has
// run out.
class ScriptedPickers : public kiv::designer::PathPickers {
public:
    std::wstring openFile(const std::wstring& caption, const std::wstring& folder,
                          const std::wstring& filter) override {
        // Noted before the answer is fetched, so a cancelled pick is recorded too, for example as
        // file(Open|/tmp|*.xml).
        asked.push_back("file(" + kiv::toString(caption) + "|" + kiv::toString(folder) + "|" +
                        kiv::toString(filter) + ")");
        return next();
    }
    std::wstring chooseFolder(const std::wstring& caption) override {
        asked.push_back("folder(" + kiv::toString(caption) + ")");
        return next();
    }
    void question(const std::wstring& title, const std::wstring& text) override {
        // A question takes nothing from the answers, so it does not shift the script for later
        // picks.
        asked.push_back("question(" + kiv::toString(title) + "|" + kiv::toString(text) + ")");
    }

    std::deque<std::wstring> answers;  // empty answer: cancelled
    std::vector<std::string> asked;

private:
    std::wstring next() {
        if (answers.empty()) return std::wstring();
        // Copied first, since pop_front destroys the element.
        std::wstring answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Lets unique_ptr give a component back through release() instead of delete.
struct Releaser {
    void operator()(kiv::IComponent* component) const {
        if (component != nullptr) component->release();
    }
};

class ToolsTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        // The Qt application is made before the bundles are loaded.
        qtApplication();
        useBundles();
        useRunTreeLibrary();
        kiv::data::Record empty;
        for (const char* name : {"kiv.designer.bundlegenerator", "kiv.designer.databasegenerator",
                                 "kiv.designer.option", "kiv.designer.MetaTool"}) {
            kiv::writeConfig(name, empty);
        }
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        // Widget components make their Qt widgets under the GUI application.
        ASSERT_NE(make("kiv.gui.Application"), nullptr);
        kiv::designer::setPathPickers(&pickers);
    }
    void TearDown() override {
        // The pickers are a member of this fixture, so the global pointer is cleared before they
        // go.
        kiv::designer::setPathPickers(nullptr);
        own.clear();
        BundleComponentTest::TearDown();
    }

    // A component of the designer's class made in this binary.
    template <class Impl>
    Impl* local(const char* classId) {
        // The class description comes from the factory, but the object is constructed here from
        // Impl. An unknown class fails the test and yields null, which callers have to check.
        kiv::MetaObject* meta = kiv::ComponentFactory::instance().findMetaObject(classId);
        EXPECT_NE(meta, nullptr) << classId;
        if (meta == nullptr) return nullptr;
        auto* made = new Impl(meta, nullptr);
        // The fixture owns the component; the returned pointer is good until own is cleared.
        own.emplace_back(made);
        return made;
    }
    kiv::IComponent* lineEdit(const std::wstring& text = std::wstring()) {
        kiv::IComponent* edit = make("kiv.gui.LineEdit");
        // This local hides the free function shownText within the method.
        std::wstring shownText = text;
        if (edit != nullptr) kiv::callProcedure(edit, "setText", shownText);
        return edit;
    }
    static std::wstring shown(kiv::IComponent* lineEdit) { return shownText(lineEdit); }
    static void setShown(kiv::IComponent* lineEdit, const std::wstring& text) {
        std::wstring shownText = text;
        kiv::callProcedure(lineEdit, "setText", shownText);
    }
    static std::wstring stored(const char* configuration, const char* key) {
        kiv::data::Record record;
        kiv::readConfig(configuration, record);
        std::wstring value;
        record.getValueByName(key, value);
        return value;
    }

    ScriptedPickers pickers;
    std::vector<std::unique_ptr<kiv::IComponent, Releaser>> own;
};

}  // namespace designertest
