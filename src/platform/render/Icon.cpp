/*
 * Describes each icon as a signed distance: negative inside the shape, positive outside, 0 on the
 * outline. Points are in a square of about -1 to 1 with y up. Basic shapes (circle, box, segment,
 * triangle, arc) are combined by unite, cut and meet, and folding the point first repeats a part
 * around the centre or mirrors it. iconDistance picks the shape for an icon, while the name
 * functions rely on kNames having the enum's order.
 */
#include "platform/render/Icon.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace lamplight {
namespace {

using glm::vec2;

// The position in this list is the enum's value, so a new icon needs its name at the same place.
// Too many names fail to compile, but too few leave empty ones at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Icon::Count)> kNames = {
    "Lock", "Coin", "Play", "Pause", "Gear", "SpeakerOn", "SpeakerOff", "Star", "Arrow", "Check",
    "Cross", "Home", "Replay", "Eye", "Snowflake", "Drone", "Back", "Bulb", "Power", "Grid", "Shield",
    "Bolt", "Hider", "Seeker"};

// The nearer shape wins, so a point inside either one is inside the result.
float unite(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside. A point at -0.3 in a and -0.1 in b gives max(-0.3, 0.1)
// = 0.1, so it is cut away.
float cut(float a, float b) { return std::max(a, -b); }
float meet(float a, float b) { return std::max(a, b); }

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// half includes the rounding: the box is shrunk by round and then grown back. The length covers
// points outside and the min term those inside. Without rounding, a half of 0.5 and an offset of
// (0.8, 0.9) give d = (0.3, 0.4) and a distance of 0.5.
float box(vec2 p, vec2 c, vec2 half, float round = 0.0f) {
  const vec2 d = glm::abs(p - c) - (half - round);
  return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// A bar with round ends, r being half its width. Clamping h keeps the nearest point between a and
// b, which must differ or the division has a zero divisor.
float segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Positive when b lies counter-clockwise from a.
float cross2(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// Exact distance to a triangle, after Inigo Quilez.
float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  const vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  const vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  const auto along = [](vec2 v, vec2 e) { return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f); };
  const vec2 q0 = along(v0, e0), q1 = along(v1, e1), q2 = along(v2, e2);
  // Makes the side tests below positive inside for either winding, so callers may list corners in
  // any order.
  const float s = cross2(e0, e2) < 0.0f ? -1.0f : 1.0f;
  // The minimum is taken per component: x becomes the smallest squared distance to an edge, and y
  // stays positive only if the point is on the inner side of all three.
  const vec2 d = glm::min(glm::min(vec2(glm::dot(q0, q0), s * cross2(v0, e0)),
                                   vec2(glm::dot(q1, q1), s * cross2(v1, e1))),
                          vec2(glm::dot(q2, q2), s * cross2(v2, e2)));
  return -std::sqrt(d.x) * (d.y < 0.0f ? -1.0f : 1.0f);
}

// A band of half-width t along the circle of radius r about c, between two angles
// (degrees, counter-clockwise from +x), with round ends.
float arc(vec2 p, vec2 c, float r, float t, float fromDeg, float toDeg) {
  const vec2 q = p - c;
  // atan2 gives -180 to 180, and whole turns are added until fromDeg is reached. For a band from
  // 100 to 400, a point at 30 becomes 390 and is on it, while one at 60 becomes 420 and is off.
  // Turns are not taken away, so fromDeg should not be below -180.
  float angle = glm::degrees(std::atan2(q.y, q.x));
  while (angle < fromDeg) angle += 360.0f;
  if (angle <= toDeg) return std::abs(glm::length(q) - r) - t;
  const auto end = [&](float deg) { return c + r * vec2(std::cos(glm::radians(deg)), std::sin(glm::radians(deg))); };
  // Beyond the band, the nearer end counts as a disc of radius t, which makes the round ends.
  return std::min(glm::length(p - end(fromDeg)), glm::length(p - end(toDeg))) - t;
}

// p turned into the sector of `count` equal sectors whose middle lies along +x.
vec2 foldPolar(vec2 p, int count) {
  const float sector = glm::two_pi<float>() / float(count);
  const float angle = std::atan2(p.y, p.x);
  // With 8 sectors of 45 degrees, a point at 100 is nearest to sector 2 and turns to 10, so a part
  // drawn once along +x shows up eight times.
  const float local = angle - sector * std::round(angle / sector);
  return glm::length(p) * vec2(std::cos(local), std::sin(local));
}

float lock(vec2 p) {
  const float body = box(p, {0.0f, -0.32f}, {0.62f, 0.5f}, 0.12f);
  // The straight legs run down to y = -0.1, inside the body whose top is at 0.18, so no gap shows.
  const float shackle = unite(arc(p, {0.0f, 0.22f}, 0.38f, 0.1f, 0.0f, 180.0f),
                              unite(segment(p, {-0.38f, 0.22f}, {-0.38f, -0.1f}, 0.1f),
                                    segment(p, {0.38f, 0.22f}, {0.38f, -0.1f}, 0.1f)));
  const float keyhole = unite(circle(p, {0.0f, -0.22f}, 0.13f), segment(p, {0.0f, -0.25f}, {0.0f, -0.52f}, 0.06f));
  return cut(unite(body, shackle), keyhole);
}

float coin(vec2 p) {
  const float disc = circle(p, {0.0f, 0.0f}, 0.92f);
  // The absolute value turns a circle into a ring, here from radius 0.65 to 0.75.
  const float groove = std::abs(glm::length(p) - 0.7f) - 0.05f;
  const float slot = segment(p, {0.0f, -0.32f}, {0.0f, 0.32f}, 0.11f);
  return cut(cut(disc, groove), slot);
}

float speaker(vec2 p) {
  const float body = box(p, {-0.62f, 0.0f}, {0.2f, 0.26f}, 0.04f);
  // The horn has four corners, so it is built from two triangles sharing a diagonal.
  const float horn = unite(triangle(p, {-0.5f, 0.26f}, {-0.08f, 0.68f}, {-0.08f, -0.68f}),
                           triangle(p, {-0.5f, 0.26f}, {-0.08f, -0.68f}, {-0.5f, -0.26f}));
  return unite(body, horn);
}

float speakerOn(vec2 p) {
  const float waves = unite(arc(p, {-0.1f, 0.0f}, 0.42f, 0.07f, -50.0f, 50.0f),
                            arc(p, {-0.1f, 0.0f}, 0.72f, 0.07f, -50.0f, 50.0f));
  return unite(speaker(p), waves);
}

float speakerOff(vec2 p) {
  const float x = unite(segment(p, {0.22f, -0.3f}, {0.82f, 0.3f}, 0.08f),
                        segment(p, {0.22f, 0.3f}, {0.82f, -0.3f}, 0.08f));
  return unite(speaker(p), x);
}

float gear(vec2 p) {
  const float hub = circle(p, {0.0f, 0.0f}, 0.62f);
  // A tooth starts at x = 0.56, inside the hub's radius of 0.62, so the two join.
  const float tooth = box(foldPolar(p, 8), {0.76f, 0.0f}, {0.2f, 0.15f}, 0.04f);
  return cut(unite(hub, tooth), circle(p, {0.0f, 0.0f}, 0.26f));
}

// Five-pointed star of outer radius r whose inner corners lie at rf * r, after
// Inigo Quilez.
float star(vec2 p, float r, float rf) {
  // k1 and k2 are mirror normals built from the cosine and sine of 36 degrees. The reflections
  // bring the five points of the star onto the top one, leaving a single edge to measure.
  const vec2 k1(0.809016994375f, -0.587785252292f);
  const vec2 k2(-k1.x, k1.y);
  p.x = std::abs(p.x);
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  // Moves the tip to the origin; ba * r then leads from it to the inner corner.
  p.y -= r;
  const vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0f, 1.0f);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
  return glm::length(p - ba * h) * (p.y * ba.x - p.x * ba.y < 0.0f ? -1.0f : 1.0f);
}

