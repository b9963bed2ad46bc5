#pragma once
// Value-type codes of properties, arguments and data values, with their names.
// Only the part of the parameter table that typed values and variables need lives here.

#include <string>

namespace kx {

// The typed parameter list of the object model; here its value-type codes and their names.
class ParameterTable {
public:
    enum Type {
        TypeNone = 0,
        TypeInt = 1,
        TypeReal = 2,
        TypeBool = 3,
        TypeString = 4,
        TypeData = 5,
        TypeDataRef = 6,
        TypeColor = 7,
        TypePen = 8,
        TypeBrush = 9,
        TypeFont = 10,
        TypePoint = 11,
        TypeSize = 12,
        TypeRect = 13,
        TypeCurve = 14,
        TypeTime = 15,
        TypeDate = 16,
        TypeDateTime = 17,
        TypeObject = 18,
    };

    // The code of a type name, compared without regard to case; 0 for an unknown name.
    static Type getValueType(const std::string& name);
    // The name of a code ("none" for 0); an empty text for a code out of range.
    static const char* getValueTypeName(Type type);
    // True when a equals b or both are among int, real and bool.
    static bool isTypeCompatible(Type a, Type b);
};

}  // namespace kx
