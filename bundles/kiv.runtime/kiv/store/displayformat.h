#pragma once
// Display formats: a pattern such as "{1:%5.1f} kg" compiled once, rendered over typed values.

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/variant.h"
#include "kiv/store/formatconversion.h"
#include "kivcommon/api.h"

namespace kiv {

// A named, compiled pattern of literal text and placeholders for up to twenty arguments.
class KIV_API DisplayFormat {
public:
    static constexpr int kMaxArguments = 20;

    // Renders one format over arguments the caller keeps alive until `end` returns.
    class Job {
    public:
        Job(const DisplayFormat& format, std::wstring& out);
        void begin(bool clearOutput);
        // False when twenty arguments are already present.
        bool add(type::DATA_TYPE type, const data::Variant::Value& value);
        // Runs the program, appending to the output; false when a conversion fails.
        bool end();

    private:
        bool render(int argument, int precision, const FormatConversion& conversion);

        const DisplayFormat& m_format;
        int m_count = 0;
        std::wstring& m_out;
        type::DATA_TYPE m_types[kMaxArguments] = {};
        const data::Variant::Value* m_values[kMaxArguments] = {};
    };

    DisplayFormat();
    DisplayFormat(const std::wstring& name, const std::wstring& pattern);

    // Translates the pattern into the program; false (and no program) when it is rejected.
    bool compile(const std::wstring& pattern);

    const std::wstring& name() const { return m_name; }
    bool empty() const { return m_count == 0; }
    bool isValid() const { return this != &nil(); }
    static DisplayFormat& nil();

private:
    void reset();
    bool addLiteral(const std::wstring& text);
    bool addPlaceholder(int argument, int precision, const std::wstring& conversion);

    std::wstring m_name;
    int m_count = 0;
    ByteArray m_program;
    // The checked conversions of the placeholders, in program order.
    std::vector<FormatConversion> m_conversions;
};

}  // namespace kiv
