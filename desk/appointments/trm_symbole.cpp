/*
 * Keeps a user's picture file names in an ini file and turns each into a 45 x 32 pixmap.
 * LoadFromIni and SaveToIni move the Symbole list between memory and disk, while AssignGlyph and
 * AddToImageList read that list and draw through LoadSymbol. AddToImageList falls back to
 * EmptySymbol for a slot without a usable picture, so positions in the image list match positions
 * in Symbole.
 */
#include "desk/appointments/trm_symbole.h"

#include "core/controls/speed_button.h"
#include "platform/ini/ini_error.h"
#include "platform/ini/ini_file.h"
#include "platform/os/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

namespace velmora::desk {

namespace {

const QString kSection = QStringLiteral("SYMBOLS");

QString imageKey(int index) { return QStringLiteral("Image%1").arg(index); }

// The user's configuration folder, where the user's registry file lives too.
QString userConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/korrand");
}

}  // namespace

TtrmSymbole::TtrmSymbole()
    : SymbolPath(QDir(os::programFolder()).filePath(QStringLiteral("Symbols"))),
      IniFilePath(QDir(userConfigFolder()).filePath(QStringLiteral("user.ini"))) {
  for (int i = 0; i < MaxSymbols; ++i) Symbole << kEmpty;
}

void TtrmSymbole::LoadFromIni() {
  if (!QFileInfo::exists(IniFilePath)) return;
  try {
    const ini::IniDocument file = ini::IniFile::load(IniFilePath);
    // The names are collected in a local list and assigned at the end, so an IniError halfway
    // leaves Symbole as it was.
    QStringList loaded;
    for (int i = 0; i < MaxSymbols; ++i) loaded << file.ReadString(kSection, imageKey(i), kEmpty);
    Symbole = loaded;
  } catch (const ini::IniError&) {
    throw std::runtime_error("Symboldatei konnte nicht gelesen werden.");
  }
}

void TtrmSymbole::SaveToIni() const {
  try {
    QDir().mkpath(QFileInfo(IniFilePath).absolutePath());
    // The document is loaded before it is changed, so whatever else user.ini holds is carried over
    // into the saved file.
    ini::IniDocument file = ini::IniFile::load(IniFilePath);
    for (int i = 0; i < Symbole.size(); ++i) file.WriteString(kSection, imageKey(i), Symbole.at(i));
    ini::IniFile::save(IniFilePath, file);
  } catch (const ini::IniError&) {
    throw std::runtime_error("Symboldatei konnte nicht auf Festplatte gespeichert werden.");
  }
}

void TtrmSymbole::AssignGlyph(int Index, core::TbnqSpeedButton* Button) const {
  if (Button == nullptr || Symbole.size() != MaxSymbols || Index > MaxSymbols) return;
  // Clearing comes before the lower bound check: index 0 empties the button, while index 8 has
  // already returned above with the old glyph kept.
  Button->setGlyph(QPixmap());
  if (Index < 1) return;
  const QString& file = Symbole.at(Index - 1);
  if (file == kEmpty) return;
  Button->setGlyph(LoadSymbol(file));
}

QList<QPixmap> TtrmSymbole::AddToImageList() const {
  QList<QPixmap> list;
  for (const QString& file : Symbole) {
    const QPixmap symbol = file == kEmpty ? QPixmap() : LoadSymbol(file);
    list << (symbol.isNull() ? EmptySymbol() : symbol);
  }
  return list;
}

// A picture without an alpha channel is transparent where it has the colour
// of its bottom-left pixel, as bitmap symbols are drawn.
QPixmap TtrmSymbole::LoadSymbol(const QString& fileName) {
  QImage source(fileName);
  if (source.isNull()) return QPixmap();
  source = source.convertToFormat(QImage::Format_ARGB32);
  // After the conversion source has an alpha channel whatever the file had, so the question goes
  // to the file's own image, read anew.
  if (!QImage(fileName).hasAlphaChannel()) {
    // Taken before the picture is cut: for 100 x 60 it is pixel (0, 59), which lies outside the 32
    // rows that are kept.
    const QRgb transparent = source.pixel(0, source.height() - 1);
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x)
        if (source.pixel(x, y) == transparent) source.setPixel(x, y, qRgba(0, 0, 0, 0));
  }
  QImage symbol(kWidth, kHeight, QImage::Format_ARGB32);
  symbol.fill(Qt::transparent);
  QPainter painter(&symbol);
  // Source mode copies the pixels with their alpha instead of blending them with the transparent
  // ground.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), source,
                    QRect(0, 0, std::min(source.width(), kWidth), std::min(source.height(), kHeight)));
  painter.end();
  return QPixmap::fromImage(symbol);
}

QPixmap TtrmSymbole::EmptySymbol() {
  QPixmap empty(kWidth, kHeight);
  empty.fill(Qt::transparent);
  return empty;
}

}  // namespace velmora::desk
