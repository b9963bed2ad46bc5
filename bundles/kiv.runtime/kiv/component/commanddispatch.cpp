#include "kiv/component/commanddispatch.h"

#include <cstring>
#include <new>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"
#include "kiv/component/variantioobjects.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/support/typekey.h"

namespace kiv {

using namespace kiv::type;

// ---- codes ----

ArgumentCode ArgumentCode::parse(char mode, char letter) {
    ArgumentCode code;
    code.mode = mode;
    code.letter = letter;
    code.validMode = decodeKeyForm(mode, code.array, code.output);
    code.kind = kindOfKeyLetter(letter);
    return code;
}

ArgumentCode ArgumentCode::parse(const std::string& text) {
    if (text.size() < 2) return ArgumentCode();
    ArgumentCode code = parse(text[0], text[1]);
    if (code.letter == 'Z' && text.size() > 2) {
        code.qualifier = text[2];
        code.typeId = text.substr(3);
    }
    return code;
}

// ---- conversions ----

namespace {

// Converts the argument into `out` by the code: arrays element by element into a body of
// the code's element kind (always in reference form), single values with convertTo.
bool convertInto(const ArgumentCode& code, const VariantIO& argument, VariantIO& out, bool ref) {
    if (!code.validMode || code.kind == TYPE_UNKNOW) return false;
    try {
        if (code.array) {
            if (!isArrayElementKind(code.kind) || argument.type() != TYPE_ARRAY) return false;
            out.initArray(code.kind, true);
            return out.getArray().convertFrom(argument.getArray());
        }
        return argument.convertTo(out, code.kind, ref);
    } catch (...) {
        return false;
    }
}

template <class T>
std::unique_ptr<VariantIO> copyOfNative(const void* native) {
    return std::make_unique<VariantIO>(*static_cast<const T*>(native));
}

std::unique_ptr<VariantIO> arrayFromNative(DATA_TYPE kind, const void* native) {
    switch (kind) {
        case TYPE_CHAR:
            return copyOfNative<std::vector<char>>(native);
        case TYPE_BYTE:
            return copyOfNative<std::vector<unsigned char>>(native);
        case TYPE_UINT16:
            return copyOfNative<std::vector<unsigned short>>(native);
        case TYPE_INT16:
            return copyOfNative<std::vector<short>>(native);
        case TYPE_UINT32:
            return copyOfNative<std::vector<unsigned int>>(native);
        case TYPE_INT32:
            return copyOfNative<std::vector<int>>(native);
        case TYPE_UINT64:
            return copyOfNative<std::vector<unsigned long long>>(native);
        case TYPE_INT64:
            return copyOfNative<std::vector<long long>>(native);
        case TYPE_BOOL:
            return copyOfNative<std::vector<bool>>(native);
        case TYPE_DOUBLE:
            return copyOfNative<std::vector<double>>(native);
        case TYPE_FLOAT:
            return copyOfNative<std::vector<float>>(native);
        case TYPE_STR:
            return copyOfNative<std::vector<std::string>>(native);
        case TYPE_WSTR:
            return copyOfNative<std::vector<std::wstring>>(native);
        case TYPE_DATE:
            return copyOfNative<std::vector<Date>>(native);
        case TYPE_TIME:
            return copyOfNative<std::vector<Time>>(native);
        case TYPE_DATETIME:
            return copyOfNative<std::vector<DateTime>>(native);
        default:
            return nullptr;
    }
}

// A copy of a single native value, made an owned or held value of the code's kind.
std::unique_ptr<VariantIO> valueFromNative(const ArgumentCode& code, void* native) {
    auto value = std::make_unique<VariantIO>();
    switch (code.kind) {
        case TYPE_CHAR:
            value->set(*static_cast<const char*>(native));
            break;
        case TYPE_BYTE:
            value->set(*static_cast<const unsigned char*>(native));
            break;
        case TYPE_UINT16:
            value->set(*static_cast<const unsigned short*>(native));
            break;
        case TYPE_INT16:
            value->set(*static_cast<const short*>(native));
            break;
        case TYPE_UINT32:
            value->set(*static_cast<const unsigned int*>(native));
            break;
        case TYPE_INT32:
            value->set(*static_cast<const int*>(native));
            break;
        case TYPE_UINT64:
            value->set(*static_cast<const unsigned long long*>(native));
            break;
        case TYPE_INT64:
            value->set(*static_cast<const long long*>(native));
            break;
        case TYPE_BOOL:
            value->set(*static_cast<const bool*>(native));
            break;
        case TYPE_DOUBLE:
            value->set(*static_cast<const double*>(native));
            break;
        case TYPE_FLOAT:
            value->set(*static_cast<const float*>(native));
            break;
        case TYPE_STR: {
            // The whole text, embedded NUL characters included.
            const VariantIO borrowed(*static_cast<const std::string*>(native));
            value->copyFrom(borrowed);
            break;
        }
        case TYPE_WSTR: {
            const VariantIO borrowed(*static_cast<const std::wstring*>(native));
            value->copyFrom(borrowed);
            break;
        }
        case TYPE_DATE:
            value->set(*static_cast<const Date*>(native));
            break;
        case TYPE_TIME:
            value->set(*static_cast<const Time*>(native));
            break;
        case TYPE_DATETIME:
            value->set(*static_cast<const DateTime*>(native));
            break;
        case TYPE_BYTEARRAY:
            value->set(static_cast<ByteArray*>(native));
            break;
        case TYPE_RECORD:
            value->set(static_cast<data::Record*>(native));
            break;
        case TYPE_RECORDREF:
            value->set(static_cast<data::RecordRef*>(native));
            break;
        case TYPE_TABLE:
            value->set(static_cast<BTable*>(native));
            break;
        case TYPE_TREE:
            value->set(static_cast<BTree*>(native));
            break;
        case TYPE_COMPONENT:
            switch (code.qualifier) {
                case 'A':
                    value->setEnum(*static_cast<const unsigned int*>(native));
                    break;
                case 'C':
                case 'D':
                    value->set(static_cast<const Feature*>(native)->component());
                    break;
                case 'E':
                    value->set(*static_cast<IComponent* const*>(native));
                    break;
                default:
                    return nullptr;
            }
            break;
        default:
            return nullptr;
    }
    return value;
}

template <class T>
void assignObject(T* target, const T* result) {
    if (target != nullptr && result != nullptr && target != result) *target = *result;
}

// Hands an output parameter's value back to the caller's argument, converted to the
// argument's own kind. Objects the converted value refers to directly need nothing.
void writeBack(VariantIO& result, VariantIO& caller) {
    const DATA_TYPE kind = caller.type();
    if (const unsigned width = variantio::numberWidth(kind)) {
        VariantIO converted;
        void* target = caller.pointer();
        if (target != nullptr && result.convertTo(converted, kind, false)) {
            std::memcpy(target, converted.pointer(), width);
        }
        return;
    }
    if (kind != result.type()) return;
    switch (kind) {
        case TYPE_STR:
            assignObject(caller.getStringRef(), result.getStringRef());
            break;
        case TYPE_WSTR:
            assignObject(caller.getWStringRef(), result.getWStringRef());
            break;
        case TYPE_DATE:
            assignObject(caller.getDateRef(), result.getDateRef());
            break;
        case TYPE_TIME:
            assignObject(caller.getTimeRef(), result.getTimeRef());
            break;
        case TYPE_DATETIME:
            assignObject(caller.getDateTimeRef(), result.getDateTimeRef());
            break;
        case TYPE_COMPONENT:
            if (IComponent** variable = caller.getComponentRef()) {
                *variable = result.getComponent();
            }
            break;
        case TYPE_ARRAY:
            if (caller.getArray().isValid() &&
                caller.getArray().core() != result.getArray().core()) {
                caller.getArray().convertFrom(result.getArray());
            }
            break;
        default:
            break;
    }
}

// The converted arguments of one call: made in place for short lists, and only as many as the
// call has.
class ConvertedValues {
public:
    static constexpr std::size_t kInline = 6;

