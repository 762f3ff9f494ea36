#pragma once

#include <QStringList>

// The standard options that "Standard" of the options dialog puts back in
// memory; they are saved only by a later OK. Options not named here keep
// their values.
namespace velmora::core {
class TvelmOptions;
}

namespace velmora::core::optionsdialog {

// printers: the system's printers; the first becomes Printer (unchanged
// when there is none).
void applyStandardOptions(TvelmOptions& options, const QStringList& printers);

}  // namespace velmora::core::optionsdialog
