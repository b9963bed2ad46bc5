#pragma once
// What the alarm list tells of a data definition's variables: the name of each field and the
// text that names it for the operator (its description, else its label),
// and for a variable with an alarm definition the condition each of its alarm codes stands for
// ("高于 55 (故障 11)"), read from the variable's definition record.

#include <map>
#include <string>
#include <vector>

namespace kiv::data {
class Record;
}
namespace kiv::dkmcommon {
class IDataDefine;
}

namespace kiv::dkmview1 {

class AlarmCatalog {
public:
    struct Variable {
        std::string name;
        std::wstring label;
        std::map<int, std::wstring> conditions;  // by alarm code
    };

    // Replaces what the catalog knows by the definition's fields.
    void load(dkmcommon::IDataDefine& define);
    // Reads the conditions of a variable's alarm definition (its "warning" record).
    static void readConditions(const data::Record& warning, std::map<int, std::wstring>& out);

    // The variable at a field index, or null.
    const Variable* at(int index) const;
    // The condition of a code on the variable; "故障 <code>" when its definition names none.
    std::wstring condition(int index, int code) const;
    // The field indexes of the variables with an alarm definition, ascending.
    const std::vector<int>& alarmed() const { return alarmed_; }

private:
    std::map<int, Variable> variables_;
    std::vector<int> alarmed_;
};

// A number in its shortest exact C-locale form ("2.85", "55").
std::wstring shortNumberText(double value);

}  // namespace kiv::dkmview1
