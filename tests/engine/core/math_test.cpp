#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Directions all round, up to steeply up and down, and at lengths from just
// above the zero threshold to far beyond one.
TEST(LookRotation, IsTheUprightBasisOfTheDirectionAtAnyLength) {
  for (float pitch = -85.0f; pitch <= 85.0f; pitch += 17.0f) {
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 23.0f) {
      const Vector3 unit = Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::Forward();
      const Quaternion reference = Quaternion::LookRotation(unit);
      for (const float length : {2e-6f, 1e-3f, 1.0f, 250.0f, 1e6f}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << pitch << " yaw " << yaw << " length " << length);
        const Quaternion q = Quaternion::LookRotation(unit * length);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        EXPECT_TRUE(Approximately(q * Vector3::Forward(), unit, 1e-5f));
        // Right stays level and up stays on the side of the world's up.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vector3::Up()).y, 0.0f);
        EXPECT_NEAR(q.x, reference.x, 1e-6f);
        EXPECT_NEAR(q.y, reference.y, 1e-6f);
        EXPECT_NEAR(q.z, reference.z, 1e-6f);
        EXPECT_NEAR(q.w, reference.w, 1e-6f);
      }
    }
  }
}

TEST(LookRotation, NoDirectionOrOneAlongUpStillGivesARotation) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  EXPECT_EQ(Quaternion::LookRotation({0, 0, 1e-7f}), Quaternion::Identity());
  for (const Vector3 along : {Vector3::Up(), Vector3::Down() * 3.0f, Vector3(1e-8f, 1e-3f, 0.0f)}) {
    const Quaternion q = Quaternion::LookRotation(along);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_TRUE(Approximately(q * Vector3::Forward(), along.Normalized(), 1e-5f));
  }
}

}  // namespace
}  // namespace engine::test
