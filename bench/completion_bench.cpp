// Completion latency per keystroke in a line edit over a folder of 10 000 files: the GUI
// bundle's line edit asking its path completion provider, typing within one folder (the
// candidates kept) and moving between two folders (the candidates rebuilt), against a QLineEdit
// whose QCompleter filters a QFileSystemModel that has loaded the same folder.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <string>

#include "guibundles.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace {

constexpr int kEntries = 10000;

// Two folders of kEntries empty files each under a temporary folder, removed at exit.
struct Folders {
    Folders() {
        char pattern[] = "/tmp/kivcompleteXXXXXX";
        root = mkdtemp(pattern);
        for (const char* name : {"/a", "/b"}) {
            std::filesystem::create_directory(root + name);
            for (int i = 0; i < kEntries; ++i) {
                std::ofstream(root + name + "/entry" + std::to_string(i) + ".txt");
            }
        }
    }
    ~Folders() { std::filesystem::remove_all(root); }
    QString path(const char* name) const { return QString::fromStdString(root + name); }

    std::string root;
};

struct Gui {
    Gui() {
        kivbench::loadGuiBundles();
        application = kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
        edit = kiv::createComponent(std::string("kiv.gui.LineEdit"), nullptr);
    }
    QLineEdit* qtEdit() const {
        return reinterpret_cast<QLineEdit*>(static_cast<uintptr_t>(edit->owner()));
    }

    kiv::IComponent* application = nullptr;
    kiv::IComponent* edit = nullptr;
    Folders folders;
};

Gui& gui() {
    static Gui* made = new Gui();
    return *made;
}

// Each text change asks the provider; within one folder its candidates are kept.
void BM_LineEditKeystrokeSameFolder(benchmark::State& state) {
    QLineEdit* edit = gui().qtEdit();
    const QString typed[] = {gui().folders.path("/a") + "/entry1",
                             gui().folders.path("/a") + "/entry12"};
    edit->setText(typed[1]);
    int i = 0;
    for (auto _ : state) edit->setText(typed[i++ & 1]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineEditKeystrokeSameFolder)->Unit(benchmark::kMicrosecond);

// Every keystroke lands in the other folder: the candidates are rebuilt from its listing.
void BM_LineEditKeystrokeOtherFolder(benchmark::State& state) {
    QLineEdit* edit = gui().qtEdit();
    const QString typed[] = {gui().folders.path("/a") + "/entry1",
                             gui().folders.path("/b") + "/entry1"};
    int i = 0;
    for (auto _ : state) edit->setText(typed[i++ & 1]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineEditKeystrokeOtherFolder)->Unit(benchmark::kMicrosecond);

// Qt's own: the completer's prefix set and its matches counted, the model's folder loaded.
void BM_QtCompleterKeystroke(benchmark::State& state) {
    gui();
    QFileSystemModel model;
    const QString folder = gui().folders.path("/a");
    model.setRootPath(folder);
    QElapsedTimer waited;
    waited.start();
    while (model.rowCount(model.index(folder)) < kEntries && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QLineEdit edit;
    QCompleter completer(&model);
    edit.setCompleter(&completer);
    const QString typed[] = {folder + "/entry1", folder + "/entry12"};
    int i = 0;
    int matches = 0;
    for (auto _ : state) {
        completer.setCompletionPrefix(typed[i++ & 1]);
        matches = completer.completionCount();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QtCompleterKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
