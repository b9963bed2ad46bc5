// The symbol library's index pass and thumbnails: rebuilding every "_lib.info" of 50
// libraries of 200 symbols against a plain QDirIterator walk that reads the same pictures with
// QImageReader::setScaledSize, and thumbnails of 1,000 PNG files of 2 to 8 megapixels against
// QImageReader::setScaledSize alone.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - `rebuildLibraries` over 50 libraries x 200 symbols / thumbnails of 1,000 PNG files of 2-8
//   megapixels (library browser "kiv.pxlt.PXLFolder" / "kiv.pxlt.ImageUtil"; against a
//   `QDirIterator` walk reading the same thumbnails with `QImageReader::setScaledSize` /
//   `QImageReader::setScaledSize` alone): 2.56 s against 1.65 s (1.55x real time, 1.24x CPU) / 84 s
//   against 72 s (1.16x); release build, loaded machine

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kiv.pxlt/library/libraryfolders.h"
#include "kiv.pxlt/library/thumbnails.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace {

// One tree is 50 x (150 + 50) = 10,000 files, and each timed pass of the two library benchmarks
// covers the whole of it.
constexpr int kLibraries = 50;
constexpr int kDrawingsPerLibrary = 150;
constexpr int kPicturesPerLibrary = 50;
constexpr int kLargePictures = 1000;