    explicit ConvertedValues(std::size_t n)
        : values_(n <= kInline ? reinterpret_cast<VariantIO*>(inline_)
                               : static_cast<VariantIO*>(::operator new(n * sizeof(VariantIO)))),
          count_(n) {
        for (std::size_t i = 0; i < n; ++i) new (values_ + i) VariantIO();
    }
    ~ConvertedValues() {
        for (std::size_t i = 0; i < count_; ++i) values_[i].~VariantIO();
        if (count_ > kInline) ::operator delete(values_);
    }
    ConvertedValues(const ConvertedValues&) = delete;
    ConvertedValues& operator=(const ConvertedValues&) = delete;

    VariantIO& operator[](std::size_t i) { return values_[i]; }

private:
    alignas(VariantIO) unsigned char inline_[kInline * sizeof(VariantIO)];
    VariantIO* values_;
    std::size_t count_;
};

// The end of the code that begins at `start`: the next blank or the end of the key.
std::size_t codeEnd(const std::string& key, std::size_t start) {
    std::size_t end = start;
    while (end < key.size() && key[end] != ' ') ++end;
    return end;
}

}  // namespace

std::unique_ptr<VariantIO> argumentFromNative(const std::string& code, void* native) {
    if (code.size() < 2 || native == nullptr) return nullptr;
    const ArgumentCode parsed = ArgumentCode::parse(code);
    if (parsed.output) return nullptr;
    try {
        if (parsed.array) return arrayFromNative(parsed.kind, native);
        return valueFromNative(parsed, native);
    } catch (...) {
        return nullptr;
    }
}

std::unique_ptr<VariantIO> convertCommandArgument(const std::string& code,
                                                  const VariantIO& argument, bool& output,
                                                  std::string& featureType) {
    featureType.clear();
    const ArgumentCode parsed = ArgumentCode::parse(code);
    output = parsed.output;
    auto value = std::make_unique<VariantIO>();
    if (!convertInto(parsed, argument, *value, true)) return nullptr;
    if (parsed.isFeature()) featureType = parsed.typeId;
    return value;
}

std::unique_ptr<VariantIO> convertCallArgument(char mode, char letter, const VariantIO& argument,
                                               bool& output) {
    const ArgumentCode parsed = ArgumentCode::parse(mode, letter);
    output = parsed.output;
    auto value = std::make_unique<VariantIO>();
    if (!convertInto(parsed, argument, *value, false)) return nullptr;
    return value;
}

std::unique_ptr<VariantIO> defaultCallArgument(char mode, char letter, bool& output) {
    const ArgumentCode parsed = ArgumentCode::parse(mode, letter);
    output = parsed.output;
    if (!parsed.validMode || parsed.kind == TYPE_UNKNOW || parsed.kind == TYPE_COMPONENT) {
        return nullptr;
    }
    auto value = std::make_unique<VariantIO>();
    if (parsed.array) {
        if (!isArrayElementKind(parsed.kind)) return nullptr;
        value->initArray(parsed.kind, true);
        return value;
    }
    switch (parsed.kind) {
        case TYPE_STR:
            value->set("");
            break;
        case TYPE_WSTR:
            value->set(L"");
            break;
        case TYPE_DATE:
            value->set(Date());
            break;
        case TYPE_TIME:
            value->set(Time());
            break;
        case TYPE_DATETIME:
            value->set(DateTime());
            break;
        // Empty objects rather than null ones: the procedure may write its result into them.
        case TYPE_BYTEARRAY:
            value->set(static_cast<ByteArray*>(nullptr));
            break;
        case TYPE_RECORD:
            value->set(static_cast<data::Record*>(nullptr));
            break;
        case TYPE_RECORDREF:
            value->set(static_cast<data::RecordRef*>(nullptr));
            break;
        case TYPE_TABLE:
            value->set(static_cast<BTable*>(nullptr));
            break;
        case TYPE_TREE:
            value->set(static_cast<BTree*>(nullptr));
            break;
        default:
            if (!VariantIO(0).convertTo(*value, parsed.kind, false)) return nullptr;
            break;
    }
    return value;
}

// ---- dispatch ----

RESULT invokeCommand(IComponent* component, const std::string& name, const std::string& key,
                     VariantIO** args, int count) {
    if (component == nullptr) return RESULT_NONE;
    // The key's codes, separated by blanks: first counted, then converted one by one.
    std::size_t n = 0;
    for (std::size_t start = 0, end = 0; start < key.size(); start = end + 1) {
        end = codeEnd(key, start);
        if (end == start) continue;
        if (end - start < 2) return RESULT_NONE;
        ++n;
    }
    // One argument per code, and never more than the caller handed over.
    if (n > 0 && (args == nullptr || count < 0 || static_cast<std::size_t>(count) < n)) {
        return RESULT_NONE;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (args[i] == nullptr) return RESULT_NONE;
    }

    ConvertedValues values(n);
    bool inlineOutputs[ConvertedValues::kInline];
    std::unique_ptr<bool[]> heapOutputs;
    bool* outputs = inlineOutputs;
    if (n > ConvertedValues::kInline) {
        heapOutputs.reset(new bool[n]);
        outputs = heapOutputs.get();
    }
    std::vector<std::unique_ptr<Feature>> features;
    ProcArgs native;
    std::size_t i = 0;
    for (std::size_t start = 0, end = 0; start < key.size(); start = end + 1) {
        end = codeEnd(key, start);
        if (end == start) continue;
        ArgumentCode code = ArgumentCode::parse(key[start], key[start + 1]);
        if (code.letter == 'Z' && end - start > 2) code.qualifier = key[start + 2];
        outputs[i] = code.output;
        if (!convertInto(code, *args[i], values[i], true)) return RESULT_NONE;
        if (code.isFeature()) {
            code.typeId = key.substr(start + 3, end - start - 3);
            features.push_back(std::make_unique<Feature>(code.typeId, values[i].getComponent()));
            native.push(features.back().get());
        } else {
            native.push(values[i].pointer());
        }
        ++i;
    }

    const RESULT result = component->kpc(name, native.data());

    for (i = 0; i < n; ++i) {
        values[i].updateRef();
        if (outputs[i] && args[i]->isRef()) writeBack(values[i], *args[i]);
    }
    return result;
}

void installCommandDispatch() {
    componentServices().invokeCommand = &invokeCommand;
}

namespace {

// Entered while the library loads; it only fills an entry of the lazily made services table,
// so it depends on no other file's initialisation.
struct CommandDispatchInstaller {
    CommandDispatchInstaller() { installCommandDispatch(); }
};

const CommandDispatchInstaller dispatchInstaller;

}  // namespace

}  // namespace kiv
