#pragma once
// The maths family's list; it names built-ins of the instances too (methods, type tests of objects).

// Registers the family (type tests, random numbers, maths, conversions, geometry) in family order.
void Math_InitFunctions();
