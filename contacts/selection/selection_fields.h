#pragma once

#include "contacts/selection/selection_context.h"
#include "core/config/velm_xml.h"

#include <QString>
#include <QStringList>

// The service "s4s": the search dialog's state in the tagged configuration
// format. "xchange.zxml" holds the defaults (shipped), "xchange.tmp" the
// current state; the section "CONSTANTS:FIELDS" keeps the quick fields, the
// section "CFG:BIN" the saved query-builder state. Both files lie in the
// System folder; every write replaces the file atomically.
namespace velmora::contacts {

inline constexpr char kSelectionDefaultsFile[] = "xchange.zxml";
inline constexpr char kSelectionStateFile[] = "xchange.tmp";
inline constexpr char kSelectionFieldsSection[] = "CONSTANTS:FIELDS";
inline constexpr char kSelectionStateSection[] = "CFG:BIN";

class TSelectionFields : public core::TvelmXMLBase {
 public:
  // Loads the defaults.
  explicit TSelectionFields(const QString& systemFolder);

  int GetStartStage() const override { return 1; }

  // Unload, then load "xchange.zxml" / "xchange.tmp". A missing file leaves
  // nothing loaded (logged, with the base's warning box); a damaged one
  // throws core::ZxmlError.
  void LoadDefaults();
  void LoadCurrent();

  // The lines of "CFG:BIN" of the loaded file; empty when there is none.
  QStringList SavedSelection();
  // Puts the lines into "CFG:BIN" of the loaded file (the section is added
  // when the file lacks it). Nothing without a loaded file.
  void SetSavedSelection(const QStringList& lines);
  // SaveAs("xchange.tmp").
  void SaveCurrent();
};

// System folder + "xchange.tmp" of the program.
QString selectionStateFile();

}  // namespace velmora::contacts
