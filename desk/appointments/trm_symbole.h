#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace velmora::core {
class TbnqSpeedButton;
}

// The seven appointment kind symbols a user may replace by picture files of
// their own. The file names are kept in "user.ini" ([SYMBOLS] Image0 ...
// Image6, the word "empty" for no own symbol). The file lives in the user's
// configuration folder beside the user's registry file, so every login of
// the workstation keeps its own symbols and the program folder stays
// read-only. The folder offered for symbol pictures is "Symbols" in the
// program folder.
namespace velmora::desk {

class TtrmSymbole {
 public:
  static constexpr int kWidth = 45;
  static constexpr int kHeight = 32;
  static inline const QString kEmpty = QStringLiteral("empty");

  TtrmSymbole();

  QStringList Symbole;  // one file name or "empty" per kind 1 ... MaxSymbols
  int MaxSymbols = 7;
  QString SymbolPath;   // <program folder>/Symbols
  QString IniFilePath;  // <user config folder>/user.ini

  // Reads Image0 ... Image<MaxSymbols-1>, each "empty" when missing; a
  // missing file leaves the list as it is. Throws std::runtime_error
  // "Symboldatei konnte nicht gelesen werden." when the file cannot be read.
  void LoadFromIni();
  // Writes every entry i as Image<i> atomically. Throws std::runtime_error
  // "Symboldatei konnte nicht auf Festplatte gespeichert werden.".
  void SaveToIni() const;
  // Index counts from 1. Only when the list holds exactly MaxSymbols entries
  // and Index <= MaxSymbols: clears the button's glyph and sets the picture of
  // entry Index-1 unless it is "empty". Any failure leaves no glyph.
  void AssignGlyph(int Index, core::TbnqSpeedButton* Button) const;
  // One 45 x 32 picture per entry, in order. A picture is padded
  // (transparently) or cut to that size, never scaled. An entry that cannot be
  // loaded ("empty", a missing or broken file) gets an empty picture in its
  // slot, so every later kind keeps its own symbol.
  QList<QPixmap> AddToImageList() const;

  // The picture of one file as it goes into the image list; null when the
  // file cannot be loaded.
  static QPixmap LoadSymbol(const QString& fileName);
  static QPixmap EmptySymbol();
};

}  // namespace velmora::desk
