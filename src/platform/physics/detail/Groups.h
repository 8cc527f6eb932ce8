#pragma once

namespace lamplight::detail {

// Broadphase groups, so Bullet only pairs what can matter: bodies collide with solid
// colliders and each other; triggers pair with colliders that belong to a body.
// Colliders of a body appear twice: as a child of the body's compound shape (for the
// simulation) and as a proxy of their own (for queries and trigger pairs).
enum Group : int {
  kStaticSolid = 1,
  kStaticTrigger = 2,
  kDynamicBody = 4,
  kKinematicBody = 8,
  kProxySolid = 16,
  kProxyTrigger = 32,
};

// What queries look at: every collider once, never the compound bodies.
constexpr int kQueryGroups = kStaticSolid | kStaticTrigger | kProxySolid | kProxyTrigger;
constexpr int kTriggerGroups = kStaticTrigger | kProxyTrigger;
constexpr int kBodyGroups = kDynamicBody | kKinematicBody;

constexpr int maskOf(int group) {
  switch (group) {
    case kStaticSolid: return kDynamicBody | kProxyTrigger;
    case kStaticTrigger: return kProxySolid | kProxyTrigger;
    case kDynamicBody: return kStaticSolid | kDynamicBody | kKinematicBody;
    case kKinematicBody: return kDynamicBody;
    case kProxySolid: return kStaticTrigger | kProxyTrigger;
    case kProxyTrigger: return kStaticSolid | kStaticTrigger | kProxySolid | kProxyTrigger;
    default: return 0;
  }
}

}  // namespace lamplight::detail
