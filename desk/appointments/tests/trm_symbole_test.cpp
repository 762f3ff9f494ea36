// The kind symbols: the user's symbol file, the glyphs and the 45 x 32
// pictures the lists draw with.
#include "desk/appointments/trm_symbole.h"

#include "core/controls/speed_button.h"
#include "platform/os/folders.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace velmora::desk {
namespace {

// A bitmap whose bottom-left pixel (the transparent colour) is white and
// whose other pixels are the colour.
QString writeBitmap(const QString& name, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  image.setPixel(0, size.height() - 1, qRgb(255, 255, 255));
  const QString path = QDir(velmora::testing::tempDir()).filePath(name);
  EXPECT_TRUE(image.save(path, "BMP"));
  return path;
}

void writeUserIni(const TtrmSymbole& symbols, const QByteArray& content) {
  QDir().mkpath(QFileInfo(symbols.IniFilePath).absolutePath());
  QFile file(symbols.IniFilePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

class Symbols : public ::testing::Test {
 protected:
  void SetUp() override { QFile::remove(TtrmSymbole().IniFilePath); }
};

TEST_F(Symbols, WithoutUserFileAllSevenAreEmptyAndKeepTheirSlots) {
  TtrmSymbole symbols;
  symbols.LoadFromIni();
  EXPECT_EQ(symbols.Symbole, QStringList(7, QStringLiteral("empty")));
  const QList<QPixmap> pictures = symbols.AddToImageList();
  ASSERT_EQ(pictures.size(), 7);
  for (const QPixmap& picture : pictures) {
    EXPECT_EQ(picture.size(), QSize(45, 32));
    EXPECT_EQ(picture.toImage().pixelColor(20, 15).alpha(), 0);
  }
}

TEST_F(Symbols, OnlyImage0SetReadsItAndSixEmpty) {
  TtrmSymbole symbols;
  writeUserIni(symbols, "[SYMBOLS]\r\nImage0=/bilder/termin.bmp\r\n");
  symbols.LoadFromIni();
  QStringList expected(7, QStringLiteral("empty"));
  expected[0] = QStringLiteral("/bilder/termin.bmp");
  EXPECT_EQ(symbols.Symbole, expected);
}

// The file is the user's own: it lives in the user's configuration folder,
// not in the program folder shared by every user of the workstation.
TEST_F(Symbols, SavedSymbolsReadBackFromTheUsersFolder) {
  TtrmSymbole saved;
  EXPECT_FALSE(saved.IniFilePath.startsWith(os::programFolder()));
  saved.Symbole[3] = QStringLiteral("/bilder/anruf.bmp");
  saved.SaveToIni();
  TtrmSymbole loaded;
  loaded.LoadFromIni();
  EXPECT_EQ(loaded.Symbole, saved.Symbole);
}

TEST_F(Symbols, GlyphOnlyForIndexOneToSeven) {
  TtrmSymbole symbols;
  symbols.Symbole[0] = writeBitmap(QStringLiteral("rot.bmp"), {20, 20}, Qt::red);
  const QPixmap previous(5, 5);
  const struct {
    int index;
    bool glyph;  // a picture afterwards
    bool kept;   // the previous glyph untouched
  } cases[] = {{1, true, false}, {2, false, false}, {0, false, false}, {8, false, true}};
  for (const auto& c : cases) {
    core::TbnqSpeedButton button;
    button.setGlyph(previous);
    symbols.AssignGlyph(c.index, &button);
    EXPECT_EQ(!button.Glyph().isNull(), c.glyph || c.kept) << c.index;
    if (c.kept) {
      EXPECT_EQ(button.Glyph().size(), previous.size()) << c.index;
    }
    if (c.glyph) {
      EXPECT_EQ(button.Glyph().size(), QSize(45, 32)) << c.index;
    }
  }
}

// Pictures are cut or padded to 45 x 32, never scaled: each pixel keeps its place.
TEST_F(Symbols, PicturesAreCutOrPaddedNotScaled) {
  const QImage big = TtrmSymbole::LoadSymbol(writeBitmap(QStringLiteral("gross.bmp"), {100, 60}, Qt::red)).toImage();
  ASSERT_EQ(big.size(), QSize(45, 32));
  EXPECT_EQ(big.pixelColor(44, 31), QColor(Qt::red));
  const QImage small = TtrmSymbole::LoadSymbol(writeBitmap(QStringLiteral("klein.bmp"), {20, 10}, Qt::blue)).toImage();
  ASSERT_EQ(small.size(), QSize(45, 32));
  EXPECT_EQ(small.pixelColor(19, 0), QColor(Qt::blue));
  EXPECT_EQ(small.pixelColor(20, 0).alpha(), 0);
  EXPECT_EQ(small.pixelColor(0, 9).alpha(), 0) << "the transparent colour";
}

TEST_F(Symbols, MissingSymbolKeepsItsPlaceForTheLaterKinds) {
  TtrmSymbole symbols;
  symbols.Symbole[0] = writeBitmap(QStringLiteral("eins.bmp"), {45, 32}, Qt::red);
  symbols.Symbole[1] = QStringLiteral("/gibt/es/nicht.bmp");
  symbols.Symbole[2] = writeBitmap(QStringLiteral("drei.bmp"), {45, 32}, Qt::green);
  const QList<QPixmap> pictures = symbols.AddToImageList();
  ASSERT_EQ(pictures.size(), 7);
  EXPECT_EQ(pictures[0].toImage().pixelColor(10, 10), QColor(Qt::red));
  EXPECT_EQ(pictures[1].toImage().pixelColor(10, 10).alpha(), 0);
  EXPECT_EQ(pictures[2].toImage().pixelColor(10, 10), QColor(Qt::green));
}

TEST_F(Symbols, UnreadableFileRaisesTheMessage) {
  TtrmSymbole symbols;
  QDir().mkpath(symbols.IniFilePath);  // a folder where the file should be
  try {
    symbols.LoadFromIni();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Symboldatei konnte nicht gelesen werden.");
  }
  QDir(symbols.IniFilePath).removeRecursively();
}

}  // namespace
}  // namespace velmora::desk
