#pragma once

#include <string_view>

namespace lamplight::testing {

// A small gameplay scene with every reference of the match managers set: two hider
// levels (the first with detect areas of its own) and three seeker levels (the first
// with its hider-bot manager), four
// characters per role (character 2 with its drone, and the seeker's lamp), the
// cameras, the countdown, the timer, the panels and the power-up panel (closed at
// x -300, freeze 300, drone 200, stealth 250 coins).
inline constexpr std::string_view kMatchScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "pnGamePlay", "children": [
      {"name": "CounterObj", "active": false, "children": [
        {"name": "CounterText", "components": [{"type": "Text"}]}]},
      {"name": "Timer", "components": [{"type": "Image", "enabled": false},
                                       {"type": "Timer", "timer": "Canvas/pnGamePlay/Timer/TimerText",
                                        "TimeOverText": "Canvas/pnGamePlay/TimeOverText"}],
       "children": [{"name": "TimerBg", "active": false}, {"name": "TimerText", "components": [{"type": "Text"}]}]},
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "SeekerControls", "active": false},
      {"name": "HiderControls", "active": false},
      {"name": "DroneControls", "active": false},
      {"name": "FindCounter", "active": false},
      {"name": "TimeOverText", "active": false},
      {"name": "HidingWaitText", "active": false},
      {"name": "regainPrompt", "active": false},
      {"name": "MapImg", "active": false},
      {"name": "SoundOnBtn", "active": false},
      {"name": "SoundOffBtn", "active": false},
      {"name": "LowImg", "active": false},
      {"name": "HighImg", "active": false},
      {"name": "DroneImg", "active": false},
      {"name": "PowerUpTimer", "active": false, "children": [
        {"name": "CountFillerImg", "components": [{"type": "Image", "fillMethod": "Horizontal"}]}]},
      {"name": "FeaturePanel", "active": false,
       "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0]}],
       "children": [
        {"name": "OpenBtn"}, {"name": "CloseBtn", "active": false},
        {"name": "FreezeBtn", "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
        {"name": "DroneBtn", "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
        {"name": "StealthBtn", "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Price", "components": [{"type": "Text"}]}]}]}]},
    {"name": "pnPause", "active": false},
    {"name": "pnLevelComplete", "active": false, "children": [
      {"name": "RewardText", "components": [{"type": "Text"}]},
      {"name": "nextButton"}]},
    {"name": "pnGameOver", "active": false},
    {"name": "pnPleaseWait"}]},
  {"name": "GameManager", "components": [{"type": "GameManager",
    "pnLevelComplete": "Canvas/pnLevelComplete", "pnGamePlay": "Canvas/pnGamePlay",
    "pnGameOver": "Canvas/pnGameOver", "pnPause": "Canvas/pnPause",
    "nextButton": "Canvas/pnLevelComplete/nextButton", "pnPleaseWait": "Canvas/pnPleaseWait",
    "SeekerControls": "Canvas/pnGamePlay/SeekerControls", "HiderControls": "Canvas/pnGamePlay/HiderControls",
    "DroneControls": "Canvas/pnGamePlay/DroneControls", "FindCounter": "Canvas/pnGamePlay/FindCounter",
    "SoundOnBtn": "Canvas/pnGamePlay/SoundOnBtn", "SoundOffBtn": "Canvas/pnGamePlay/SoundOffBtn",
    "LowImg": "Canvas/pnGamePlay/LowImg", "HighImg": "Canvas/pnGamePlay/HighImg",
    "Coinstxt": "Canvas/pnGamePlay/Coins", "RewardText": "Canvas/pnLevelComplete/RewardText",
    "FeaturePanel": "Canvas/pnGamePlay/FeaturePanel", "OpenBtn": "Canvas/pnGamePlay/FeaturePanel/OpenBtn",
    "CloseBtn": "Canvas/pnGamePlay/FeaturePanel/CloseBtn",
    "FreezeBtn": "Canvas/pnGamePlay/FeaturePanel/FreezeBtn", "DroneBtn": "Canvas/pnGamePlay/FeaturePanel/DroneBtn",
    "StealthBtn": "Canvas/pnGamePlay/FeaturePanel/StealthBtn",
    "FreezePrice": 300, "DronePrice": 200, "StealthPrice": 250, "FeaturePanelClosedX": -300}]},
  {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager",
    "HidingWaitCam": "HidingWaitCam", "SeekingWaitCam": "SeekingWaitCam",
    "PlayerSeekerCam": "PlayerSeekerCam", "PlayerHiderCam": "PlayerHiderCam",
    "CounterObj": "Canvas/pnGamePlay/CounterObj", "CounterText": "Canvas/pnGamePlay/CounterObj/CounterText",
    "SeekObj": "SeekObj", "HideObj": "HideObj", "regainPrompt": "Canvas/pnGamePlay/regainPrompt",
    "HidingWaitText": "Canvas/pnGamePlay/HidingWaitText", "PlayerDetectArea": "PlayerDetectArea",
    "HiderPlayer": ["Hiders/Hider0", "Hiders/Hider1", "Hiders/Hider2", "Hiders/Hider3"],
    "SeekerPlayer": ["Seekers/Seeker0", "Seekers/Seeker1", "Seekers/Seeker2", "Seekers/Seeker3"],
    "MapCam": "MapCam", "MapImg": "Canvas/pnGamePlay/MapImg",
    "DroneCam": "DroneCam", "DroneImg": "Canvas/pnGamePlay/DroneImg",
    "CountFillerImg": "Canvas/pnGamePlay/PowerUpTimer/CountFillerImg"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager",
    "HiderLevels": ["Levels/H1", "Levels/H2"], "SeekerLevels": ["Levels/S1", "Levels/S2", "Levels/S3"]}]},
  {"name": "Levels", "children": [
    {"name": "H1", "active": false,
     "components": [{"type": "LevelMechanism", "TimeInSeconds": 30, "PlayerDetectArea": "Levels/H1/H1Areas"}],
     "children": [{"name": "H1Areas", "active": false}]},
    {"name": "H2", "active": false, "components": [{"type": "LevelMechanism", "TimeInSeconds": 40}]},
    {"name": "S1", "active": false,
     "components": [{"type": "LevelMechanism", "TimeInSeconds": 50, "NoOfHidertoWin": 2, "NoOfTimeHiderChangePos": 4}],
     "children": [{"name": "HiderBots", "components": [{"type": "HiderBotManager"}]}]},
    {"name": "S2", "active": false},
    {"name": "S3", "active": false, "components": [{"type": "LevelMechanism", "TimeInSeconds": 70, "NoOfHidertoWin": 3}]}]},
  {"name": "HidingWaitCam", "active": false},
  {"name": "SeekingWaitCam", "active": false},
  {"name": "PlayerSeekerCam", "active": false, "components": [{"type": "FollowCameraRig"}]},
  {"name": "PlayerHiderCam", "active": false, "components": [{"type": "FollowCameraRig"}]},
  {"name": "MapCam", "active": false},
  {"name": "DroneCam", "active": false, "position": [0, 15, 0]},
  {"name": "SeekObj", "active": false},
  {"name": "HideObj", "active": false},
  {"name": "PlayerDetectArea", "active": false},
  {"name": "Hiders", "children": [
    {"name": "Hider0", "active": false}, {"name": "Hider1", "active": false},
    {"name": "Hider2", "active": false,
     "components": [{"type": "PlayerSeekerMechanism", "Drone": "Hiders/Hider2/HiderDrone"}],
     "children": [{"name": "HiderDrone", "active": false}]},
    {"name": "Hider3", "active": false}]},
  {"name": "Seekers", "children": [
    {"name": "Seeker0", "active": false}, {"name": "Seeker1", "active": false},
    {"name": "Seeker2", "active": false,
     "components": [{"type": "SeekerObjectsManager", "DroneObj": "Seekers/Seeker2/SeekerDrone",
                     "SeekerLight": "Seekers/Seeker2/Lamp"}],
     "children": [{"name": "SeekerDrone", "active": false}, {"name": "Lamp", "active": false}]},
    {"name": "Seeker3", "active": false}]}
]})";

}  // namespace lamplight::testing
