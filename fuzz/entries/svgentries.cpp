// Entry for the SVG import: a picture split from its texts and rendered into the paint device
// that turns it into drawing entities, which are then written as a drawing's data.

#include <QByteArray>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdlib>
#include <string>

#include "entries/fuzzentries.h"
#include "kiv.pxlt/svg/svg2pxlgenerator.h"
#include "kiv.pxlt/svg/svgtexts.h"
#include "kx/data/data.h"
#include "libpxlent/entityclasses.h"

namespace kivfuzz {

namespace {

// The process's application object, made once (offscreen unless the environment names a
// platform): fonts, pixmaps and texts need one.
void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kiv_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

}  // namespace

int fuzzSvgImport(const uint8_t* data, size_t size) {
    ensureGuiApplication();
    kx::registerEntityClasses();
    // As the import reads a picture: its texts apart from the rest.
    kiv::pxlt::SvgTextSplit split;
    split.split(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    QSvgRenderer renderer;
    if (!renderer.load(split.document())) return 0;
    kiv::pxlt::Svg2PxlGenerator generator;
    kiv::pxlt::renderSvgForImport(renderer, split.texts(), generator);
    std::string buffer;
    generator.content().writeToBuffer(buffer);
    return 0;
}

}  // namespace kivfuzz
