/*
 * Turns Qt-typed calls into reads and writes of engine variables, and engine values into change
 * events. The setters go through write and the getters through readAs, so name conversion and
 * failure handling each sit in one place. Nothing is stored here; each call asks the engine again
 * by name.
 */
#include "PxlView/hostdata.h"

#include "PxlView/PxlInit.h"
#include "kx/base/encoding.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"

namespace pxlview5::hostdata {

namespace {

// Names and texts enter the engine as narrow strings through this conversion; getString and decode
// go back through kx::toWString, so the two directions have to stay a matching pair.
std::string ansi(const QString& text) {
    return kx::toString(text.toStdWString());
}

// The engine's answer is passed on as it is: false for a source name it does not know.
bool write(const QString& dataName, const QString& fieldName, const kx::Variable& value) {
    return kx::setData(ansi(dataName), ansi(fieldName), value, 0, 0);
}

// The variable's current value; false when the engine has none.
bool read(const QString& dataName, const QString& fieldName, kx::Variable& out) {
    long long time = 0;
    return kx::getData(ansi(dataName), ansi(fieldName), out, &time, nullptr);
}

// Converts into a local first, so out changes only when both the read and the conversion succeed:
// a caller's 99 is still 99 after a failed read.
template <class T>
bool readAs(const QString& dataName, const QString& fieldName, T& out) {
    kx::Variable value;
    T converted{};
    if (!read(dataName, fieldName, value) || !value.get(converted)) return false;
    out = converted;
    return true;
}

}  // namespace

int dataType(const QString& dataName, const QString& fieldName) {
    kx::Variable value;
    return read(dataName, fieldName, value) ? static_cast<int>(value.type()) : 0;
}

bool setInt(const QString& dataName, const QString& fieldName, int v) {
    return write(dataName, fieldName, kx::Variable(static_cast<long long>(v)));
}

bool setBool(const QString& dataName, const QString& fieldName, bool v) {
    return write(dataName, fieldName, kx::Variable(v));
}

bool setDouble(const QString& dataName, const QString& fieldName, double v) {
    return write(dataName, fieldName, kx::Variable(v));
}

bool setString(const QString& dataName, const QString& fieldName, const QString& v) {
    return write(dataName, fieldName, kx::Variable(ansi(v)));
}

bool getInt(const QString& dataName, const QString& fieldName, int& v) {
    long long wide = 0;
    if (!readAs(dataName, fieldName, wide)) return false;
    // Keeps the low 32 bits: -7 comes back as -7, while 4294967297 comes back as 1.
    v = static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(wide)));
    return true;
}

bool getBool(const QString& dataName, const QString& fieldName, bool& v) {
    return readAs(dataName, fieldName, v);
}

bool getDouble(const QString& dataName, const QString& fieldName, double& v) {
    return readAs(dataName, fieldName, v);
}

bool getString(const QString& dataName, const QString& fieldName, QString& v) {
    std::string text;
    if (!readAs(dataName, fieldName, text)) return false;
    v = QString::fromStdWString(kx::toWString(text));
    return true;
}

// An empty result means there is no event to raise, either for a type outside the four or for a
// failed conversion; deliver still answers true then.
std::optional<Change> decode(const kx::Variable& value) {
    switch (static_cast<int>(value.type())) {
        case 1: {
            long long v = 0;
            if (!value.get(v)) return std::nullopt;
            return Change{
                1, static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(v)))};
        }
        case 2: {
            double v = 0;
            if (!value.get(v)) return std::nullopt;
            return Change{2, v};
        }
        case 3: {
            bool v = false;
            if (!value.get(v)) return std::nullopt;
            return Change{3, v};
        }
        case 4: {
            std::string v;
            if (!value.get(v)) return std::nullopt;
            // The QString owns its characters, so the change can wait in a queued call after the
            // engine's value has gone.
            return Change{4, QString::fromStdWString(kx::toWString(v))};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace pxlview5::hostdata
