// svgtopng: renders every SVG picture below a source folder into a PNG file of the same
// relative name below a target folder, square at the given size, on a transparent ground. The
// pictures hold no text, so no application object (and no screen) is needed.
// Usage: svgtopng <size> <source folder> <target folder>. Fails on an unreadable picture or an
// unwritable file, naming it.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool render(const QString& source, const QString& target, int size) {
    QSvgRenderer picture(source);
    if (!picture.isValid()) {
        std::fprintf(stderr, "svgtopng: cannot read %s\n", qPrintable(source));
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter, QRectF(0, 0, size, size));
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !image.save(target, "PNG")) {
        std::fprintf(stderr, "svgtopng: cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: svgtopng <size> <source folder> <target folder>\n");
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[1]).toInt();
    const QDir source(QString::fromLocal8Bit(argv[2]));
    const QDir target(QString::fromLocal8Bit(argv[3]));
    if (size <= 0 || size > 1024 || !source.exists()) {
        std::fprintf(stderr, "svgtopng: bad size or missing source folder\n");
        return 2;
    }
    QDirIterator pictures(source.absolutePath(), {QStringLiteral("*.svg")}, QDir::Files,
                          QDirIterator::Subdirectories);
    bool ok = true;
    while (pictures.hasNext()) {
        const QString file = pictures.next();
        QString name = source.relativeFilePath(file);
        name.chop(4);
        ok = render(file, target.filePath(name + QStringLiteral(".png")), size) && ok;
    }
    return ok ? 0 : 1;
}
