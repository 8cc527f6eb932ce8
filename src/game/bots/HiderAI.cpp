/*
 * Drives one hider bot as a small state machine. A caller's event sets moveFSM first and then runs
 * MoveStates, which reads nothing else to pick Idle, Sit, Move or Capt; these set the animator
 * flags, the agent and canMove. The physics step then steers towards CurTarget while canMove
 * holds. Hide points stop the bot or send it on, the player's cone reports the catch, and the
 * manager hands out points and freezes. Freezing is a flag beside the state, so the state survives
 * it.
 */
#include "game/bots/HiderAI.h"

#include "game/bots/BotSensor.h"
#include "game/bots/BotSwitch.h"
#include "game/bots/FaceTowards.h"
#include "game/bots/HiderBotManager.h"
#include "game/bots/MatchLink.h"
#include "game/progress/Preferences.h"
#include "game/shell/TutorialSteps.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Switch.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

using namespace bots;

void HiderAI::describe(Describer<HiderAI>& d) {
  d.field("Anim", &HiderAI::Anim)
      .field("moveFSM", &HiderAI::moveFSM)
      .field("canMove", &HiderAI::canMove)
      .field("isCaptured", &HiderAI::isCaptured)
      .field("OnTarget", &HiderAI::OnTarget)
      .field("CurTarget", &HiderAI::CurTarget)
      .field("myAgent", &HiderAI::myAgent)
      .field("MyMesh", &HiderAI::MyMesh)
      .field("Player", &HiderAI::Player)
      .field("audio", &HiderAI::audio)
      .field("footstepSound", &HiderAI::footstepSound)
      .field("PathChangeCount", &HiderAI::PathChangeCount)
      .field("TotalPathChangeAllow", &HiderAI::TotalPathChangeAllow)
      .field("Freezed", &HiderAI::Freezed)
      .field("Circle", &HiderAI::Circle)
      .field("MagicCircle", &HiderAI::MagicCircle)
      .field("FreezeBlock", &HiderAI::FreezeBlock);
  d.operation("EnablePlayerSensor", &HiderAI::EnablePlayerSensor)
      .operation("GetInteraction", &HiderAI::GetInteraction)
      .operation("MoveStates", &HiderAI::MoveStates)
      .operation("FindNewPoint", &HiderAI::FindNewPoint)
      .operation("StopMeOnPoint", &HiderAI::StopMeOnPoint)
      .operation("SitMeOnPoint", &HiderAI::SitMeOnPoint)
      .operation("Captured", &HiderAI::Captured)
      .operation("Step", &HiderAI::Step)
      .operation("Freeze", &HiderAI::Freeze)
      .operation("UnFreeze", &HiderAI::UnFreeze);
}

void HiderAI::start() {
  Anim = getComponent<Animator>();
  myAgent = getComponent<NavMeshAgent>();
  // The tutorial runs its own bot and never lets the player scare it off.
  if (!tutorialRunning()) invoke(&HiderAI::EnablePlayerSensor, 10.0f);
}

void HiderAI::fixedUpdate() { GetInteraction(); }

void HiderAI::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // The budget is compared before the move is counted: with 2 allowed, the bot flees at counts 0
  // and 1 and stays put at 2. A frozen bot neither moves nor spends budget here.
  if (!Freezed && PathChangeCount < TotalPathChangeAllow) FindNewPoint();
}

// The escape budget is copied here, once, so a later change to the manager's value does not reach
// this bot unless this runs again.
void HiderAI::EnablePlayerSensor() {
  if (Object* seeker = MatchLink::current().seekPlayer()) Player = seeker->transform();
  setSensor(true);
  if (HiderBotManager::Instance) TotalPathChangeAllow = HiderBotManager::Instance->CurrentChangeCountAllow;
}

void HiderAI::GetInteraction() {
  // Reading CurTarget afresh each step is what makes a new point take effect; FindNewPoint itself
  // never talks to the agent about a destination.
  if (canMove && CurTarget && myAgent) myAgent->SetDestination(CurTarget->position());
}

