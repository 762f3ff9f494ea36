#include "satellites/vmBusiness4/vmbusext.h"

#include "core/branding/system_types.h"
#include "satellites/vmBusiness4/stm_dlg_bus_ext.h"

#include <QApplication>

#include <cstdio>
#include <exception>

extern "C" VELMORA_EXPORT bool ShowBusinessExtraDlg(QWidget* Owner,
                                                    velmora::core::TAutomaticNumbers* Numbers) noexcept {
  if (Numbers == nullptr) return false;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "ShowBusinessExtraDlg: no Qt widget application\n");
    return false;
  }
  try {
    // The dialog works on a copy, so that a failure leaves the caller's record
    // as it was.
    velmora::core::TAutomaticNumbers edited = *Numbers;
    if (!velmora::busext::ShowNumberRangeDialog(edited, Owner)) return false;
    *Numbers = edited;
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ShowBusinessExtraDlg: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "ShowBusinessExtraDlg: unknown failure\n");
  }
  return false;
}
