#include "desk/datafields/layout_file.h"

#include <QStringList>

namespace velmora::desk {

namespace {

const QString kHeader = QStringLiteral("[Velmora-Desktop]");
const QString kBandKey = QStringLiteral("Band=");
constexpr int kMaxWidth = 100000;

LayoutReadResult failed(const QString& error) { return {std::nullopt, error}; }

bool readNumber(const QString& text, int low, int high, int& number) {
  bool ok = false;
  number = text.toInt(&ok);
  return ok && number >= low && number <= high;
}

}  // namespace

LayoutReadResult readLayout(const QByteArray& text) {
  const QString decoded = QString::fromUtf8(text);
  if (decoded.toUtf8() != text) return failed(QStringLiteral("Die Datei ist kein UTF-8-Text."));
  QStringList lines = decoded.split(QLatin1Char('\n'));
  for (QString& line : lines)
    while (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  qsizetype first = 0;
  while (first < lines.size() && lines[first].trimmed().isEmpty()) ++first;
  if (first == lines.size() || lines[first].trimmed() != kHeader)
    return failed(QStringLiteral("Die Datei beginnt nicht mit %1.").arg(kHeader));
  std::vector<LayoutBand> bands;
  for (qsizetype i = first + 1; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (!line.startsWith(kBandKey)) continue;
    const QStringList parts = line.mid(kBandKey.size()).split(QLatin1Char(';'));
    LayoutBand band;
    int breakFlag = 0;
    if (parts.size() < 4 || !readNumber(parts[0], -1000000, 1000000, band.imageIndex) ||
        !readNumber(parts[1], 0, 1, breakFlag) || !readNumber(parts[2], 0, kMaxWidth, band.width))
      return failed(QStringLiteral("Zeile %1 ist kein gültiges Band: %2").arg(i + 1).arg(line));
    band.breakFlag = breakFlag == 1;
    band.group = parts.mid(3).join(QLatin1Char(';'));
    bands.push_back(band);
  }
  return {std::move(bands), QString()};
}

QByteArray writeLayout(const std::vector<LayoutBand>& bands) {
  QString text = kHeader + QStringLiteral("\nVersion=1\n");
  for (const LayoutBand& band : bands) {
    // A caption cannot hold a line end: the reader would take it for the next line.
    QString group = band.group;
    group.remove(QLatin1Char('\n'));
    while (group.endsWith(QLatin1Char('\r'))) group.chop(1);
    text += kBandKey + QStringLiteral("%1;%2;%3;").arg(band.imageIndex).arg(band.breakFlag ? 1 : 0).arg(band.width) +
            group + QLatin1Char('\n');
  }
  return text.toUtf8();
}

}  // namespace velmora::desk
