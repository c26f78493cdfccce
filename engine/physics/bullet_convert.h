#pragma once
// Conversions between the game's glm math and Bullet's types. Only engine/physics includes this:
// everything outside speaks glm.
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace cw {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

inline Vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toGlm(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

}  // namespace cw
