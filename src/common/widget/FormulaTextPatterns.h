#pragma once

// What the name, unit and expression edits of the user formulas accept: ASCII
// letters and digits, white space and the printable punctuation except ";"
// and "`", which would end or quote an instrument command. The range from "+"
// to "-" covers "+", "," and "-".
namespace FormulaTextPatterns {
constexpr char Name[] = R"re([A-Za-z0-9\s+--*/(\[)|(\])|\(|\){}<>~!@#$%^&\\\|'":\?_=,\.]{0,8})re";
constexpr char Unit[] = R"re([A-Za-z0-9\s+--*/(\[)|(\])|\(|\){}<>~!@#$%^&\\\|'":\?_=,\.]{0,30})re";
constexpr char Expression[] = R"re([A-Za-z0-9\s+--*/(\[)|(\])|\(|\){}<>~!@#$%^&\\\|'":\?_=,\.]{0,60})re";
} // namespace FormulaTextPatterns
