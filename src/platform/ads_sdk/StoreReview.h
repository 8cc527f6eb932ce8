#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/Describable.h"

#include <functional>
#include <memory>

namespace lamplight {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2 };

// What a successful flow request hands to the launch.
struct ReviewInfo {
  int requestNumber = 0;
};

// The store's in-app review service, served by the sandbox: a request completes at
// the next frame with the error code the sandbox settings give; a launch shows the
// review dialog ("ReviewDialog", closed by "ReviewNotNow" or "ReviewSubmit") unless
// one is already up. Completions run on the main thread.
class ReviewManager {
 public:
  explicit ReviewManager(Engine& engine) : engine_(engine) {}
  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done);
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done = {});

 private:
  Engine& engine_;
};

// Counts what the game asked of the review service.
class ReviewService : public Service {
 public:
  explicit ReviewService(Engine&) {}
  int requests = 0;
  int launches = 0;
  int dialogsShown = 0;
  Ref<Object> dialog;
};

// The sandbox's review dialog.
class ReviewDialog : public Component {
 public:
  static void describe(Describer<ReviewDialog>& d);
  void Close();
  static Object& create(Engine& engine);
};

}  // namespace lamplight
