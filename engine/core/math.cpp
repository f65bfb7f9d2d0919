/*
 * Does the longer calculations behind the vector, quaternion, colour and matrix types, as
 * functions that keep no state between calls. Rotations are built as quaternions from an axis and
 * angle, from Euler angles or from three axes, and are expanded to a 3x3 matrix when Euler angles
 * or a Matrix4x4 are wanted. Trigonometry goes through the portable functions. Where a length or
 * determinant is too small to divide by, a fixed result such as zero or identity is returned
 * instead.
 */
#include "engine/core/math.h"

#include <algorithm>

#include "engine/core/portable_math.h"

namespace engine {

float DeltaAngle(float currentDeg, float targetDeg) {
  // From 10 to 350 degrees the difference of 340 becomes -20; from 350 to 10, -340 is first
  // wrapped to 20 and stays. Exactly half a turn stays +180.
  float delta = Repeat(targetDeg - currentDeg, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Vector2 Vector2::Normalized() const {
  const float length = Magnitude();
  return length > kEpsilon ? *this / length : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 toTarget = target - current;
  const float distance = toTarget.Magnitude();
  // The first test prevents overshooting the target; the second keeps the division below away from
  // zero when maxDistance is negative.
  if (distance <= maxDistance || distance < kEpsilon) return target;
  return current + toTarget / distance * maxDistance;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // One square root of the product of squared lengths replaces two. The clamp below keeps a
  // quotient that rounding pushed just past 1 within the range of the arc cosine.
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < kEpsilon) return 0.0f;
  return portable::Acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = onNormal.SqrMagnitude();
  if (sqr < kEpsilon) return Zero();
  // Dividing by the squared length means onNormal need not be a unit vector: for v = (3, 4, 0) and
  // onNormal = (2, 0, 0) the factor is 6 / 4 = 1.5, giving (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  // With a nearly zero normal the projection is zero, so v comes back unchanged.
  return v - Project(v, planeNormal);
}

bool Approximately(Vector3 a, Vector3 b, float tolerance) {
  return Approximately(a.x, b.x, tolerance) && Approximately(a.y, b.y, tolerance) &&
         Approximately(a.z, b.z, tolerance);
}

// ---- Quaternion

namespace {

// AngleAxis about an axis whose length is exactly one, which normalising
// would leave as it is.
Quaternion AboutUnitAxis(float angleDeg, Vector3 unit) {
  // A quaternion holds half the angle: a turn of 90 degrees gives s and c both about 0.7071.
  const float half = angleDeg * kDegToRad * 0.5f;
  float s = 0.0f;
  float c = 1.0f;
  portable::SinCos(half, s, c);
  return {unit.x * s, unit.y * s, unit.z * s, c};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  // The exact comparison is enough, because Normalized returns exactly zero for an axis too short
  // to have a direction.
  if (unit == Vector3::Zero()) return Identity();
  return AboutUnitAxis(angleDeg, unit);
}

Quaternion Quaternion::Euler(float pitchDeg, float yawDeg, float rollDeg) {
  return AboutUnitAxis(yawDeg, Vector3::Up()) * AboutUnitAxis(pitchDeg, Vector3::Right()) *
         AboutUnitAxis(rollDeg, Vector3::Forward());
}

namespace {

// Rotation matrix entry (row, column) of a unit quaternion.
struct RotationMatrix {
  float r[3][3];
  // q must already be of unit length, so callers normalise first. For a yaw of 90 degrees y and w
  // are about 0.7071, so r[0][2] is 2 * (0 + 0.5) = 1: forward lands on right.
  explicit RotationMatrix(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
  }
};

// Expects perpendicular unit axes. Each branch takes the root for a component that is well away
// from zero, so s, four times that component, is a sound divisor. Identity has trace 3, s = 4 and
// w = 1; a half turn about y has trace -1, takes the m11 branch with s = 4 and gives y = 1, w = 0.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  // Columns are the images of the x, y and z axes.
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod can land exactly on 360 after the addition for tiny negatives.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // For R = Ry(yaw) Rx(pitch) Rz(roll): R12 = -sin(pitch),
  // R02 / R22 = tan(yaw), R10 / R11 = tan(roll).
  const RotationMatrix m(Normalized());
  const float sinPitch = Clamp(-m.r[1][2], -1.0f, 1.0f);
  float pitch, yaw, roll;
  // This is within about a quarter of a degree of vertical, where the entries used for yaw and
  // roll below shrink towards zero and their ratios lose meaning.
  if (std::fabs(sinPitch) > 0.99999f) {
    // Looking straight up or down: yaw and roll turn about the same axis, so
    // all of it goes into yaw.
    pitch = std::copysign(90.0f, sinPitch);
    // With roll taken as zero, these entries are the sine and cosine of yaw and do not depend on
    // pitch.
    yaw = portable::Atan2(-m.r[2][0], m.r[0][0]) * kRadToDeg;
    roll = 0.0f;
  } else {
    pitch = portable::Asin(sinPitch) * kRadToDeg;
    yaw = portable::Atan2(m.r[0][2], m.r[2][2]) * kRadToDeg;
    roll = portable::Atan2(m.r[1][0], m.r[1][1]) * kRadToDeg;
  }
  return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  // The right axis comes from forward before it is normalised, which is the
  // same direction: both square roots then run side by side instead of one
  // after the other.
  const float forwardLength = forward.Magnitude();
  // Up cross forward gives right in these left-handed axes; swapping the operands would mirror the
  // basis.
  const Vector3 side = Vector3::Cross(up, forward);
  const float sideLength = side.Magnitude();
  // Written as a negated comparison so that a NaN length also gives identity.
  if (!(forwardLength > kEpsilon)) return Identity();
  const Vector3 f = forward / forwardLength;
  Vector3 r;
  // side was made from the unnormalised forward, so the limit grows with its length and the test
  // depends only on up and the angle between them.
  if (sideLength > kEpsilon * forwardLength) {
    r = side / sideLength;
  } else {
    // Up is parallel to forward: any perpendicular will do, pick a stable one.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  }
  // The given up only fixes the roll; the true up is rebuilt here, and is of unit length because f
  // and r are perpendicular units.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return Identity();
  // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
  // axis perpendicular to a is used. If a lies along x, the first candidate axis is nearly zero
  // and the second replaces it.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + cosine are in the proportion of the sine and cosine of half the
  // angle, so normalising is enough. At 90 degrees both parts have length 1 and become about
  // 0.7071.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  // q and -q are the same rotation, so flipping one end when the dot product is negative selects
  // the shorter arc.
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa, wb;
  if (cosine > 0.9995f) {
    // Nearly the same rotation: linear interpolation is exact enough and stable.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float angle = portable::Acos(cosine);
    const float s = portable::Sin(angle);
    // The weights keep the turning speed even over t; dividing by s is sound because nearly equal
    // inputs took the branch above.
    wa = portable::Sin((1.0f - t) * angle) / s;
    wb = portable::Sin(t * angle) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the minimum guards the arc cosine against
  // rounding. The dot product is the cosine of half the angle, hence the doubling below: about
  // 0.7071 gives 45, then 90 degrees.
  const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : portable::Acos(d) * 2.0f * kRadToDeg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // The step becomes a fraction of the whole turn: 30 of 90 degrees gives t = 1/3. The test above
  // has ruled out a zero angle.
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

bool Approximately(Quaternion a, Quaternion b, float tolerance) {
  // The tolerance applies to the cosine of half the angle, not to degrees: 1e-4 accepts rotations
  // up to about 1.6 degrees apart.
  return std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized())) >= 1.0f - tolerance;
}

// ---- Color

Color Color::LerpUnclamped(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Color::Lerp(Color from, Color to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

// ---- Matrix4x4

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 result;
  result.m[12] = t.x;
  result.m[13] = t.y;
  result.m[14] = t.z;
  return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const RotationMatrix rotation(q.Normalized());
  Matrix4x4 result;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) result.At(row, column) = rotation.r[row][column];
  }
  return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 result;
  result.m[0] = s.x;
  result.m[5] = s.y;
  result.m[10] = s.z;
  return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result = Rotate(rotation);
  const float s[3] = {scale.x, scale.y, scale.z};
  for (int column = 0; column < 3; ++column) {
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so
    // scale acts first, along the object's own axes, without a full matrix product.
    for (int row = 0; row < 3; ++row) result.At(row, column) *= s[column];
  }
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      // Rows of a meet columns of b, so the product applies b to a vector first, then a.
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      result.At(row, column) = sum;
    }
  }
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Inverse of the 3x3 part by cofactors, then the translation moved back.
  const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
  const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
  const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
  const float c00 = e * i - f * h, c01 = c * h - b * i, c02 = b * f - c * e;
  const float c10 = f * g - d * i, c11 = a * i - c * g, c12 = c * d - a * f;
  const float c20 = d * h - e * g, c21 = b * g - a * h, c22 = a * e - b * d;
  // The cofactors are already named in transposed order, so the first row of the matrix times
  // their first column gives the determinant.
  const float determinant = a * c00 + b * c10 + c * c20;
  if (std::fabs(determinant) < 1e-12f) return Identity();
  const float k = 1.0f / determinant;
  Matrix4x4 result;
  const float inverse[3][3] = {
      {c00 * k, c01 * k, c02 * k}, {c10 * k, c11 * k, c12 * k}, {c20 * k, c21 * k, c22 * k}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) result.At(row, column) = inverse[row][column];
  }
  const Vector3 t = GetPosition();
  // result has no translation yet, only the inverted 3x3 part. For scale 2 at position (4, 0, 0),
  // back is (2, 0, 0) and the stored translation -2, so the point (4, 0, 0) maps to 0.5 * 4 - 2 =
  // 0.
  const Vector3 back = result.MultiplyVector(t);
  result.m[12] = -back.x;
  result.m[13] = -back.y;
  result.m[14] = -back.z;
  return result;
}

}  // namespace engine
