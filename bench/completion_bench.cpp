// Completion latency per keystroke in a line edit over a folder of 10 000 files, each keystroke
// timed until the completer's popup holds the completions for the typed text: the GUI bundle's
// line edit asking its path completion provider, typing within one folder (the candidates kept)
// and moving between two folders (the candidates rebuilt), against a QLineEdit whose QCompleter
// filters a QFileSystemModel over the same folder. A side whose popup does not end with the
// expected count is skipped with an error.
//
// Last measured (release build, offscreen, pinned to one core, three rounds of three repetitions
// alternating with the earlier build, medians; shared, loaded machine, so rough), 2026-12-30:
// - same folder 31.6-35.2 ms, other folder 34.4-37.6 ms, against `QCompleter` over
//   `QFileSystemModel` 33.8-36.2 µs: about 1,000x slower. The earlier reference (1.5 µs) set
//   the prefix and counted its matches but never showed the popup; the folder was loaded.
//   Qt's model keeps the loaded folder and the completer each prefix's matches, so a keystroke
//   there is a look-up and the popup; ours lists the folder again on every keystroke (stat of
//   each entry, then 10,000 record children pushed), which is where the time goes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QAbstractItemView>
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
// Names of entry0..entry9999 under the prefixes typed.
constexpr int kEntry1Matches = 1111;
constexpr int kEntry12Matches = 111;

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

// The keystroke's completions shown as a line edit shows them, then events run until the popup
// holds `expected` rows (a model still loading the folder fills it later); false past 30 s.
bool showCompletions(QCompleter& completer, const QString& typed, int expected) {
    completer.setCompletionPrefix(typed);
    completer.complete();
    QElapsedTimer waited;
    waited.start();
    while (completer.popup()->model()->rowCount() != expected) {
        if (waited.elapsed() > 30000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Our line edit: the text set (the provider answers through the text change), then the
// completer it made shows the completions.
bool typeInto(QLineEdit& edit, const QString& typed, int expected) {
    edit.setText(typed);
    return edit.completer() != nullptr && showCompletions(*edit.completer(), typed, expected);
}

// Each text change asks the provider; within one folder its candidates are kept.
void BM_LineEditKeystrokeSameFolder(benchmark::State& state) {
    QLineEdit* edit = gui().qtEdit();
    const QString typed[] = {gui().folders.path("/a") + "/entry1",
                             gui().folders.path("/a") + "/entry12"};
    const int expected[] = {kEntry1Matches, kEntry12Matches};
    if (!typeInto(*edit, typed[1], expected[1])) {
        state.SkipWithError("the popup does not hold the completions");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const int at = i++ & 1;
        if (!typeInto(*edit, typed[at], expected[at])) {
            state.SkipWithError("completion lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineEditKeystrokeSameFolder)->Unit(benchmark::kMicrosecond);

// Every keystroke lands in the other folder: the candidates are rebuilt from its listing.
void BM_LineEditKeystrokeOtherFolder(benchmark::State& state) {
    QLineEdit* edit = gui().qtEdit();
    const QString typed[] = {gui().folders.path("/a") + "/entry1",
                             gui().folders.path("/b") + "/entry1"};
    if (!typeInto(*edit, typed[1], kEntry1Matches)) {
        state.SkipWithError("the popup does not hold the completions");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        if (!typeInto(*edit, typed[i++ & 1], kEntry1Matches)) {
            state.SkipWithError("completion lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineEditKeystrokeOtherFolder)->Unit(benchmark::kMicrosecond);

// Qt's own: the completer's prefix set and its popup shown, the model's folder loaded first.
void BM_QtCompleterKeystroke(benchmark::State& state) {
    gui();
    QFileSystemModel model;
    const QString folder = gui().folders.path("/a");
    model.setRootPath(folder);
    QLineEdit edit;
    QCompleter completer(&model);
    edit.setCompleter(&completer);
    const QString typed[] = {folder + "/entry1", folder + "/entry12"};
    const int expected[] = {kEntry1Matches, kEntry12Matches};
    if (!showCompletions(completer, typed[1], expected[1])) {
        state.SkipWithError("the popup does not hold the completions");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const int at = i++ & 1;
        if (!showCompletions(completer, typed[at], expected[at])) {
            state.SkipWithError("completion lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QtCompleterKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
