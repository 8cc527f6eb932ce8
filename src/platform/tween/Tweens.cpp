/*
 * Runs timed value changes in the engine's tween phase. The public methods build closures that
 * read the start value, where it is not given, and write an eased one; add() stores them as a
 * Tween under a unique id. step() hands the frame's delta to advance(), which counts down the
 * delay, reads the start value once, writes the eased value and ends the tween after its last
 * pass. Cancelling only marks a tween as ended, and step() erases marked ones after its loop.
 * Handles keep the id and look the tween up on every call.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace lamplight {

namespace {

// std::lerp lands exactly on `to` at 1, so a finished tween leaves its exact value.
glm::vec3 lerp(const glm::vec3& from, const glm::vec3& to, float t) {
  return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t), std::lerp(from.z, to.z, t)};
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
  engine.onPhase(frame::kTweens, [this] { step(); });
}

// Puts the tween in the waiting list while step() is iterating, since growing tweens_ then would
// invalidate the loop's references. A negative duration becomes 0, which reaches the end value on
// the first step after any delay.
TweenHandle Tweens::add(Tracked& target, Object& object, float seconds, std::function<void()> begin,
                        std::function<void(float)> apply) {
  Tween tween;
  tween.id = nextId_++;
  tween.target = Ref<Tracked>(target);
  tween.object = Ref<Object>(object);
  tween.seconds = std::max(seconds, 0.0f);
  tween.begin = std::move(begin);
  tween.apply = std::move(apply);
  (stepping_ ? madeWhileStepping_ : tweens_).push_back(std::move(tween));
  return TweenHandle(this, nextId_ - 1);
}

TweenHandle Tweens::moveLocal(Transform& target, const glm::vec3& to, float seconds) {
  // Shared by both closures: the first fills it when the tween begins, the second reads it on
  // every write.
  auto from = std::make_shared<glm::vec3>();
  Ref<Transform> t(target);
  return add(target, target.object(), seconds, [t, from] { *from = t->localPosition(); },
             [t, from, to](float e) { t->setLocalPosition(lerp(*from, to, e)); });
}

TweenHandle Tweens::moveLocalAxis(Transform& target, int axis, float to, float seconds) {
  auto from = std::make_shared<float>();
  Ref<Transform> t(target);
  return add(target, target.object(), seconds, [t, from, axis] { *from = t->localPosition()[axis]; },
             [t, from, axis, to](float e) {
               // The position is read afresh on each write and only one component replaced, so
               // separate tweens can drive x and y of one transform at once.
               glm::vec3 p = t->localPosition();
               p[axis] = std::lerp(*from, to, e);
               t->setLocalPosition(p);
             });
}

TweenHandle Tweens::moveLocalX(Transform& target, float to, float seconds) { return moveLocalAxis(target, 0, to, seconds); }
TweenHandle Tweens::moveLocalY(Transform& target, float to, float seconds) { return moveLocalAxis(target, 1, to, seconds); }
TweenHandle Tweens::moveLocalZ(Transform& target, float to, float seconds) { return moveLocalAxis(target, 2, to, seconds); }

TweenHandle Tweens::move(Transform& target, const glm::vec3& to, float seconds) {
  auto from = std::make_shared<glm::vec3>();
  Ref<Transform> t(target);
  return add(target, target.object(), seconds, [t, from] { *from = t->position(); },
             [t, from, to](float e) { t->setPosition(lerp(*from, to, e)); });
}

TweenHandle Tweens::scale(Transform& target, float to, float seconds) {
  auto from = std::make_shared<glm::vec3>();
  Ref<Transform> t(target);
  return add(target, target.object(), seconds, [t, from] { *from = t->localScale(); },
             [t, from, to](float e) { t->setLocalScale(lerp(*from, glm::vec3(to), e)); });
}

TweenHandle Tweens::value(Component& target, float from, float to, float seconds, std::function<void(float)> setter) {
  // The start value is known already, so there is nothing to read at the beginning.
  return add(target, target.object(), seconds, {},
             [from, to, setter = std::move(setter)](float e) { setter(std::lerp(from, to, e)); });
}

TweenHandle Tweens::value(Object& target, float from, float to, float seconds, std::function<void(float)> setter) {
  return add(target, target, seconds, {}, [from, to, setter = std::move(setter)](float e) { setter(std::lerp(from, to, e)); });
}

TweenHandle Tweens::value(Component& target, std::function<float()> getter, float to, float seconds,
                          std::function<void(float)> setter) {
  auto from = std::make_shared<float>();
  return add(target, target.object(), seconds, [from, getter = std::move(getter)] { *from = getter(); },
             [from, to, setter = std::move(setter)](float e) { setter(std::lerp(*from, to, e)); });
}

// Matches by owning object, so it also catches tweens bound to the object's components. Tweens are
// marked rather than erased because a setter or completion action may call this in the middle of
// step().
void Tweens::cancel(Object& target) {
  const Ref<Object> object(target);
  for (auto* list : {&tweens_, &madeWhileStepping_})
    for (Tween& t : *list)
      if (t.object == object) t.ended = true;
}

// Matches only the tween's own target, leaving the object's other tweens running.
void Tweens::cancel(const Tracked& target) {
  const HandleId id = target.handleId();
  for (auto* list : {&tweens_, &madeWhileStepping_})
    for (Tween& t : *list)
      if (t.target.handleId() == id) t.ended = true;
}

size_t Tweens::activeCount() const {
  // A destroyed target is checked too, as its tween is not marked until the next step reaches it.
  auto live = [](const Tween& t) { return !t.ended && t.target; };
  return std::count_if(tweens_.begin(), tweens_.end(), live) +
         std::count_if(madeWhileStepping_.begin(), madeWhileStepping_.end(), live);
}

const Tweens::Tween* Tweens::find(uint64_t id) const {
  for (auto* list : {&tweens_, &madeWhileStepping_})
    for (const Tween& t : *list)
      if (t.id == id) return t.ended || !t.target ? nullptr : &t;
  return nullptr;
}

Tweens::Tween* Tweens::find(uint64_t id) { return const_cast<Tween*>(std::as_const(*this).find(id)); }

void Tweens::step() {
  const Clock& clock = engine_.clock();
  stepping_ = true;
  // The list does not grow while stepping (new tweens wait aside), so references hold.
  for (Tween& tween : tweens_)
    if (!tween.ended) advance(tween, tween.realTime ? clock.unscaledDeltaTime() : clock.deltaTime());
  stepping_ = false;
  // Erasing comes before the new tweens are merged in, and both wait until the loop is over. Order
  // is kept, so later tweens still write last.
  std::erase_if(tweens_, [](const Tween& t) { return t.ended; });
  for (Tween& made : madeWhileStepping_) tweens_.push_back(std::move(made));
  madeWhileStepping_.clear();
}

// Moves one tween on by deltaTime. With a duration of 0.5, an elapsed time of 0.4 and a delta of
// 0.25, elapsed becomes 0.65: one pass is done, and a looping tween goes on at 0.15, writing
// progress 0.3. A zero delta still writes the current value again.
void Tweens::advance(Tween& tween, float deltaTime) {
  if (!tween.target) {
    tween.ended = true;
    return;
  }
  if (tween.delay > 0.0f) {
    tween.delay -= deltaTime;
    if (tween.delay > 0.0f) return;
    // A delay of 0.1 and a delta of 0.25 leave 0.15 for the tween itself.
    deltaTime = -tween.delay;  // what is left of the step after the delay
    tween.delay = 0.0f;
  }
  if (!tween.begun) {
    tween.begun = true;
    if (tween.begin) tween.begin();
  }
  tween.elapsed += deltaTime;
  for (;;) {
    if (tween.seconds > 0.0f && tween.elapsed < tween.seconds) {
      tween.apply(ease(tween.curve, tween.elapsed / tween.seconds));
      return;
    }
    ++tween.passesDone;
    const bool last = tween.passes != TweenHandle::forever && tween.passesDone >= tween.passes;
    // A zero-length tween finishes at most one pass per step. Without this exit, an endless one
    // would never leave the loop.
    if (last || tween.seconds <= 0.0f) {
      tween.apply(1.0f);
      if (!last) return;
      // Set before the action runs, so handle calls made from inside it find no tween to change.
      tween.ended = true;
      // Moved out first: the action may make or cancel tweens, this one included.
      if (auto done = std::move(tween.complete)) done();
      return;
    }
    // The surplus carries into the next pass, so loops keep their timing; the finished pass's end
    // value is not written.
    tween.elapsed -= tween.seconds;
  }
}

// The setters look the tween up by id because the vectors move their elements, so a kept pointer
// would go stale. A default-made handle has no service and is skipped.
TweenHandle& TweenHandle::setEase(Ease curve) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->curve = curve;
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->delay = std::max(seconds, 0.0f);
  return *this;
}

TweenHandle& TweenHandle::setLoop(int passes) {
  // Any negative count means forever, and 0 is raised to 1.
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->passes = passes < 0 ? forever : std::max(passes, 1);
  return *this;
}

TweenHandle& TweenHandle::setIgnoreTimeScale(bool ignore) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->realTime = ignore;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> action) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->complete = std::move(action);
  return *this;
}

void TweenHandle::cancel() {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->ended = true;
}

bool TweenHandle::active() const { return tweens_ && std::as_const(*tweens_).find(id_); }

}  // namespace lamplight
