#include "desk/entryframes/frame_corp.h"

#include "platform/dataset/widgets/db_edit.h"

#include <QLabel>

namespace velmora::desk {

TFrame_Corp::TFrame_Corp(const core::TvelmOptions& options, QWidget* parent)
    : AddressEntryFrame(EntryKind::Company, options, parent) {
  setObjectName(QStringLiteral("Frame_Corp1"));
  addLabel(QStringLiteral("Firma"), 0);
  kdr_name = addEdit("kdr_name", "FIRMA", 0, QStringLiteral("Firmenbezeichnung oder Vor- und Nachname"));
  kdr_name2 = addEdit("kdr_name2", "FIRMA2", 1);
  int row = placeAddressRows(2);
  placeIndustryRow(row++, QStringLiteral("Branche"));
  placeLockText(row++);
  setFrameHeight(row);
  installTypingAids({QStringLiteral("FIRMA"), QStringLiteral("FIRMA2"), QStringLiteral("STRASSE"),
                     QStringLiteral("PLZ"), QStringLiteral("ORT"), QStringLiteral("NUMMER")});
  setInputMode(false);
  ArrangeControls(420);
}

}  // namespace velmora::desk