float arrow(vec2 p) {
  const float head = triangle(p, {0.0f, 0.92f}, {0.62f, 0.12f}, {-0.62f, 0.12f});
  // The top of the shaft, at 0.14, overlaps the head's base at 0.12.
  const float shaft = box(p, {0.0f, -0.38f}, {0.2f, 0.52f}, 0.04f);
  return unite(head, shaft);
}

float home(vec2 p) {
  const float roof = triangle(p, {0.0f, 0.88f}, {0.9f, 0.02f}, {-0.9f, 0.02f});
  const float walls = box(p, {0.0f, -0.42f}, {0.58f, 0.46f});
  // Reaches down to -0.9, just past the walls' end at -0.88, so the doorway is open at the bottom.
  const float door = box(p, {0.0f, -0.6f}, {0.16f, 0.3f});
  return cut(unite(roof, walls), door);
}

float replay(vec2 p) {
  // Spans 300 degrees and leaves a gap from 40 to 100; the head sits at the 40 degree end.
  const float loop = arc(p, {0.0f, 0.0f}, 0.62f, 0.11f, 100.0f, 400.0f);
  const float head = triangle(p, {0.3f, 0.84f}, {0.78f, 0.42f}, {0.22f, 0.3f});
  return unite(loop, head);
}

float eye(vec2 p) {
  // The overlap of two shifted circles is pointed at both ends, near x = 0.89 and -0.89, and 0.5
  // high above and below the middle.
  const float lens = meet(circle(p, {0.0f, -0.55f}, 1.05f), circle(p, {0.0f, 0.55f}, 1.05f));
  const float iris = std::abs(glm::length(p) - 0.3f) - 0.08f;
  // The hole of 0.4 is slightly wider than the iris ring, which ends at 0.38, so a thin gap
  // separates the two.
  return unite(cut(lens, circle(p, {0.0f, 0.0f}, 0.4f)), unite(iris, circle(p, {0.0f, 0.0f}, 0.14f)));
}