// Made on the first call and never deleted, so no QApplication destructor runs among the other
// statics at exit. `argc` and `argv` are static because QApplication keeps references to them for
// as long as it lives.
QApplication& benchApplication() {
    static int argc = 1;
    static char name[] = "symbollibrary_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A folder below /tmp, removed with its files when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        // `mkdtemp` overwrites the X's in place, so the pattern has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/kivbenchXXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~ScratchFolder() {
        // The overload taking an error code reports a failed removal through `ignored` instead of
        // throwing, which inside a destructor would end the process. An empty path means no folder
        // was made, so there is nothing to remove.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A single flat colour packs into a small file, yet reading it still means unpacking width x
// height pixels.
void writePng(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    image.save(QString::fromStdString(path), "PNG");
}

// 50 libraries of 150 drawings and 50 small pictures each.
const ScratchFolder& libraryTree() {
    static const ScratchFolder tree;
    // Filled once per process, on the first call. Callers fetch the path before their timed loop,
    // so writing the files is not measured.
    static const bool filled = [] {
        const ScratchFolder* folder = &tree;
        kx::Data drawing("pxl");
        drawing.push("define").setValue("label", "s");
        const std::string picture = folder->path() + "/picture.png";
        // 96 x 64 is above the 48-pixel limit in `scaledPng`, so these small pictures are really
        // scaled, to 48 x 32.
        writePng(picture, 96, 64);
        for (int lib = 0; lib < kLibraries; ++lib) {
            const std::string dir = folder->path() + "/lib" + std::to_string(lib);
            std::filesystem::create_directories(dir);
            for (int i = 0; i < kDrawingsPerLibrary; ++i) {
                const std::string file = dir + "/s" + std::to_string(i) + ".pxl";
                kx::writePxlFile(std::filesystem::path(file).wstring(), drawing, kx::PXL_TEXT);
            }
            for (int i = 0; i < kPicturesPerLibrary; ++i) {
                std::filesystem::copy_file(picture, dir + "/p" + std::to_string(i) + ".png");
            }
        }
        // The template lies in the root that the directory walk searches recursively; left there
        // it would be read as one picture more than the libraries hold.
        std::filesystem::remove(picture);
        return true;
    }();
    (void)filled;
    return tree;
}

// 1,000 pictures of 2, 4, 6 and 8 megapixels (copies of four encodings).
const ScratchFolder& largePictures() {
    static const ScratchFolder pictures;
    static const bool filled = [] {
        const ScratchFolder* folder = &pictures;
        // Width times height gives 2.0, 4.0, 6.0 and 8.0 million pixels.
        const int sides[][2] = {{1600, 1250}, {2500, 1600}, {3000, 2000}, {3200, 2500}};
        for (int kind = 0; kind < 4; ++kind) {
            writePng(folder->path() + "/source" + std::to_string(kind) + ".png", sides[kind][0],
                     sides[kind][1]);
        }
        // `i % 4` deals the sizes out in turn, 250 copies of each. The four sources stay in the
        // folder, but the benchmarks ask for p0.png to p999.png by name and so pass them over.
        for (int i = 0; i < kLargePictures; ++i) {
            std::filesystem::copy_file(folder->path() + "/source" + std::to_string(i % 4) + ".png",
                                       folder->path() + "/p" + std::to_string(i) + ".png");
        }
        return true;
    }();
    (void)filled;
    return pictures;
}

// The reference thumbnail: fits the picture into 48 x 48 and encodes it as PNG in memory. 3200 x
// 2500 becomes 48 x 37; a picture already within the limit keeps its size and is not enlarged.
QByteArray scaledPng(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() > 48 || size.height() > 48) {
        // Has to come before `read()`, since the reader applies the scaled size while it decodes.
        // `size()` above needs no full decode for a PNG, whose header holds the dimensions.
        reader.setScaledSize(size.scaled(48, 48, Qt::KeepAspectRatio));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    reader.read().save(&buffer, "PNG");
    return bytes;
}

void BM_RebuildLibraries(benchmark::State& state) {
    benchApplication();
    const std::wstring root = std::filesystem::path(libraryTree().path()).wstring();
    for (auto _ : state) {
        std::wstring errors;
        // `makeThumbnail` is handed in as the picture reader, the same function that the
        // large-picture benchmark times by itself.
        kiv::pxlt::LibraryFolders(root).writeIndexes(L"", errors, &kiv::pxlt::makeThumbnail);
        benchmark::DoNotOptimize(errors);
    }
}
BENCHMARK(BM_RebuildLibraries)->Unit(benchmark::kMillisecond);

void BM_DirIteratorWalkReadingThumbnails(benchmark::State& state) {
    benchApplication();
    const QString root = QString::fromStdString(libraryTree().path());
    for (auto _ : state) {
        qint64 bytes = 0;
        // The name filters keep other files in the tree, such as index files, out of the walk.
        QDirIterator walk(root, {QStringLiteral("*.pxl"), QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString file = walk.next();
            if (file.endsWith(QLatin1String(".png"))) {
                bytes += scaledPng(file).size();
            } else {
                // A drawing is not rendered here, only asked for the thumbnail stored in its file.
                // The string is new for each file, so bytes of one drawing cannot be counted again
                // for the next.
                std::string stored;
                kx::readThumbnail(file.toStdWString(), stored);
                bytes += static_cast<qint64>(stored.size());
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_DirIteratorWalkReadingThumbnails)->Unit(benchmark::kMillisecond);

void BM_ThumbnailsOfLargePictures(benchmark::State& state) {
    benchApplication();
    const QString root = QString::fromStdString(largePictures().path());
    for (auto _ : state) {
        // One iteration is the whole set, so the reported time divided by 1,000 is the time per
        // picture.
        for (int i = 0; i < kLargePictures; ++i) {
            QByteArray bytes;
            kiv::pxlt::makeThumbnail(root + QStringLiteral("/p%1.png").arg(i), bytes);
            benchmark::DoNotOptimize(bytes);
        }
    }
}
// The count is fixed at one because a pass takes over a minute; otherwise the benchmark library
// would choose the number of passes itself.
BENCHMARK(BM_ThumbnailsOfLargePictures)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScaledReaderAlone(benchmark::State& state) {
    benchApplication();
    const QString root = QString::fromStdString(largePictures().path());
    for (auto _ : state) {
        for (int i = 0; i < kLargePictures; ++i) {
            // Same files in the same order as the benchmark above, so the two times compare
            // directly.
            benchmark::DoNotOptimize(scaledPng(root + QStringLiteral("/p%1.png").arg(i)));
        }
    }
}
BENCHMARK(BM_ScaledReaderAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
