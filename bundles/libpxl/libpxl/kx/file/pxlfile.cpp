/*
 * Reads and writes drawing trees in two forms: text, left to Data's own load and save, and binary,
 * which is a signature, a flag byte and a serialized tree with its bytes scrambled. Reading tries
 * the binary form first and falls back to text, so callers need not know which form a file has.
 * The same functions serve the thumbnail reader and, through two small adapters, the library's
 * service table.
 */
#include "kx/file/pxlfile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <climits>

#include "kx/base/base64.h"
#include "kx/base/resource.h"
#include "kx/base/services.h"
#include "kx/data/data.h"

namespace kx {

namespace {

const char signature[3] = {0x20, 0x10, 0x01};
constexpr int signatureSize = 3;
constexpr qint64 headerSize = 4;  // signature and flag byte
// Files of this length or shorter are never the binary form.
constexpr qint64 shortestBinary = 5;
// Shared by both directions; changing it would make binary files already written with a zero flag
// unreadable.
constexpr unsigned scrambleShift = 3;

bool hasSignature(const char* bytes) {
    return bytes[0] == signature[0] && bytes[1] == signature[1] && bytes[2] == signature[2];
}

// Reads and decodes the binary form; false when the file is not in it or does not decode.
bool readBinaryForm(const std::wstring& path, Data& tree) {
    std::wstring resolved;
    if (!getResourceUrl(path, resolved)) return false;
    QFile file(QString::fromStdWString(resolved));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 length = file.size();
    // The upper limit is there because readFromBuffer tracks its position in an int.
    if (length <= shortestBinary || length > INT_MAX) return false;
    char header[headerSize];
    if (file.read(header, headerSize) != headerSize || !hasSignature(header)) return false;
    std::string body(static_cast<size_t>(length - headerSize), '\0');
    if (file.read(body.data(), static_cast<qint64>(body.size())) !=
        static_cast<qint64>(body.size()))
        return false;
    file.close();
    // A zero flag marks a scrambled body; with any other value the bytes are taken as they are.
    if (header[signatureSize] == 0) {
        for (char& c : body)
            c = static_cast<char>(unscramblePxlByte(static_cast<unsigned char>(c)));
    }
    // An exception from decoding counts as "not binary", which lets readPxlFile go on to try the
    // text form.
    try {
        int pos = 0;
        return tree.readFromBuffer(body, pos);
    } catch (...) {
        return false;
    }
}

bool readAnyForm(const std::wstring& path, Data& tree) {
    return readPxlFile(path, tree) != PXL_NONE;
}

// Any format other than PXL_TEXT is written as binary.
bool writeAnyForm(const std::wstring& path, const Data& tree, int format) {
    return writePxlFile(path, tree, format == PXL_TEXT ? PXL_TEXT : PXL_BINARY);
}

}  // namespace

unsigned char scramblePxlByte(unsigned char plain) {
    // The cast drops the high bits that ~ sets after promotion to int; they would otherwise be
    // shifted down into the result. Inverting and then rotating left by 3 turns 0x01 into 0xFE and
    // then 0xF7.
    const unsigned v = static_cast<unsigned char>(~plain);
    return static_cast<unsigned char>((v << scrambleShift) | (v >> (8 - scrambleShift)));
}

unsigned char unscramblePxlByte(unsigned char stored) {
    const unsigned v = stored;
    // Undoes the steps in reverse: rotate right by 3, then invert, so 0xF7 gives 0xFE and then
    // 0x01.
    return static_cast<unsigned char>(~((v >> scrambleShift) | (v << (8 - scrambleShift))));
}

PxlFormat readPxlFile(const std::wstring& path, Data& tree) {
    if (readBinaryForm(path, tree)) return PXL_BINARY;
    if (tree.load(path)) return PXL_TEXT;
    return PXL_NONE;
}

bool writePxlFile(const std::wstring& path, const Data& tree, PxlFormat format) {
    if (format == PXL_TEXT) return tree.save(path);
    if (path.empty()) return false;
    std::string body;
    if (!tree.writeToBuffer(body)) return false;
    for (char& c : body) c = static_cast<char>(scramblePxlByte(static_cast<unsigned char>(c)));
    // The path is taken as a file path even when it looks like a resource URL.
    QString target = QString::fromStdWString(path);
    // Qt takes a leading colon as a resource path, so ":a.pxl" becomes "./:a.pxl".
    if (target.startsWith(QLatin1Char(':'))) target.prepend(QStringLiteral("./"));
    // Replaced atomically: a temporary file beside the target is flushed, then renamed over it.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Must stay zero as long as the body is scrambled above, since the reader decides by this
    // byte.
    const char flag = 0;
    if (file.write(signature, signatureSize) != signatureSize || file.write(&flag, 1) != 1 ||
        file.write(body.data(), static_cast<qint64>(body.size())) !=
            static_cast<qint64>(body.size())) {
        // Drops the temporary file, leaving an existing target as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Judges by the signature alone and decodes nothing: a file that opens without the signature
// counts as text, whatever it holds. PXL_NONE means the path did not resolve or open.
PxlFormat getPxlFileFormat(const std::wstring& path) {
    std::wstring resolved;
    if (!getResourceUrl(path, resolved)) return PXL_NONE;
    QFile file(QString::fromStdWString(resolved));
    if (!file.open(QIODevice::ReadOnly)) return PXL_NONE;
    char head[signatureSize];
    if (file.size() > shortestBinary && file.read(head, signatureSize) == signatureSize &&
        hasSignature(head))
        return PXL_BINARY;
    return PXL_TEXT;
}

bool readThumbnail(const std::wstring& path, std::string& out) {
    Data tree;
    if (readPxlFile(path, tree) == PXL_NONE) return false;
    return readThumbnail(tree, out);
}

bool readThumbnail(const Data& tree, std::string& out) {
    const Data& preview = tree("_thumbnail");
    const DataVar& bits = preview("bits");
    if (!bits.isValid() || bits.type() != DT_STRING) return false;
    const std::string& text = bits.toString();
    // Base64Decode takes a 32-bit length; a longer text would be cut by the cast below.
    if (text.size() > UINT32_MAX) return false;
    std::string decoded;
    if (!Base64Decode(text.data(), static_cast<uint32_t>(text.size()), decoded)) return false;
    // Assigned only after decoding succeeds, so out keeps its old value on every failure.
    out = std::move(decoded);
    return true;
}

void installPxlFileServices() {
    LibraryServices& services = libraryServices();
    services.readPxlFile = &readAnyForm;
    services.writePxlFile = &writeAnyForm;
}

}  // namespace kx
