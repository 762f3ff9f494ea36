#pragma once

#include <QColor>
#include <QImage>

// The program's own pictures, drawn in code (no image files to ship or to
// lose). Each function gives a new image of its fixed size.
namespace velmora::core::detail {

// House colours of the pictures.
inline const QColor kArtBlue{0x2f, 0x6d, 0xb5};
inline const QColor kArtDarkBlue{0x1f, 0x3f, 0x66};
inline const QColor kArtLightBlue{0xdc, 0xe8, 0xf5};
inline const QColor kArtOrange{0xe8, 0x91, 0x2d};
inline const QColor kArtGrey{0x8a, 0x93, 0x9e};

// A transparent image of the size (32-bit with alpha).
QImage transparentCanvas(int width, int height);

// Speed-button skins: hovered or pressed, and latched down. Opaque 24-bit
// colour images of 36 pixels height.
QImage hotSkinLeft();    // 2 wide
QImage hotSkinBody();    // 46 wide
QImage hotSkinRight();   // 2 wide
QImage downSkinLeft();   // 4 wide
QImage downSkinBody();   // 42 wide
QImage downSkinRight();  // 4 wide

// The software pictures of the forms.
QImage dialogLogo();            // 64 x 64
QImage splashPicture();         // 400 x 250
QImage desktopPicture();        // 320 x 240
QImage assistantPicture();      // 48 x 48
QImage horizontalSplitter();    // 100 x 9
QImage verticalSplitter();      // 9 x 100
QImage verticalSplitterGrip();  // 9 x 100, with arrows

// Markers of the address grids (16 x 16): the address is left out of
// lists and campaigns; the address is new.
QImage listExclusionMarker();
QImage newAddressPin();

// Quick-bar glyphs (24 x 24), plain and highlighted for blinking.
QImage reminderBell(bool highlighted);
QImage contactPeople(bool highlighted);

// Appointment kind symbols (45 x 32) by kind 0 ... 6: phone with a time,
// outside (shown), phone without a time, outside, customer in the office,
// task, birthday.
QImage appointmentSymbol(int kind);
inline constexpr int kAppointmentSymbolCount = 7;

}  // namespace velmora::core::detail
