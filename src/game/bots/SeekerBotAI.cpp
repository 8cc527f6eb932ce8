/*
 * Steers the seeker with two pieces of state: moveFSM, which MoveStates turns into agent and
 * animation settings, and CurTarget, whose position is sent to the agent while canMove holds.
 * FindNewPoint picks patrol targets, while ChangePoint lets triggers override them. A catch goes
 * through Captured to Capt, which passes it on to the player's PlayerSeekerMechanism. StartSeeking
 * looks up the Player that Capt needs for this.
 */
#include "game/bots/SeekerBotAI.h"

#include "game/bots/BotSensor.h"
#include "game/bots/FaceTowards.h"
#include "game/bots/MatchLink.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "game/bots/PointShuffle.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Switch.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

using namespace bots;

void SeekerBotAI::describe(Describer<SeekerBotAI>& d) {
  d.field("Anim", &SeekerBotAI::Anim)
      .field("moveFSM", &SeekerBotAI::moveFSM)
      .field("canMove", &SeekerBotAI::canMove)
      .field("isCaptured", &SeekerBotAI::isCaptured)
      .field("CurTarget", &SeekerBotAI::CurTarget)
      .field("myAgent", &SeekerBotAI::myAgent)
      .field("Player", &SeekerBotAI::Player)
      .field("AvailableWanderingPoints", &SeekerBotAI::AvailableWanderingPoints)
      .field("count", &SeekerBotAI::count)
      .field("SeekerLight", &SeekerBotAI::SeekerLight)
      .field("FreezeBlock", &SeekerBotAI::FreezeBlock);
  d.operation("StartSeeking", &SeekerBotAI::StartSeeking)
      .operation("ShufflePoints", &SeekerBotAI::ShufflePoints)
      .operation("FindNewPoint", &SeekerBotAI::FindNewPoint)
      .operation("GetInteraction", &SeekerBotAI::GetInteraction)
      .operation("MoveStates", &SeekerBotAI::MoveStates)
      .operation("Captured", &SeekerBotAI::Captured)
      .operation("StopMeOnPoint", &SeekerBotAI::StopMeOnPoint)
      .operation("Step", &SeekerBotAI::Step)
      .operation("FreezeMe", &SeekerBotAI::FreezeMe)
      .operation("UnFreezeMe", &SeekerBotAI::UnFreezeMe);
}

void SeekerBotAI::awake() { Instance = this; }

void SeekerBotAI::start() {
  ShufflePoints();
  Anim = getComponent<Animator>();
  myAgent = getComponent<NavMeshAgent>();
}

// The destination is sent again on each fixed step because CurTarget may be the moving player.
void SeekerBotAI::fixedUpdate() { GetInteraction(); }

void SeekerBotAI::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player")) ChangePoint(other.transform());
}

void SeekerBotAI::onTriggerExit(Collider& other) {
  if (other.object().compareTag("Player")) FindNewPoint();
}

void SeekerBotAI::StartSeeking() {
  if (Object* hider = MatchLink::current().hiderPlayer()) Player = hider->transform();
  log::line("Start Seek");
  setActive(SeekerLight, true);
  FindNewPoint();
}

void SeekerBotAI::ShufflePoints() { shuffleSingleCycle(AvailableWanderingPoints, engine().random()); }

void SeekerBotAI::FindNewPoint() {
  // Returning here leaves moveFSM and count untouched, so UnFreezeMe finds the state the seeker
  // was frozen in and no patrol point is skipped.
  if (Freezed) return;
  if (AvailableWanderingPoints.empty()) {
    // Nowhere to patrol: the seeker stands guard where it is.
    moveFSM = MoveFSM::idle;
    MoveStates();
    return;
  }
  // With four points, count runs from 0 to 3; the fifth call finds 4, reshuffles and starts again
  // at 0. The negative test matters because count is a described field and need not start at 0.
  if (count >= static_cast<int>(AvailableWanderingPoints.size()) || count < 0) {
    count = 0;
    ShufflePoints();
  }
  CurTarget = AvailableWanderingPoints[static_cast<size_t>(count)];
  // The box must be on for the point's detector to notice the arrival and call FindNewPoint again.
  if (CurTarget)
    if (auto* box = CurTarget->object().getComponent<BoxCollider>()) box->setEnabled(true);
  ++count;
  moveFSM = MoveFSM::move;
  MoveStates();
}

