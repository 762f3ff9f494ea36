#pragma once

#include "platform/grid/layout/grid_layout.h"

#include <QString>

// The layout saver of the address-list window: keeps the grid layout of one
// stored list (columns, summaries and settings; column order, sort and
// groups; the filter and whether the data-field columns are shown) as three
// files in a working folder and as three documents of the document store
// (ID2 -5, ID3 the list's AKTION_ID, DESCR "vmAdrList4_SUM",
// "vmAdrList4_LAYOUT" and "vmAdrList4_FILTER"). The files hold the grid's
// layout text; "filter.kdt" has exactly two lines: the filter as one line
// of that text (empty without a filter) and "1" or "0" for the data-field
// columns.
namespace velmora::contacts {

class TvelmDocument;

class vmLstSaver {
 public:
  // The parts ApplyFiles reads.
  enum Part {
    Columns = 1,     // "sum.kdt": columns, footer and summaries; the filter off
    Filter = 2,      // "filter.kdt" line 1: the filter, on when it is not empty
    ViewLayout = 4,  // "layout.kdt": column order and widths, sort, groups
    DataFields = 8,  // "filter.kdt" line 2: "0" or "1" into GridTag
  };

  // The store may be null: then nothing is restored or stored, and Load and
  // Save report false.
  vmLstSaver(TvelmDocument* store, QString workingFolder);

  int AKTION_ID = 0;  // 0 for the current search result
  int GridTag = 0;    // 1 while the data-field columns are shown
  // The layout read by ApplyFiles and written by SaveFiles.
  grid::GridLayout Layout;

  // RestoreDocuments, then ApplyFiles(parts); false when either fails.
  bool Load(int parts);
  // Writes every stored document of the list into its file; false at the
  // first one that is not stored (or cannot be written).
  bool RestoreDocuments();
  // Reads the parts from the files into Layout and GridTag; false when
  // "sum.kdt" is missing or a part asked for is unreadable.
  bool ApplyFiles(int parts);

  // SaveFiles, then StoreDocuments; false when either fails.
  bool Save();
  // Writes the three files (each replaced as a whole); false when one could
  // not be written.
  bool SaveFiles();
  // Stores each file as its document, replacing the stored content.
  bool StoreDocuments();

  QString sumFile() const;
  QString layoutFile() const;
  QString filterFile() const;

 private:
  TvelmDocument* store_;
  QString folder_;
};

}  // namespace velmora::contacts
