#pragma once
// The library's one-time start of the graphics engine, its stop, and the registry of live
// controls that hear the engine's value changes. The registry and the running flag are guarded
// by one lock; a change is handed to every control while it is held.

#include <QString>
#include <cstdint>
#include <optional>

namespace kx {
class Variable;
}  // namespace kx

namespace pxlview5 {

// What a control does with one value change (PxlHostData delivers it).
class IPxlDataEventHandle {
public:
    virtual ~IPxlDataEventHandle() = default;
    virtual bool onDataSet(const QString& dataName, const QString& fieldName,
                           const kx::Variable& value, long long time, bool byDrawing) = 0;
};

namespace PxlInit {

// Starts the engine once per process (a failed start is not tried again).
void init();
// Refuses later changes and stops the engine; safe to repeat.
void stop();
bool isRunning();

void addHandler(IPxlDataEventHandle* handler);
void removeHandler(IPxlDataEventHandle* handler);

// The engine's value-change callback: false once stopped, else every control hears it.
bool dataSetCallback(const QString& dataName, const QString& fieldName, const kx::Variable& value,
                     long long time, bool byDrawing);

// The folder an alias stands for: hostFolder/pxl/<name> when it exists, else the settings'
// value when that path exists, else none.
std::optional<QString> aliasFolder(const QString& name, const QString& hostFolder,
                                   const QString& settingsValue);

}  // namespace PxlInit
}  // namespace pxlview5
