#pragma once
// 4 x 4 single-precision matrices: 16 floats, row-major (element (r, c) at 4r + c), used with row
// vectors on the left (v' = v x M), so the translation sits in elements 12, 13, 14. None of these
// allocates; the out-parameter comes first and may not alias an input unless said so.

void Matrix_Identity(float out[16]);
// out = a x b; out may be a or b.
void Matrix_Multiply(float out[16], const float a[16], const float b[16]);
float* Matrix_Product(float out[16], const float a[16], const float b[16]);
// The left-handed look-at view: columns s, u, f of the eye's frame.
void Matrix_BuildLookAt(float out[16], const float eye[3], const float target[3], const float up[3]);
// Identity when width, height or the depth range is zero (a NaN passes the tests).
void Matrix_BuildOrtho(float out[16], float width, float height, float znear, float zfar);
void Matrix_BuildPerspective(float out[16], float width, float height, float znear, float zfar);
void Matrix_BuildPerspectiveFov(float out[16], float fovY, float aspect, float znear, float zfar);
void Matrix_BuildRotationZ(float out[16], float degrees);
// In place; false (and m unchanged) when the determinant is exactly 0.
bool Matrix_Invert(float m[16]);
// Six planes (a, b, c, d) of a view x projection matrix, each divided by the length of (a, b, c).
void Matrix_ExtractPlanes(float planes[24], const float m[16]);