float snowflake(vec2 p) {
  vec2 q = foldPolar(p, 6);
  // Mirrors across the arm, so one twig appears on both sides.
  q.y = std::abs(q.y);
  const float arm = segment(q, {0.0f, 0.0f}, {0.88f, 0.0f}, 0.07f);
  const float twig = segment(q, {0.5f, 0.0f}, {0.74f, 0.22f}, 0.06f);
  return unite(arm, twig);
}

// Seen from above: a body with four arms, a rotor ring at the end of each.
float drone(vec2 p) {
  // Folds the four quadrants into one, so one arm and one rotor stand for four.
  const vec2 q = glm::abs(p);
  const float body = box(p, {0.0f, 0.0f}, {0.26f, 0.26f}, 0.08f);
  const float arm = segment(q, {0.0f, 0.0f}, {0.56f, 0.56f}, 0.08f);
  const float rotor = std::abs(circle(q, {0.58f, 0.58f}, 0.3f)) - 0.07f;
  return unite(unite(body, arm), rotor);
}

float back(vec2 p) {
  const float head = triangle(p, {-0.9f, 0.0f}, {-0.1f, 0.7f}, {-0.1f, -0.7f});
  const float shaft = box(p, {0.3f, 0.0f}, {0.5f, 0.2f}, 0.06f);
  return unite(head, shaft);
}

float bulb(vec2 p) {
  const float glass = unite(circle(p, {0.0f, 0.22f}, 0.56f), triangle(p, {-0.42f, -0.1f}, {0.42f, -0.1f}, {0.0f, -0.55f}) - 0.06f);
  // The two plates leave a gap between -0.72 and -0.66, which reads as a groove.
  const float base = unite(box(p, {0.0f, -0.58f}, {0.26f, 0.08f}, 0.04f), box(p, {0.0f, -0.8f}, {0.2f, 0.08f}, 0.06f));
  const float shine = arc(p, {0.0f, 0.22f}, 0.36f, 0.06f, 110.0f, 170.0f);
  return unite(cut(glass, shine), base);
}

float power(vec2 p) {
  // From 125 to 415 degrees the ring leaves 70 open, centred on the top where the bar stands.
  const float ring = arc(p, {0.0f, -0.08f}, 0.66f, 0.12f, 125.0f, 415.0f);
  return unite(ring, segment(p, {0.0f, 0.08f}, {0.0f, 0.88f}, 0.12f));
}

float grid(vec2 p) {
  const vec2 q = glm::abs(p);
  // One cell drawn in the folded quadrant gives four. It starts at 0.1, so neighbours are 0.2
  // apart.
  return box(q, {0.44f, 0.44f}, {0.34f, 0.34f}, 0.1f);
}

