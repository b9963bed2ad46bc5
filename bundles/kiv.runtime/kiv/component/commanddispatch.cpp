#include "kiv/component/commanddispatch.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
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

DecodedKey DecodedKey::decode(const std::string& key) {
    DecodedKey decoded;
    for (std::size_t start = 0; start < key.size(); ++start) {
        std::size_t end = start;
        while (end < key.size() && key[end] != ' ') ++end;
        if (end == start) continue;
        if (end - start < 2) {
            decoded.codes.clear();
            decoded.wellFormed = false;
            return decoded;
        }
        decoded.codes.push_back(ArgumentCode::parse(key.substr(start, end - start)));
        start = end;
    }
    return decoded;
}

const DecodedKey& decodedKey(const std::string& key) {
    static std::mutex* lock = new std::mutex();
    static auto* keys = new std::unordered_map<std::string, std::unique_ptr<const DecodedKey>>();
    const std::lock_guard<std::mutex> guard(*lock);
    std::unique_ptr<const DecodedKey>& slot = (*keys)[key];
    if (!slot) slot = std::make_unique<const DecodedKey>(DecodedKey::decode(key));
    return *slot;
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

// The converted arguments of one call, made in place for short lists; each is made only when
// the call's argument needs converting.
class ConvertedValues {
public:
    static constexpr std::size_t kInline = 6;

    explicit ConvertedValues(std::size_t n)
        : values_(n <= kInline ? reinterpret_cast<VariantIO*>(inline_)
                               : static_cast<VariantIO*>(::operator new(n * sizeof(VariantIO)))),
          made_(n <= kInline ? inlineMade_ : new bool[n]),
          count_(n) {
        for (std::size_t i = 0; i < n; ++i) made_[i] = false;
    }
    ~ConvertedValues() {
        for (std::size_t i = 0; i < count_; ++i) {
            if (made_[i]) values_[i].~VariantIO();
        }
        if (count_ > kInline) {
            ::operator delete(values_);
            delete[] made_;
        }
    }
    ConvertedValues(const ConvertedValues&) = delete;
    ConvertedValues& operator=(const ConvertedValues&) = delete;

    // A new, empty value i.
    VariantIO& make(std::size_t i) {
        new (values_ + i) VariantIO();
        made_[i] = true;
        return values_[i];
    }
    // Value i, or null when its argument was handed over as it is.
    VariantIO* made(std::size_t i) { return made_[i] ? values_ + i : nullptr; }

private:
    alignas(VariantIO) unsigned char inline_[kInline * sizeof(VariantIO)];
    bool inlineMade_[kInline];
    VariantIO* values_;
    bool* made_;
    std::size_t count_;
};

// The procedure argument array of one call, on the stack for short lists.
class NativeArguments {
public:
    explicit NativeArguments(std::size_t n)
        : slots_(n < kInline ? inline_ : new void*[n + 1]), heap_(n >= kInline) {
        slots_[0] = ProcArgs::countSlot(static_cast<int64_t>(n));
    }
    ~NativeArguments() {
        if (heap_) delete[] slots_;
    }
    NativeArguments(const NativeArguments&) = delete;
    NativeArguments& operator=(const NativeArguments&) = delete;

    void set(std::size_t i, void* value) { slots_[i + 1] = value; }
    void** data() { return slots_; }

private:
    static constexpr std::size_t kInline = 9;

    void* inline_[kInline];
    void** slots_;
    bool heap_;
};

// The object kinds whose conversion in reference form hands the procedure the argument's own
// object.
bool isSharedObjectKind(DATA_TYPE kind) {
    switch (kind) {
        case TYPE_BYTEARRAY:
        case TYPE_RECORD:
        case TYPE_TABLE:
        case TYPE_TREE:
        case TYPE_RECORDREF:
            return true;
        default:
            return false;
    }
}

// A single argument whose kind is the code's own, and that converting would only copy (numbers)
// or hand over as it is (shared objects): the address the procedure gets, or null when the
// argument must be converted. `scratch` receives a number's copy.
void* passedAsItIs(const ArgumentCode& code, VariantIO& argument, std::uint64_t& scratch) {
    if (!takesAsItIs(code, argument)) return nullptr;
    if (const unsigned width = variantio::numberWidth(code.kind)) {
        std::memcpy(&scratch, argument.pointer(), width);
        return &scratch;
    }
    return argument.pointer();
}

}  // namespace

bool takesAsItIs(const ArgumentCode& code, VariantIO& value) {
    if (code.array || !code.validMode || value.type() != code.kind) return false;
    if (variantio::numberWidth(code.kind) != 0) return value.pointer() != nullptr;
    return isSharedObjectKind(code.kind);
}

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

RESULT invokeDecodedCommand(IComponent* component, const std::string& name, const DecodedKey& key,
                            VariantIO** args, int count) {
    if (component == nullptr || !key.wellFormed) return RESULT_NONE;
    const std::size_t n = key.codes.size();
    // One argument per code, and never more than the caller handed over.
    if (n > 0 && (args == nullptr || count < 0 || static_cast<std::size_t>(count) < n)) {
        return RESULT_NONE;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (args[i] == nullptr) return RESULT_NONE;
    }

    ConvertedValues values(n);
    std::uint64_t inlineNumbers[ConvertedValues::kInline];
    std::unique_ptr<std::uint64_t[]> heapNumbers;
    std::uint64_t* numbers = inlineNumbers;
    if (n > ConvertedValues::kInline) {
        heapNumbers.reset(new std::uint64_t[n]);
        numbers = heapNumbers.get();
    }
    std::vector<std::unique_ptr<Feature>> features;
    NativeArguments native(n);
    for (std::size_t i = 0; i < n; ++i) {
        const ArgumentCode& code = key.codes[i];
        if (void* same = passedAsItIs(code, *args[i], numbers[i])) {
            native.set(i, same);
            continue;
        }
        VariantIO& value = values.make(i);
        if (!convertInto(code, *args[i], value, true)) return RESULT_NONE;
        if (code.isFeature()) {
            features.push_back(std::make_unique<Feature>(code.typeId, value.getComponent()));
            native.set(i, features.back().get());
        } else {
            native.set(i, value.pointer());
        }
    }

    const RESULT result = component->kpc(name, native.data());

    for (std::size_t i = 0; i < n; ++i) {
        const bool output = key.codes[i].output;
        if (VariantIO* value = values.made(i)) {
            value->updateRef();
            if (output && args[i]->isRef()) writeBack(*value, *args[i]);
        } else if (output && args[i]->isRef()) {
            // Handed over as it is: a number's copy goes back, a shared object needs nothing.
            if (const unsigned width = variantio::numberWidth(key.codes[i].kind)) {
                std::memcpy(args[i]->pointer(), &numbers[i], width);
            }
        }
    }
    return result;
}

RESULT invokeCommand(IComponent* component, const std::string& name, const std::string& key,
                     VariantIO** args, int count) {
    if (component == nullptr) return RESULT_NONE;
    return invokeDecodedCommand(component, name, decodedKey(key), args, count);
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
