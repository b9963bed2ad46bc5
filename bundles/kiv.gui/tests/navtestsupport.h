#pragma once
// What the navigation widgets' tests share: a site-map window as the widgets see it (it hands
// out icons, images, actions and custom records from tables the test fills, and notes clicks,
// closed pop-ups and module requests), an action that counts its runs, and pictures and wheel
// turns of widgets.

#include <QIcon>
#include <QImage>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kiv.common/features.h"
#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace navtest {

// A square icon of one colour.
QIcon plainIcon(const QColor& color, int side = 16);
// The widget rendered on black.
QImage shotOf(QWidget* widget);
// One wheel turn over the widget.
void sendWheel(QWidget* widget, int delta);

class CountedAction : public kiv::Action {
public:
    explicit CountedAction(const std::string& id) { create(id, L"", nullptr, ""); }
    void onRun() override { ++runs; }
    int runs = 0;
};

class FakeNavHandler : public kiv::gui::INavBarEventHandler {
public:
    struct Click {
        kiv::gui::IUiNav* sender;
        std::string id;
    };
    struct ModuleRequest {
        std::string id;
        std::wstring module;
        int scope;
    };

    kiv::IComponent* windowComponent() override { return window; }
    bool image(const std::wstring& url, QImage& out) override;
    bool icon(const std::wstring& url, QIcon& out) override;
    void itemClicked(kiv::gui::IUiNav* sender, const kiv::data::RecordRef& item) override;
    void closePopup(const std::string& name, QEvent* event) override;
    kiv::gui::CachedModule* findCachedModule(const std::string& id) override;
    kiv::Feature* createModule(const std::string& id, const std::wstring& module,
                               int scope) override;
    bool releaseCachedModule(const std::string& id, QWidget* parent) override;
    kiv::Action* getAction(const std::string& id) override;
    void registerAction(kiv::Action* action) override;
    const std::string& sitemapName() override { return name; }
    const kiv::data::Record& customRecord(const std::string& id) override;

    kiv::IComponent* window = nullptr;
    std::string name = "nav";
    std::map<std::wstring, QImage> images;
    std::map<std::wstring, QIcon> icons;
    std::map<std::string, kiv::Action*> actions;
    std::map<std::string, bool> selected;  // becomes the custom record's "selected"
    std::vector<Click> clicks;
    // Runs after a click is noted, when set.
    std::function<void()> whenClicked;
    std::vector<std::string> closedPopups;
    std::vector<ModuleRequest> moduleRequests;
    std::vector<std::string> released;
    std::vector<std::string> registered;
    // What createModule answers (unbound unless the test binds it).
    kiv::common::feature::Module made;

private:
    kiv::data::Record custom_;
};

}  // namespace navtest
