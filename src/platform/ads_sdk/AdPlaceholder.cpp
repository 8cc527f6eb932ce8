/*
 * Builds the sandbox's ad screens from plain UI objects and runs the full-screen one. fullscreen
 * creates the object tree and wires the close button to an AdPlaceholder on its root; that
 * component then measures real time each frame, unlocks the button, and tells AdSandbox once when
 * a rewarded video ends and once when the ad is closed. Banners have no component of their own:
 * bannerStrip builds one and place moves it.
 */
#include "platform/ads_sdk/AdPlaceholder.h"

#include "platform/ads_sdk/AdSandbox.h"
#include "platform/ads_sdk/StoreReview.h"
#include "platform/ads_sdk/detail/SandboxWidgets.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace lamplight {
namespace {

using sandbox::label;
using sandbox::panel;
using sandbox::widget;

// Above every screen of the game, the placeholder above the banners.
constexpr int kBannerSortOrder = 900;
constexpr int kFullscreenSortOrder = 1000;

}  // namespace

void AdPlaceholder::describe(Describer<AdPlaceholder>& d) {
  d.field("closeButton", &AdPlaceholder::closeButton).field("status", &AdPlaceholder::status);
  d.field("rewarded", &AdPlaceholder::rewarded).field("videoSeconds", &AdPlaceholder::videoSeconds);
  d.operation("Close", &AdPlaceholder::Close);
}

// Times are measured from here, not from the creation of the object. The direct call of update
// sets the button and the status text at once.
void AdPlaceholder::start() {
  shownAt_ = engine().clock().unscaledTime();
  update();
}

void AdPlaceholder::update() {
  const double shown = engine().clock().unscaledTime() - shownAt_;
  if (closeButton) closeButton->interactable = shown >= AdSandbox::kCloseAfterSeconds;
  // reachedEnd_ lets the end be reported only once, although the condition stays true on later
  // frames.
  if (rewarded && !reachedEnd_ && shown >= videoSeconds) {
    reachedEnd_ = true;
    engine().service<AdSandbox>().placeholderReachedEnd();
  }
  // Comes after the end check, so the countdown is shown only while time remains and never reads 0
  // or less.
  refreshStatus(videoSeconds - shown);
}

// Seconds are rounded up: with 4.2 left the text says 5, and it says 1 until the video ends.
void AdPlaceholder::refreshStatus(double remaining) {
  if (!status) return;
  if (!rewarded) status->text = "Sandbox ad: nothing leaves this machine";
  else if (reachedEnd_) status->text = "Video watched";
  else  // the close button works before the end, as on the networks' own players
    status->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) +
                   " s  \u00b7  closing now gives none";
}

void AdPlaceholder::Close() {
  // Close is also a registered operation that can be called without a press, so it checks the
  // button's state itself.
  if (closeButton && !closeButton->interactable) return;
  // False when the ad is closed before its end, and also for an ad that is not rewarded, since
  // reachedEnd_ is set only for rewarded ones.
  const bool watched = reachedEnd_;
  engine().destroy(object());
  engine().service<AdSandbox>().placeholderFinished(watched);
}

