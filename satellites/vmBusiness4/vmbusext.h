#pragma once

// The number-range library vmBusExt: the dialog in which the user switches
// the automatic customer and order numbers on or off and sets the next number
// of each range.
//
// ShowBusinessExtraDlg shows the dialog modally, owned by `Owner` (a window
// or null), on the record `Numbers`, which the caller owns: true when the
// user saved, and the record then holds the new values; false when the user
// cancelled (the record unchanged), and for a null record or a failure,
// which never crosses the boundary. Needs the caller's Qt application.
#ifndef VELMORA_EXPORT
#define VELMORA_EXPORT
#endif

class QWidget;
namespace velmora::core {
struct TAutomaticNumbers;
}

extern "C" VELMORA_EXPORT bool ShowBusinessExtraDlg(QWidget* Owner, velmora::core::TAutomaticNumbers* Numbers) noexcept;