float shield(vec2 p) {
  const float top = box(p, {0.0f, 0.3f}, {0.72f, 0.5f}, 0.12f);
  // The triangle's flat side lies inside the box, hiding the seam.
  const float point = triangle(p, {-0.72f, 0.1f}, {0.72f, 0.1f}, {0.0f, -0.92f});
  const float tick = unite(segment(p, {-0.3f, 0.08f}, {-0.06f, -0.18f}, 0.1f), segment(p, {-0.06f, -0.18f}, {0.34f, 0.36f}, 0.1f));
  return cut(unite(top, point), tick);
}

float bolt(vec2 p) {
  // The second triangle is the first turned by half a turn about the centre, so edits to one
  // belong in both.
  return unite(triangle(p, {0.2f, 0.95f}, {-0.55f, -0.08f}, {0.12f, -0.08f}),
               triangle(p, {-0.2f, -0.95f}, {0.55f, 0.08f}, {-0.12f, 0.08f}));
}

// A figure peeking over a crate.
float hider(vec2 p) {
  const float head = circle(p, {0.0f, 0.42f}, 0.36f);
  const float eyes = unite(circle(p, {-0.13f, 0.46f}, 0.07f), circle(p, {0.13f, 0.46f}, 0.07f));
  // The crate's top is at -0.08 and the head ends at 0.06, which keeps a gap between them.
  const float crate = box(p, {0.0f, -0.5f}, {0.88f, 0.42f}, 0.08f);
  const float slat = box(p, {0.0f, -0.5f}, {0.7f, 0.05f});
  return unite(cut(head, eyes), cut(crate, slat));
}

// A magnifying glass.
float seeker(vec2 p) {
  const float lens = std::abs(glm::length(p - vec2(-0.18f, 0.18f)) - 0.5f) - 0.13f;
  // Starts within the lens ring, about 0.57 from its centre where the ring covers 0.37 to 0.63, so
  // they join.
  const float handle = segment(p, {0.22f, -0.22f}, {0.72f, -0.72f}, 0.16f);
  return unite(lens, handle);
}

}  // namespace

// Icon::Count and values past it give an empty name.
std::string_view iconName(Icon icon) {
  const auto index = static_cast<size_t>(icon);
  return index < kNames.size() ? kNames[index] : "";
}

std::optional<Icon> iconFromName(std::string_view name) {
  // The match is exact, including case.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Icon>(i);
  return std::nullopt;
}

float iconDistance(Icon icon, vec2 p) {
  switch (icon) {
    case Icon::Lock: return lock(p);
    case Icon::Coin: return coin(p);
    // Subtracting a constant grows the triangle by 0.04 and rounds its corners.
    case Icon::Play: return triangle(p, {-0.6f, 0.8f}, {0.85f, 0.0f}, {-0.6f, -0.8f}) - 0.04f;
    case Icon::Pause:
      return unite(box(p, {-0.36f, 0.0f}, {0.2f, 0.78f}, 0.06f), box(p, {0.36f, 0.0f}, {0.2f, 0.78f}, 0.06f));
    case Icon::Gear: return gear(p);
    case Icon::SpeakerOn: return speakerOn(p);
    case Icon::SpeakerOff: return speakerOff(p);
    case Icon::Star: return star(p, 0.95f, 0.45f);
    case Icon::Arrow: return arrow(p);
    case Icon::Check:
      return unite(segment(p, {-0.68f, 0.02f}, {-0.22f, -0.46f}, 0.14f),
                   segment(p, {-0.22f, -0.46f}, {0.72f, 0.52f}, 0.14f));
    case Icon::Cross:
      return unite(segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.14f),
                   segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.14f));
    case Icon::Home: return home(p);
    case Icon::Replay: return replay(p);
    case Icon::Eye: return eye(p);
    case Icon::Snowflake: return snowflake(p);
    case Icon::Drone: return drone(p);
    case Icon::Back: return back(p);
    case Icon::Bulb: return bulb(p);
    case Icon::Power: return power(p);
    case Icon::Grid: return grid(p);
    case Icon::Shield: return shield(p);
    case Icon::Bolt: return bolt(p);
    case Icon::Hider: return hider(p);
    case Icon::Seeker: return seeker(p);
    case Icon::Count: break;
  }
  // Reached for Count or a value outside the enum: a positive distance for every point, so the
  // icon has no inside.
  return 1.0f;
}

}  // namespace lamplight
