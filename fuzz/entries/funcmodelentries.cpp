// Entry for the function model of a module: a module file loaded into the model the module
// editor shows (and reloaded), written back, loaded and written again. A second round changes
// nothing: what the model wrote is what it reads.

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entries/fuzzentries.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"

namespace kivfuzz {

namespace {

// The Qt application the model's fonts and geometry need, and the run tree's bundles, whose
// class descriptions name the parts' ports.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_funcmodel";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }
    const std::string bundles = KIV_FUZZ_BUNDLE_ROOT;
    kiv::appendResourcePath(std::wstring(bundles.begin(), bundles.end()), L"bundles");
}

// The module as the model writes it, in the binary record form.
bool writeThrough(const kiv::data::Record& module, kiv::ByteArray& out) {
    ds::Model model(nullptr, nullptr);
    if (model.load(module) != kiv::RESULT_OK) return false;
    kiv::data::Record written;
    if (model.writeModule(written) != kiv::RESULT_OK) return false;
    out.clear();
    return written.write(out);
}

// Loaded again into the same model, which takes its parts over, the module is written the
// same, but for the guid the model makes for a module without one.
void checkReload(const kiv::data::Record& module) {
    ds::Model model(nullptr, nullptr);
    kiv::data::Record written;
    if (model.load(module) != kiv::RESULT_OK || model.writeModule(written) != kiv::RESULT_OK)
        std::abort();
    if (model.load(module) != kiv::RESULT_OK) std::abort();
    kiv::data::Record again;
    if (model.writeModule(again) != kiv::RESULT_OK) std::abort();
    std::string guid;
    if (written.getValueByName("guid", guid)) again.setValueByName("guid", guid);
    if (!kiv::data::Record::compare(written, again)) std::abort();
}

}  // namespace

int fuzzFuncModel(const uint8_t* data, size_t size) {
    kiv::ByteArray bytes;
    if (size > 0) bytes.create(data, static_cast<unsigned>(size));
    kiv::data::Record module;
    if (!kiv::readModuleBytes(bytes, module)) return 0;
    setUpOnce();
    kiv::ByteArray first;
    if (!writeThrough(module, first)) return 0;
    checkReload(module);
    kiv::data::Record reread;
    first.setPosition(0);
    if (!reread.read(first)) std::abort();  // the model writes only what records can hold
    kiv::ByteArray second;
    if (!writeThrough(reread, second)) std::abort();
    if (first.size() != second.size() ||
        (first.size() > 0 &&
         std::memcmp(first.getBuffer(), second.getBuffer(), first.size()) != 0)) {
        std::abort();
    }
    return 0;
}

}  // namespace kivfuzz
