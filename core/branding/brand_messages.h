#pragma once

#include <QString>

// Program-wide message texts that name the product ("P", branding text 7,
// default "velmora") or the maker ("M", branding text 8, default
// "Korrand"). They are built once, at the first use, and stay fixed for the
// run: a branding that changes while the program runs is not seen.
namespace velmora::core {

struct TBrandMessages {
  QString MsgEventFileMissing;
  QString MsgReorganisationFailed;
  QString MsgWaitThreads;  // a format: %s is the number of running threads
  QString MsgClosing;
  QString MsgCtiActivated;
  QString MsgOldAddressList;
  QString MsgUpdateScriptMissing;
  QString MsgDataFieldDeleteError;
  QString MsgInstallMode;
  QString MsgUpdateLoaded;
  QString MsgDownloadFailed;
  QString MsgTenantUpdateWithBackup;
  QString MsgTenantUpdateNoBackup;
};

// Builds the texts afresh, in the order of the fields, each asking
// GetBrandString again.
TBrandMessages BuildBrandMessages();

// The texts of this run.
const TBrandMessages& BrandMessages();

}  // namespace velmora::core
