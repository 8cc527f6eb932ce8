#pragma once

namespace lamplight {

// Adds Canvas, RectTransform, Image, RawImage, Text, Button, Joystick, HoldButton,
// LookPad and DesktopKeys to the scene files' types.
void registerUiComponents();

}  // namespace lamplight
