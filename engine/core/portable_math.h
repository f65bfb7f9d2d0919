// Trigonometry and powers that give the same bits on every CPU. The C
// library's float functions (sinf, tanf, asinf, acosf, atan2f, powf, ...) are
// correctly rounded on most inputs only, and the last bit of the rest differs
// between the x86-64 and the arm64 libraries; a race that reads one of them
// then drifts apart. These compute in double with nothing but +, -, *, / and
// sqrt, which IEEE 754 rounds the same way everywhere (the build turns off
// fused multiply-adds), and round once to float at the end: well within an
// ulp of the true value, and the same result on every machine.
#pragma once

namespace engine::portable {

float Sin(float radians);
float Cos(float radians);
// Sin and Cos of one angle, bit for bit, with one reduction of it.
void SinCos(float radians, float& sine, float& cosine);
float Tan(float radians);
// Inputs outside [-1, 1] give NaN, as the C library's do.
float Asin(float x);
float Acos(float x);
float Atan(float x);
// The angle of (x, y) in (-pi, pi], with the C library's signs of zero.
float Atan2(float y, float x);
// 2 to the power y.
float Exp2(float y);

}  // namespace engine::portable
