// The project tool's wizards against Qt's own widgets:
// - the selection page listing 1,000 project types of 50 categories into its tree (the
//   recording tree double of kiv.tmktest in the view grid's place), against filling a
//   QTreeWidget with the same items under their categories; goal at most 2x;
// - a next-and-back pair of the wizard dialog between two pages with controls (each page asked
//   by procedure name), against QStackedWidget::setCurrentWidget twice with the same label and
//   button updates done directly; goal at most 5x.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 1,000 project types of 50 categories into the selection tree / a next-and-back pair between two
//   database pages with controls (the selection page's `loadWizards` over the recording tree double
//   / the wizard dialog's "onNext" and "onPrevious"; against a `QTreeWidget` filled with the same
//   items / `QStackedWidget::setCurrentWidget` twice with the same label and button updates): 3.63
//   ms against 2.89 ms (1.26x, goal 2x: met) / 24.4 us against 4.58 us (5.3x, goal 5x: just missed;
//   the dialog's share is its procedure calls by name, about 15 a switch); median of three, release
//   build with the test bundles

#include <benchmark/benchmark.h>

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/classroute.h"
#include "projecttool/editions.h"
#include "projecttool/iwizards.h"
#include "projecttool/project/projecttype.h"

namespace {

using E = kiv::projecttool::Edition2;
using kiv::IComponent;

constexpr int kTypes = 1000;
constexpr int kCategories = 50;

std::wstring categoryOf(int i) {
    return L"类别" + std::to_wstring(i % kCategories);
}
std::wstring nameOf(int i) {
    return L"向导" + std::to_wstring(i);
}

// The real kiv.tmk2 comes before the test bundles' double of that name.
bool wizardBundlesReady() {
    static const bool ok = [] {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        if (!kivbench::guiReady()) return false;
        kiv_bundle_get("kiv.tmktest");
        kiv_bundle_get("kiv.tmk2");
        return true;
    }();
    return ok;
}

IComponent* make(const char* id, IComponent* parent = nullptr) {
    return kiv::createComponent(std::string(id), parent);
}

void dropJournal() {
    std::vector<std::string> lines;
    kiv::callProcedure(make("kiv.tmktest.Journal"), "takeJournal", lines);
}

void BM_LoadWizardsIntoTheSelectionTree(benchmark::State& state) {
    if (!wizardBundlesReady()) return state.SkipWithError("bundles missing");
    kivtest::ClassRoute tree("kiv.grid.TreeNodeView", "kiv.tmktest.TreeNodeView",
                             "kiv.grid.ITreeNodeView");
    IComponent* manager = make("kiv.tmktest.ProjectManager2");
    for (int i = 0; i < kTypes; ++i) {
        kiv::projecttool::ProjectTypeInfo<E> type;
        type.category = categoryOf(i);
        type.name = nameOf(i);
        type.description = L"说明";
        type.wizard = L"kiv.tmk2.ProjectWizard";
        kiv::callProcedure(manager, "registerProjectType", type);
    }
    IComponent* probe = make(E::kNewWizardSelectionPage);
    if (probe == nullptr) return state.SkipWithError("no page");
    probe->release();
    for (auto _ : state) {
        IComponent* page = make(E::kNewWizardSelectionPage);
        kiv::callProcedure(page, "loadWizards", manager);
        page->release();
        dropJournal();
    }
    manager->release();
}
BENCHMARK(BM_LoadWizardsIntoTheSelectionTree)->Unit(benchmark::kMillisecond);

void BM_FillAQTreeWidget(benchmark::State& state) {
    for (auto _ : state) {
        QTreeWidget tree;
        QHash<QString, QTreeWidgetItem*> categories;
        for (int i = 0; i < kTypes; ++i) {
            const QString category = QString::fromStdWString(categoryOf(i));
            QTreeWidgetItem*& parent = categories[category];
            if (parent == nullptr) {
                parent = new QTreeWidgetItem(&tree, QStringList(category));
                parent->setData(0, Qt::UserRole, QStringLiteral("folder"));
                tree.expandItem(parent);
            }
            auto* item =
                new QTreeWidgetItem(parent, QStringList(QString::fromStdWString(nameOf(i))));
            item->setData(0, Qt::UserRole, QStringLiteral("说明"));
        }
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
}
BENCHMARK(BM_FillAQTreeWidget)->Unit(benchmark::kMillisecond);

// Two database pages of a project wizard in a wizard dialog, each with a content whose widget
// is its control: the wizard's order leads from the first to the second and back.
struct TwoPageWizard {
    TwoPageWizard() {
        manager = make("kiv.tmktest.ProjectManager2");
        application = make("kiv.tmktest.ProjectApplication2");
        kiv::callProcedure(application, "setProjectManager", manager);
        wizard = make(E::kProjectWizard);
        wizard->installPlugToSlot("Application", application);
        auto* typed = kiv::projecttool::IWizard<E>::cast(wizard);
        for (int i = 0; i < 2; ++i) {
            pages[i] = make(E::kDBWizardPage);
            contents[i] = make("kiv.tmktest.PageContent");
            auto* page = kiv::projecttool::IDBWizardPage<E>::cast(pages[i]);
            page->setContent(contents[i]);
            page->attachWizard(typed);
            wizard->installPlugToSlot("WizardPages", pages[i]);
        }
        typed->setData(kiv::data::Record());
        dialog = make(E::kWizardDialog);
        kiv::projecttool::IWizardDialog<E>::cast(dialog)->attachWizard(typed);
    }
    ~TwoPageWizard() {
        for (IComponent* made :
             {dialog, wizard, pages[0], pages[1], contents[0], contents[1], application, manager}) {
            made->release();
        }
    }

    IComponent* manager = nullptr;
    IComponent* application = nullptr;
    IComponent* wizard = nullptr;
    IComponent* pages[2] = {nullptr, nullptr};
    IComponent* contents[2] = {nullptr, nullptr};
    IComponent* dialog = nullptr;
};

void BM_NextAndBackInTheWizardDialog(benchmark::State& state) {
    if (!wizardBundlesReady()) return state.SkipWithError("bundles missing");
    TwoPageWizard made;
    kiv::Feature signal;
    for (auto _ : state) {
        kiv::callProcedure(made.dialog, "onNext", signal);
        kiv::callProcedure(made.dialog, "onPrevious", signal);
    }
}
BENCHMARK(BM_NextAndBackInTheWizardDialog)->Unit(benchmark::kMicrosecond);

void BM_SwitchAQStackedWidget(benchmark::State& state) {
    if (!kivbench::guiReady()) return state.SkipWithError("bundles missing");
    QWidget window;
    QStackedWidget stack(&window);
    QLabel first(&stack);
    QLabel second(&stack);
    stack.addWidget(&first);
    stack.addWidget(&second);
    QLabel title(&window);
    QLabel message(&window);
    QPushButton back(&window);
    QPushButton next(&window);
    QPushButton finish(&window);
    auto show = [&](QLabel& page, bool atFirst) {
        stack.setCurrentWidget(&page);
        window.setWindowTitle(QStringLiteral("工程"));
        title.setText(QString());
        message.setText(QString());
        back.setEnabled(!atFirst);
        next.setEnabled(atFirst);
        finish.setEnabled(false);
        next.setDefault(atFirst);
        finish.setDefault(!atFirst);
    };
    for (auto _ : state) {
        show(second, false);
        show(first, true);
    }
}
BENCHMARK(BM_SwitchAQStackedWidget)->Unit(benchmark::kMicrosecond);

}  // namespace