Object& SandboxScreens::fullscreen(Engine& engine, const std::string& network, const std::string& kind, bool rewarded,
                                   double videoSeconds) {
  Object& root = engine.createObject("SandboxAd");
  root.addComponent<Canvas>().sortOrder = kFullscreenSortOrder;
  panel(root, Color::rgb(20, 24, 38));  // a full-screen shade that takes every press
  engine.dontDestroyOnLoad(root);

  Object& card = widget(engine, "Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 480});
  panel(card, Color::rgb(32, 38, 58), 24);
  label(widget(engine, "Title", card, {0, 1}, {1, 1}, {-80, 120}, {0, -110}), network, 56, Color::rgb(255, 255, 255),
        true);
  label(widget(engine, "Kind", card, {0, 0.5f}, {1, 0.5f}, {-80, 60}, {0, 10}), kind + "  \u00b7  Advertisement", 32,
        Color::rgb(255, 210, 63), false);
  // Left empty here; refreshStatus writes the text once the placeholder starts.
  Text& status = label(widget(engine, "Status", card, {0, 0}, {1, 0}, {-80, 60}, {0, 110}), "", 28,
                       Color::rgb(216, 241, 255), false);

  Object& close = widget(engine, "AdClose", root, {1, 1}, {1, 1}, {96, 96}, {-88, -88});
  panel(close, Color::rgb(255, 176, 0), 48);
  auto& button = close.addComponent<Button>();
  button.colors.disabled = Color{0.45f, 0.45f, 0.45f, 1.0f};
  Object& cross = widget(engine, "Cross", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {44, 44});
  auto& icon = cross.addComponent<Image>();
  icon.shape = ImageShape::Icon;
  icon.icon = Icon::Cross;
  icon.color = Color::rgb(32, 38, 58);
  // The cross lies over the button, so it must not take the press meant for the button below it.
  icon.raycastTarget = false;

  // start and update read the fields below, so they have to be filled in before the component
  // first runs.
  auto& placeholder = root.addComponent<AdPlaceholder>();
  placeholder.closeButton = &button;
  placeholder.status = &status;
  placeholder.rewarded = rewarded;
  placeholder.videoSeconds = videoSeconds;
  // Locked from the first moment; update unlocks it after the close delay.
  button.interactable = false;
  // "Close" is looked up by the name given in describe, so the two strings must change together.
  button.onClick.push_back({Ref<Object>(root), "Close", std::nullopt});
  return root;
}

Object& SandboxScreens::bannerStrip(Engine& engine, const std::string& network) {
  Object& root = engine.createObject("SandboxBanner");
  root.addComponent<Canvas>().sortOrder = kBannerSortOrder;
  engine.dontDestroyOnLoad(root);
  // 640 x 80 canvas units: the phone's 320 x 50 banner at twice the size, as on a
  // 1280-wide screen, kept inside the 40-unit edge margin.
  Object& strip = widget(engine, "Strip", root, {0.5f, 1}, {0.5f, 1}, {640, 80});
  // Light, as most network banners are, so it stands apart from dark and light screens.
  panel(strip, Color::rgb(248, 249, 252), 16);
  label(widget(engine, "Label", strip, {0, 0}, {1, 1}, {-32, 0}), network + " banner  -  sandbox ad", 30,
        Color::rgb(32, 38, 58), true);
  return root;
}

// Takes the root returned by bannerStrip, not the strip itself, and finds the strip by its child
// name. Without that child or its RectTransform nothing moves.
void SandboxScreens::place(Object& root, int spot) {
  Object* strip = root.child("Strip");
  auto* rect = strip ? strip->getComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // The 40-unit edge margin of every screen; corners keep the strip off the middle.
  struct Place {
    glm::vec2 anchor;
    glm::vec2 offset;
  };
  // The row number is the spot's number, so the order matters. The offsets lead to the strip's
  // centre: 80 is the margin of 40 plus half the height of 80, and 360 is 40 plus half the width
  // of 640.
  constexpr Place places[] = {
      {{0.5f, 1.0f}, {0, -80}},    {{0.5f, 0.0f}, {0, 80}},     {{0.0f, 1.0f}, {360, -80}}, {{1.0f, 1.0f}, {-360, -80}},
      {{0.0f, 0.0f}, {360, 80}},   {{1.0f, 0.0f}, {-360, 80}},  {{0.5f, 0.5f}, {0, 0}},
  };
  // The cast turns a negative spot into a huge number, so -1 falls back to the first row, top
  // centre, just as 7 does.
  const Place& place = places[static_cast<size_t>(spot) < std::size(places) ? spot : 0];
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->anchoredPosition = place.offset;
}

void registerAdsSdkComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<AdPlaceholder>("AdPlaceholder");
  registry.add<ReviewDialog>("ReviewDialog");
}

}  // namespace lamplight
