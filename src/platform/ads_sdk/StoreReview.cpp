/*
 * Plays the part of a store's review service. A manager call counts itself in ReviewService, takes
 * its error code from the sandbox settings and posts the caller's callback through AdNotifications
 * instead of running it directly. A launch without an error also builds the dialog, whose buttons
 * both end in ReviewDialog::Close. ReviewService holds the shared counts and the reference to the
 * current dialog.
 */
#include "platform/ads_sdk/StoreReview.h"

#include "platform/ads_sdk/AdNotifications.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "platform/ads_sdk/detail/SandboxWidgets.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lamplight {
namespace {

using sandbox::box;

Object& button(Engine& engine, const std::string& name, Object& parent, Object& dialog, const std::string& text,
               glm::vec2 position, Color fill, Color ink) {
  Object& object = box(engine, name, parent, {300, 100}, position);
  sandbox::panel(object, fill, 24);
  // The click names its operation by text, so "Close" must match the name registered in
  // ReviewDialog::describe.
  object.addComponent<Button>().onClick.push_back({Ref<Object>(dialog), "Close", std::nullopt});
  Object& label = engine.createObject("Label", &object);
  sandbox::label(label, text, 34, ink, true);
  return object;
}

}  // namespace

// The error code and number are fixed at the time of the call, so a later settings change does not
// alter a pending answer. Numbers start at 1. The callback must be callable: unlike in
// LaunchReviewFlow, it is not tested for being empty.
void ReviewManager::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
  auto& service = engine_.service<ReviewService>();
  const int number = ++service.requests;
  const auto error = static_cast<ReviewErrorCode>(engine_.service<AdSandbox>().settings().review.requestError);
  engine_.service<AdNotifications>().post([done = std::move(done), error, number] { done(error, ReviewInfo{number}); });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewErrorCode)> done) {
  auto& service = engine_.service<ReviewService>();
  ++service.launches;
  const auto error = static_cast<ReviewErrorCode>(engine_.service<AdSandbox>().settings().review.launchError);
  // With a dialog still up, a second launch raises launches but not dialogsShown, and still
  // reports NoError.
  if (error == ReviewErrorCode::NoError && !service.dialog) {
    service.dialog = ReviewDialog::create(engine_);
    ++service.dialogsShown;
  }
  // Posted without waiting for the dialog, so completion does not mean that the player has
  // answered.
  if (done) engine_.service<AdNotifications>().post([done = std::move(done), error] { done(error); });
}

void ReviewDialog::describe(Describer<ReviewDialog>& d) { d.operation("Close", &ReviewDialog::Close); }

// Destroys the root object that create made, and the card and buttons below it with it.
void ReviewDialog::Close() { engine().destroy(object()); }

Object& ReviewDialog::create(Engine& engine) {
  Object& root = engine.createObject("ReviewDialog");
  root.addComponent<Canvas>().sortOrder = 950;
  root.addComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.55f};
  engine.dontDestroyOnLoad(root);
  root.addComponent<ReviewDialog>();

  Object& card = box(engine, "Card", root, {760, 440}, {0, 0});
  sandbox::panel(card, Color{32 / 255.0f, 38 / 255.0f, 58 / 255.0f, 0.96f}, 24);
  sandbox::label(box(engine, "Title", card, {680, 70}, {0, 150}), "Enjoying Lamplight?", 48, Color::rgb(255, 255, 255), true);
  sandbox::label(box(engine, "Store", card, {680, 40}, {0, 95}), "Sandbox store review", 26, Color::rgb(216, 241, 255), false);
  for (int i = 0; i < 5; ++i) {
    // Steps of 90 from -180 give -180, -90, 0, 90 and 180, so Star3 sits in the middle of the
    // card.
    Object& star = box(engine, "Star" + std::to_string(i + 1), card, {72, 72}, {-180.0f + 90.0f * i, 20});
    auto& icon = star.addComponent<Image>();
    icon.shape = ImageShape::Icon;
    icon.icon = Icon::Star;
    icon.color = Color::rgb(255, 200, 61);
  }
  // Both buttons target root, not card, because the ReviewDialog component that owns Close is on
  // root.
  button(engine, "ReviewNotNow", card, root, "Not now", {-170, -130}, Color::rgb(76, 110, 245), Color::rgb(255, 255, 255));
  button(engine, "ReviewSubmit", card, root, "Submit", {170, -130}, Color::rgb(255, 176, 0), Color::rgb(32, 38, 58));
  return root;
}

}  // namespace lamplight