void HiderAI::MoveStates() {
  switch (moveFSM) {
    case MoveFSM::idle:
      log::line("Case Idle");
      Idle();
      break;
    case MoveFSM::sit:
      log::line("Case Walk");
      Sit();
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

void HiderAI::ChangeState(MoveFSM state) {
  moveFSM = state;
  MoveStates();
}

void HiderAI::FindNewPoint() {
  OnTarget = false;
  // Moves forced by a hide point pass through here too, so they use up the same budget as escapes
  // from the player.
  ++PathChangeCount;
  CurTarget = HiderBotManager::Instance ? HiderBotManager::Instance->GetPoint() : Ref<Transform>();
  if (!CurTarget) {
    // A level without hide points: standing still beats running nowhere.
    StopMeOnPoint();
    return;
  }
  moveFSM = MoveFSM::move;
  MoveStates();
}

// The agent is switched off as well as canMove cleared: canMove only stops new destinations from
// being sent, and the agent could still follow the last one.
void HiderAI::StopMeOnPoint() {
  moveFSM = MoveFSM::idle;
  canMove = false;
  MoveStates();
  setAgentEnabled(false);
}

void HiderAI::SitMeOnPoint() {
  moveFSM = MoveFSM::sit;
  canMove = false;
  MoveStates();
  setAgentEnabled(false);
}

void HiderAI::Captured() {
  // The caught pose must play even on a frozen bot.
  if (Freezed) enable(Anim, true);
  // HidePointDetector reads this flag to let a caught occupant keep its place instead of sending
  // it on.
  isCaptured = true;
  log::line("Captured");
  // onTriggerEnter does not look at isCaptured, so a sensor left on could start an escape and
  // replace the capture state with move.
  setSensor(false);
  moveFSM = MoveFSM::capture;
  MoveStates();
  // Out of every view cone's target layers, so the bot is counted once.
  if (MyMesh) MyMesh->setLayer(layerNamed("Default"));
  // Only one side hears of the catch: the tutorial while it runs, otherwise the manager, whose
  // count can complete the level.
  if (tutorialRunning()) TutorialSteps::Instance->HiderCaptured();
  else if (HiderBotManager::Instance) HiderBotManager::Instance->HiderFound();
}

void HiderAI::Step() {
  if (audio && !footstepSound.empty()) audio->PlayOneShot(footstepSound);
}

// Leaves moveFSM and CurTarget untouched, because UnFreeze rebuilds the motion from them.
void HiderAI::Freeze() {
  Freezed = true;
  enable(Anim, false);
  canMove = false;
  setAgentEnabled(false);
  setActive(FreezeBlock, true);
}

void HiderAI::UnFreeze() {
  if (!Freezed) return;  // a second freeze's timer finds the bot already free
  Freezed = false;
  enable(Anim, true);
  setActive(FreezeBlock, false);
  // Back to the motion of its state: a bot caught meanwhile stays caught, and one
  // that stood on its point stays there.
  const bool running = moveFSM == MoveFSM::move;
  // A bot frozen while running still has state move, so it gets canMove and its agent back and
  // heads for the same CurTarget. With idle, sit or capture both stay off.
  canMove = running;
  setAgentEnabled(running);
}

void HiderAI::Idle() {
  canMove = false;
  setAgentEnabled(false);
  setAnimBool("Idle", true);
  setAnimBool("Crouch", false);
  setAnimBool("Run", false);
  setAnimBool("Disappoint", false);
}

void HiderAI::Sit() {
  canMove = false;
  setAgentEnabled(false);
  setAnimBool("Crouch", true);
  setAnimBool("Idle", false);
  setAnimBool("Run", false);
  setAnimBool("Disappoint", false);
}

// Serves both the first run and a restart after standing, when the agent was off; the other three
// flags are cleared so that Run is the one left set.
void HiderAI::Move() {
  setAgentEnabled(true);
  setAnimBool("Run", true);
  setAnimBool("Crouch", false);
  setAnimBool("Idle", false);
  setAnimBool("Disappoint", false);
  canMove = true;
}

void HiderAI::Capt() {
  canMove = false;
  setAgentEnabled(false);
  setAnimBool("Idle", false);
  setAnimBool("Run", false);
  setAnimBool("Crouch", false);
  // Player may still be unset, as EnablePlayerSensor fills it only some seconds in; the bot then
  // keeps its heading.
  if (Player) faceTowards(transform(), Player->position());
  setAnimBool("Disappoint", true);
  setActive(Circle, false);
  setActive(MagicCircle, false);
}

void HiderAI::setAgentEnabled(bool enabled) { enable(myAgent, enabled); }

void HiderAI::setAnimBool(const char* name, bool value) {
  if (Anim) Anim->SetBool(name, value);
}

void HiderAI::setSensor(bool on) {
  // Does nothing on a bot that has no trigger sphere.
  if (SphereCollider* sensor = sensorOf(object())) sensor->setEnabled(on);
}

}  // namespace lamplight
