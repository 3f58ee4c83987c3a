#pragma once
// Support of the value operators (RValue::operator+= and its family, declared in Value.h).

struct RValue;

// Reports "invalid type for <operator> ..." with the text form and kind number of both values.
// The operator is not performed.
void Operator_ReportInvalidTypes(const char* operatorText, const RValue* left, const RValue* right);
