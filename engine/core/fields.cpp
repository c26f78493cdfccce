/*
 * Turns JSON values into component field types, checking the kind before converting and throwing a
 * ContentError with a short reason on a mismatch. FieldTable::load calls these readers and puts
 * the field's name in front of that reason.
 */
#include "engine/core/fields.h"

namespace cw {
namespace {
float number(const Json& j) {
    if (!j.is_number()) throw ContentError("expected a number");
    return j.get<float>();
}
// Writes N consecutive floats from out. With N = 4 and optionalLast, [0.2, 0.4, 0.6] has size N -
// 1, so out[3] becomes 1.
template <int N>
void readVector(const Json& j, float* out, bool allowScalar, bool optionalLast) {
    if (allowScalar && j.is_number()) {
        for (int i = 0; i < N; ++i) out[i] = number(j);
        return;
    }
    if (!j.is_array() || !(j.size() == N || (optionalLast && j.size() == N - 1)))
        throw ContentError("expected an array of " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) out[i] = number(j[i]);
    if (j.size() == N - 1) out[N - 1] = 1.0f;
}
}  // namespace

void readJson(const Json& j, bool& out) {
    if (!j.is_boolean()) throw ContentError("expected true or false");
    out = j.get<bool>();
}
void readJson(const Json& j, int& out) {
    // A number written as 2.0 is refused too, since the parser stores it as floating point.
    if (!j.is_number_integer()) throw ContentError("expected an integer");
    out = j.get<int>();
}
void readJson(const Json& j, float& out) { out = number(j); }
void readJson(const Json& j, std::string& out) {
    if (!j.is_string()) throw ContentError("expected a text");
    out = j.get<std::string>();
}
void readJson(const Json& j, Vec2& out) { readVector<2>(j, &out.x, false, false); }
void readJson(const Json& j, Vec3& out) { readVector<3>(j, &out.x, true, false); }
void readJson(const Json& j, Vec4& out) { readVector<4>(j, &out.x, false, true); }
// Sets the path alone; FieldTable::add fills in the field name afterwards.
void readJson(const Json& j, ClipRef& out) { readJson(j, out.path); }

}  // namespace cw