// Only the target changes, not moveFSM, so an idle seeker stays idle. A target given while frozen
// is kept, and the seeker heads for it after the thaw if it was walking.
void SeekerBotAI::ChangePoint(Ref<Transform> newTarg) {
  if (CurTarget)
    if (auto* box = CurTarget->object().getComponent<BoxCollider>()) box->setEnabled(false);
  CurTarget = newTarg;
}

void SeekerBotAI::GetInteraction() {
  if (canMove && CurTarget && myAgent) myAgent->SetDestination(CurTarget->position());
}

// Applies the effects of the current moveFSM value, so callers assign moveFSM first.
void SeekerBotAI::MoveStates() {
  switch (moveFSM) {
    case MoveFSM::idle:
      log::line("Case Idle");
      Idle();
      break;
    case MoveFSM::move:
      log::line("Case Walk");
      Move();
      break;
    case MoveFSM::capture:
      log::line("Case capture");
      Capt();
      break;
  }
}

void SeekerBotAI::ChangeState(MoveFSM state) {
  if (Freezed) return;
  moveFSM = state;
  MoveStates();
}

void SeekerBotAI::Captured() {
  isCaptured = true;
  log::line("Captured");
  // A sensor left on could still report the player leaving, and onTriggerExit would then put the
  // seeker back on patrol. This runs before the Freezed test so that it holds for a frozen seeker
  // too.
  setChaseSensor(false);
  if (Freezed) return;
  moveFSM = MoveFSM::capture;
  MoveStates();
}

void SeekerBotAI::StopMeOnPoint() {
  canMove = false;
  if (!Freezed) {
    moveFSM = MoveFSM::idle;
    MoveStates();
  }
  setAgentEnabled(false);
}

void SeekerBotAI::Step() {
  // Bound to the run animation's footfalls; the seeker walks silently.
}

void SeekerBotAI::FreezeMe() {
  setActive(FreezeBlock, true);
  // moveFSM is deliberately not changed here, since UnFreezeMe reads it to decide whether to walk
  // again.
  Freezed = true;
  enable(Anim, false);
  canMove = false;
  setAgentEnabled(false);
  setActive(SeekerLight, false);
  setChaseSensor(false);
}

void SeekerBotAI::UnFreezeMe() {
  if (!Freezed) return;  // a second freeze's timer finds the seeker already free
  setActive(FreezeBlock, false);
  Freezed = false;
  enable(Anim, true);
  // Back to the motion of its state: a seeker that has caught the player keeps
  // its catch and stays where it made it.
  const bool walking = moveFSM == MoveFSM::move;
  canMove = walking;
  setAgentEnabled(walking);
  setActive(SeekerLight, true);
  // After a catch the sensor stays off, as Captured left it.
  if (!isCaptured) setChaseSensor(true);
}

void SeekerBotAI::Idle() {
  canMove = false;
  setAgentEnabled(false);
  setAnimBool("Idle", true);
  setAnimBool("Run", false);
  setAnimBool("Disappoint", false);
}

void SeekerBotAI::Move() {
  setAgentEnabled(true);
  setAnimBool("Run", true);
  setAnimBool("Idle", false);
  setAnimBool("Disappoint", false);
  canMove = true;
}

// Without a Player the victory animation still plays, but nobody is told of the catch, so no game
// over follows from here.
void SeekerBotAI::Capt() {
  canMove = false;
  setAgentEnabled(false);
  setAnimBool("Idle", false);
  setAnimBool("Run", false);
  if (Player) faceTowards(transform(), Player->position());
  setAnimBool("Victory", true);
  if (Player)
    if (auto* mechanism = Player->object().getComponent<PlayerSeekerMechanism>()) mechanism->Captured();
}

void SeekerBotAI::setAgentEnabled(bool enabled) { enable(myAgent, enabled); }

void SeekerBotAI::setAnimBool(const char* name, bool value) {
  if (Anim) Anim->SetBool(name, value);
}

void SeekerBotAI::setChaseSensor(bool on) {
  if (SphereCollider* sensor = sensorOf(object())) sensor->setEnabled(on);
}

}  // namespace lamplight
