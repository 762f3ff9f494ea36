#include "platform/office/file_format_names.h"

#include <gtest/gtest.h>

namespace velmora::office {
namespace {

TEST(FileFormatForName, FollowsTheExtensionAndFallsBackToWord97) {
  struct Case {
    const char* name;
    FileFormat format;
  };
  for (const Case& c : {Case{"/tmp/Brief.odt", FileFormat::Odt}, Case{"Brief.DOCX", FileFormat::Docx},
                        Case{"kontakt.Rtf", FileFormat::Rtf}, Case{"druck.pdf", FileFormat::Pdf},
                        Case{"Letter010126.doc", FileFormat::Doc}, Case{"vorlage.dot", FileFormat::Doc},
                        Case{"ohne", FileFormat::Doc}, Case{"/ordner.rtf/datei", FileFormat::Doc}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fileFormatForName(QString::fromLatin1(c.name)), c.format);
  }
}

}  // namespace
}  // namespace velmora::office
