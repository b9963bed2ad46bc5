/*
 * Two fake widgets for tests of design-time code are defined here and registered by name. One
 * plays a page container that answers from plain lists: a test fills it with setPages, lets the
 * code under test act, then reads pageCalls and getPages. The other gets its Qt widget only when
 * asked for a design instance and sets a size hint but no size.
 */
#include "designerfakes.h"

#include <string>
#include <vector>

#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

class PageContainerFake : public kiv::gui::WidgetComponent<kiv::gui::IWidget, kiv::gui::UiWidget> {
public:
    PageContainerFake(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        create(nullptr);
    }
    // The fake owns the pages from addPage, so whoever receives one must not release it. They go
    // in reverse order of creation, before the container gives up its own widget.
    ~PageContainerFake() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->release();
        binder().releaseWidget();
    }
    // Not logged, so preparing a test leaves pageCalls empty. The index is not checked against the
    // number of titles.
    RESULT setPages(const std::vector<std::wstring>& titles, int current) {
        titles_ = titles;
        current_ = current;
        return kiv::RESULT_OK;
    }
    // Reading empties the log, so each call returns only what was asked since the last one.
    RESULT pageCalls(std::vector<std::string>& out) {
        out = calls_;
        calls_.clear();
        return kiv::RESULT_OK;
    }
    RESULT getPages(std::vector<std::wstring>& titles, int& current) {
        titles = titles_;
        current = current_;
        return kiv::RESULT_OK;
    }
    // Logs and stores the index unchecked: setCurrentPage(2) adds "setCurrentPage 2", and getPages
    // then reports 2.
    RESULT setCurrentPage(int index) {
        calls_.push_back("setCurrentPage " + std::to_string(index));
        current_ = index;
        return kiv::RESULT_OK;
    }
    RESULT addPage(IComponent*& page) {
        // Logged before the page is made, so a failed attempt shows in the log too.
        calls_.push_back("addPage");
        page = kiv::createComponent(std::string("kiv.gui.Label"), nullptr);
        // Leaves before the lists are touched: no title is added, and made_ never holds a null,
        // which the destructor relies on.
        if (page == nullptr) return kiv::RESULT_NONE;
        made_.push_back(page);
        // The new page goes to the end of the titles and the current index stays as it was.
        titles_.push_back(L"page");
        return kiv::RESULT_OK;
    }
    // Only logs the request. With three titles set, removePage(1) still leaves three in getPages,
    // and a page made by addPage lives on until the destructor.
    RESULT removePage(int index) {
        calls_.push_back("removePage " + std::to_string(index));
        return kiv::RESULT_OK;
    }
    // Labels and tool tips are accepted without being stored or logged, so getPages keeps the old
    // titles.
    RESULT setPageLabel(IComponent*, const std::wstring&) { return kiv::RESULT_OK; }
    RESULT setPageToolTip(IComponent*, const std::wstring&) { return kiv::RESULT_OK; }

private:
    std::vector<std::wstring> titles_;
    // Stays -1 until setPages or setCurrentPage gives an index.
    int current_ = -1;
    std::vector<std::string> calls_;
    std::vector<IComponent*> made_;
};

// A widget whose design helper leaves the size Qt gave it, as a helper that never resizes does;
// its size hint is another, which a show would adjust it to.
class UnsizedWidgetFake : public kiv::gui::WidgetComponent<kiv::gui::IWidget, kiv::gui::UiWidget> {
public:
    // No widget is created here, unlike in PageContainerFake; that is left to createForUiDesign or
    // to the create procedure.
    UnsizedWidgetFake(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    RESULT createForUiDesign(int, int, const kiv::data::Record&, bool, int, IComponent*& widget,
                             bool& inner) override {
        // Both outputs are set first, so a caller gets null and false when creation fails. The
        // input arguments are not used.
        widget = nullptr;
        inner = false;
        // An existing widget is kept, so a second call makes no new one. The check after it
        // detects failure by the widget still being absent.
        if (binder().widget() == nullptr) create(nullptr);
        if (binder().widget() == nullptr) return kiv::RESULT_NONE;
        setSizeHint(40, 12);
        widget = this;
        return kiv::RESULT_OK;
    }
};

}  // namespace

void declareDesignerFakes(kiv::kit::BundleBuilder& bundle) {
    // PageContainerFake claims this feature below, and this function does not declare it.
    bundle.known({"kiv.gui.feature.DesignPageContainer"});
    bundle.interface("kiv.guitest.IPageContainer", "kiv.gui.IWidget");
    using F = PageContainerFake;
    bundle.component<F>("kiv.guitest.PageContainer")
        .interface("kiv.guitest.IPageContainer")
        .feature("kiv.gui.feature.DesignPageContainer")
        .procedure<&F::setPages>("setPages", "*C !l")
        .procedure<&F::pageCalls>("pageCalls", "+B")
        .procedure<&F::getPages>("getPages", "+C )l")
        .procedure<&F::setCurrentPage>("setCurrentPage", "!l")
        .procedure<&F::addPage>("addPage", ")ZEkiv.IComponent")
        .procedure<&F::removePage>("removePage", "!l")
        .procedure<&F::setPageLabel>("setPageLabel", "@ZEkiv.IComponent #C")
        .procedure<&F::setPageToolTip>("setPageToolTip", "@ZEkiv.IComponent #C")
        .procedure<&F::createWidget>("createWidget", "@ZEkiv.IComponent");
    bundle.interface("kiv.guitest.IUnsizedWidget", "kiv.gui.IWidget");
    using U = UnsizedWidgetFake;
    // create is registered as well, so a test can make the widget beforehand, with a parent if it
    // wants; createForUiDesign then keeps that one.
    bundle.component<U>("kiv.guitest.UnsizedWidget")
        .interface("kiv.guitest.IUnsizedWidget")
        .feature("kiv.gui.feature.DesignHelper")
        .procedure<&U::create>("create", "@ZEkiv.IComponent")
        .procedure<&U::createForUiDesign>("createForUiDesign",
                                          "!l !l #x !7 !l )ZEkiv.gui.IWidget )7");
}

}  // namespace guitest
