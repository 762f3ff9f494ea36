#pragma once

#include <QString>

// "Standard Branchenschlüssel importieren": the standard industry list of
// the script "branche.sql" (code page 1252) run on the session.
namespace velmora::desk {

// True when the script exists and every statement ran; the session is then
// read again (ConnectDatabase). Otherwise the assistant (or a box) says
// that the import failed.
bool ImportStandardIndustryKeys();
bool ImportStandardIndustryKeys(const QString& scriptFile);

}  // namespace velmora::desk
