/*
 * Fills the global type registry with the UI components, pairing each class with a name.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene_io/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DesktopKeys.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LookPad.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lamplight {

// Call it before loading a scene that uses these types. The strings are the names they are
// registered under, so renaming a class must leave its string alone for existing scenes.
void registerUiComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<Canvas>("Canvas");
  registry.add<RectTransform>("RectTransform");
  registry.add<Image>("Image");
  registry.add<RawImage>("RawImage");
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<Joystick>("Joystick");
  registry.add<HoldButton>("HoldButton");
  registry.add<LookPad>("LookPad");
  registry.add<DesktopKeys>("DesktopKeys");
}

}  // namespace lamplight
