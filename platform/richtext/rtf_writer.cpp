#include "platform/richtext/rtf_writer.h"

#include "platform/richtext/rtf_content.h"
#include "platform/richtext/rtf_field.h"
#include "platform/text/cp1252.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <utility>

namespace velmora::richtext {

namespace {

using detail::kTwipsPerPixel;

// The width of the text on an A4 page with margins of 2 cm: what a table
// whose columns have no fixed width is spread over.
constexpr int kTextWidthTwips = 9638;
constexpr int kListIndentTwips = 360;

int twips(double pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }

QString firstFamily(const QTextCharFormat& format) {
  const QStringList families = format.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

class Writer {
 public:
  explicit Writer(const QTextDocument& document) : document_(document) {}

  QByteArray write();

 private:
  // The numbers of the header's tables, each entry made when the body first
  // names it: the tables hold what the body uses and nothing else.
  int fontIndex(const QTextCharFormat& format);
  int colorIndex(const QBrush& brush);
  int listIndex(const QTextList* list);

  void header();
  void listTable();
  void frame(const QTextFrame* frame);
  void table(const QTextTable* table);
  void cellDefinition(const QTextTable* table, const QTextTableCell& cell, int right);
  void border(const char* side, qreal width, QTextFrameFormat::BorderStyle style, const QBrush& brush);
  void block(const QTextBlock& block, bool inTable, const char* end);
  void paragraphProperties(const QTextBlock& block);
  void listText(const QTextBlock& block, const QTextList* list);
  void characterProperties(const QTextCharFormat& format);
  void fragments(const QTextBlock& block);
  QByteArray propertiesOf(const QTextCharFormat& format);
  void picture(const QTextImageFormat& format);

  void word(const char* name);
  void word(const char* name, int value);
  void raw(const char* text);
  void text(const QString& text);

  const QTextDocument& document_;
  QByteArray out_;
  bool delimiter_ = false;  // the last thing written was a control word
  QString defaultFamily_;
  double defaultPointSize_ = 12;
  QStringList fonts_;
  QHash<QString, int> fontIndex_;
  QList<QColor> colors_;
  QHash<QRgb, int> colorIndex_;
  QList<const QTextList*> lists_;
  QHash<const QTextList*, int> listIndex_;
  bool breakBeforeNext_ = false;
};

QByteArray Writer::write() {
  const QFont font = document_.defaultFont();
  defaultFamily_ = font.families().value(0, font.family());
  if (font.pointSizeF() > 0)
    defaultPointSize_ = font.pointSizeF();
  else if (font.pixelSize() > 0)
    defaultPointSize_ = font.pixelSize() * 0.75;
  fonts_.append(defaultFamily_);
  fontIndex_.insert(defaultFamily_, 0);
  frame(document_.rootFrame());
  QByteArray body;
  std::swap(body, out_);
  header();
  out_ += body;
  out_ += "}\r\n";
  return out_;
}

// --- Header tables ---

int Writer::fontIndex(const QTextCharFormat& format) {
  const QString family = firstFamily(format);
  if (family.isEmpty()) return 0;
  const auto found = fontIndex_.constFind(family);
  if (found != fontIndex_.constEnd()) return found.value();
  const int index = static_cast<int>(fonts_.size());
  fontIndex_.insert(family, index);
  fonts_.append(family);
  return index;
}

int Writer::colorIndex(const QBrush& brush) {
  if (brush.style() == Qt::NoBrush) return 0;
  const QRgb rgb = brush.color().rgb();
  const auto found = colorIndex_.constFind(rgb);
  if (found != colorIndex_.constEnd()) return found.value();
  colors_.append(brush.color());
  const int index = static_cast<int>(colors_.size());
  colorIndex_.insert(rgb, index);
  return index;
}

int Writer::listIndex(const QTextList* list) {
  const auto found = listIndex_.constFind(list);
  if (found != listIndex_.constEnd()) return found.value();
  lists_.append(list);
  const int index = static_cast<int>(lists_.size());
  listIndex_.insert(list, index);
  return index;
}

void Writer::header() {
  raw("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1");
  word("deftab", twips(document_.defaultTextOption().tabStopDistance()));
  raw("\r\n{\\fonttbl");
  for (qsizetype i = 0; i < fonts_.size(); ++i) {
    raw("{");
    word("f", static_cast<int>(i));
    word("fnil");
    word("fcharset", 0);
    // A ";" ends a name in the font table: the name is cut there.
    QString name = fonts_.at(i);
    const qsizetype semicolon = name.indexOf(u';');
    if (semicolon >= 0) name.truncate(semicolon);
    text(name);
    raw(";}");
  }
  raw("}\r\n{\\colortbl;");
  for (const QColor& c : colors_) {
    word("red", c.red());
    word("green", c.green());
    word("blue", c.blue());
    raw(";");
  }
  raw("}\r\n");
  listTable();
  raw("{\\*\\generator Velmora;}\r\n");
}

void Writer::listTable() {
  if (lists_.isEmpty()) return;
  raw("{\\*\\listtable");
  for (qsizetype i = 0; i < lists_.size(); ++i) {
    const QTextListFormat format = lists_.at(i)->format();
    const QTextListFormat::Style style = format.style();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
    int nfc = 23;
    switch (style) {
      case QTextListFormat::ListDecimal: nfc = 0; break;
      case QTextListFormat::ListUpperRoman: nfc = 1; break;
      case QTextListFormat::ListLowerRoman: nfc = 2; break;
      case QTextListFormat::ListUpperAlpha: nfc = 3; break;
      case QTextListFormat::ListLowerAlpha: nfc = 4; break;
      default: break;
    }
    raw("\r\n{");
    word("list");
    word("listtemplateid", static_cast<int>(i) + 1);
    for (int level = 0; level < 9; ++level) {
      raw("{");
      word("listlevel");
      word("levelnfc", nfc);
      word("levelnfcn", nfc);
      word("leveljc", 0);
      word("levelfollow", 0);
      word("levelstartat", 1);
      raw("{");
      word("leveltext");
      if (bullet) {
        const char* mark = style == QTextListFormat::ListCircle   ? "\\u9702 o"
                           : style == QTextListFormat::ListSquare ? "\\u9642 ?"
                                                                  : "\\u8226 \\'95";
        raw("\\'01");
        raw(mark);
        raw(";}{\\levelnumbers;}");
      } else {
        const QString prefix = detail::withoutControls(format.numberPrefix(), false);
        // Without a suffix of its own a Qt list numbers "1.", "2.", ...
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
                                   ? detail::withoutControls(format.numberSuffix(), false)
                                   : QStringLiteral(".");
        out_ += "\\'" + QByteArray::number(prefix.size() + 1 + suffix.size(), 16).rightJustified(2, '0');
        delimiter_ = false;
        text(prefix);
        out_ += "\\'" + QByteArray::number(level, 16).rightJustified(2, '0');
        delimiter_ = false;
        text(suffix);
        raw(";}{");
        word("levelnumbers");
        out_ += "\\'" + QByteArray::number(prefix.size() + 1, 16).rightJustified(2, '0');
        raw(";}");
      }
      word("fi", -kListIndentTwips);
      word("li", kListIndentTwips * (level + 1));
      raw("}");
    }
    word("listid", static_cast<int>(i) + 1);
    raw("}");
  }
  raw("}\r\n{\\*\\listoverridetable");
  for (qsizetype i = 0; i < lists_.size(); ++i) {
    raw("{");
    word("listoverride");
    word("listid", static_cast<int>(i) + 1);
    word("listoverridecount", 0);
    word("ls", static_cast<int>(i) + 1);
    raw("}");
  }
  raw("}\r\n");
}

// --- Body ---

void Writer::frame(const QTextFrame* f) {
  for (auto it = f->begin(); !it.atEnd(); ++it) {
    const QTextFrame* child = it.currentFrame();
    if (child == nullptr) {
      block(it.currentBlock(), false, "par");
      continue;
    }
    if (const auto* t = qobject_cast<const QTextTable*>(child))
      table(t);
    else
      frame(child);
  }
}

void Writer::table(const QTextTable* t) {
  const QTextTableFormat format = t->format();
  const int columns = t->columns();
  // Column edges in twips from the left.
  const QList<QTextLength> constraints = format.columnWidthConstraints();
  QList<double> widths(columns, -1);
  double fixed = 0;
  int variable = 0;
  for (int c = 0; c < columns; ++c) {
    const QTextLength length = constraints.value(c);
    if (length.type() == QTextLength::FixedLength)
      widths[c] = length.rawValue() * kTwipsPerPixel;
    else if (length.type() == QTextLength::PercentageLength)
      widths[c] = length.rawValue() * kTextWidthTwips / 100;
    if (widths[c] >= 0)
      fixed += widths[c];
    else
      ++variable;
  }
  const double rest = variable > 0 ? std::max(kListIndentTwips * 1.0, (kTextWidthTwips - fixed) / variable) : 0;
  QList<int> edges(columns + 1, 0);
  double x = 0;
  for (int c = 0; c < columns; ++c) {
    x += std::max(widths[c] >= 0 ? widths[c] : rest, 1.0);
    edges[c + 1] = static_cast<int>(std::lround(x));
  }
  const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
  for (int r = 0; r < t->rows(); ++r) {
    word("trowd");
    word("trgaph", twips(format.cellPadding()));
    if (r < format.headerRowCount()) word("trhdr");
    if (alignment == Qt::AlignHCenter)
      word("trqc");
    else if (alignment == Qt::AlignRight)
      word("trqr");
    for (int c = 0; c < columns; ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      if (cell.column() != c) continue;  // inside a cell that spans columns
      const int right = edges.value(std::min(columns, c + cell.columnSpan()));
      if (cell.row() != r)
        word("clvmrg");
      else if (cell.rowSpan() > 1)
        word("clvmgf");
      cellDefinition(t, cell, right);
    }
    raw("\r\n");
    for (int c = 0; c < columns; ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      if (cell.column() != c) continue;
      if (cell.row() != r) {
        // The cell continues the one above: no content of its own.
        raw("\\pard\\plain\\intbl\\cell\r\n");
        delimiter_ = false;
        continue;
      }
      QList<QTextBlock> blocks;
      for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
        if (b.position() > cell.lastPosition()) break;
        blocks.append(b);
      }
      for (qsizetype i = 0; i < blocks.size(); ++i) block(blocks.at(i), true, i + 1 == blocks.size() ? "cell" : "par");
    }
    word("row");
    raw("\r\n");
  }
}

void Writer::cellDefinition(const QTextTable* t, const QTextTableCell& cell, int right) {
  const QTextTableFormat table = t->format();
  const QTextTableCellFormat format = cell.format().toTableCellFormat();
  switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignMiddle: word("clvertalc"); break;
    case QTextCharFormat::AlignBottom: word("clvertalb"); break;
    default: break;
  }
  if (const int shading = colorIndex(format.background()); shading > 0) word("clcbpat", shading);
  // A side without a border of its own has the table's.
  const auto side = [&](const char* name, QTextFormat::Property width, QTextFormat::Property style,
                        QTextFormat::Property brush) {
    if (format.hasProperty(width)) {
      border(name, format.doubleProperty(width), static_cast<QTextFrameFormat::BorderStyle>(format.intProperty(style)),
             format.brushProperty(brush));
    } else {
      border(name, table.border(), table.borderStyle(), table.borderBrush());
    }
  };
  side("clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
       QTextFormat::TableCellTopBorderBrush);
  side("clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
       QTextFormat::TableCellLeftBorderBrush);
  side("clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
       QTextFormat::TableCellBottomBorderBrush);
  side("clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
       QTextFormat::TableCellRightBorderBrush);
  word("cellx", right);
}

void Writer::border(const char* side, qreal width, QTextFrameFormat::BorderStyle style, const QBrush& brush) {
  if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) return;
  word(side);
  switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted: word("brdrdot"); break;
    case QTextFrameFormat::BorderStyle_Dashed: word("brdrdash"); break;
    case QTextFrameFormat::BorderStyle_Double: word("brdrdb"); break;
    case QTextFrameFormat::BorderStyle_DotDash: word("brdrdashd"); break;
    case QTextFrameFormat::BorderStyle_DotDotDash: word("brdrdashdd"); break;
    case QTextFrameFormat::BorderStyle_Groove: word("brdrengrave"); break;
    case QTextFrameFormat::BorderStyle_Ridge: word("brdremboss"); break;
    case QTextFrameFormat::BorderStyle_Inset: word("brdrinset"); break;
    case QTextFrameFormat::BorderStyle_Outset: word("brdroutset"); break;
    default: word("brdrs"); break;
  }
  word("brdrw", std::max(1, twips(width)));
  if (const int c = colorIndex(brush); c > 0) word("brdrcf", c);
}

void Writer::block(const QTextBlock& b, bool inTable, const char* end) {
  raw("\\pard\\plain");
  if (inTable) word("intbl");
  paragraphProperties(b);
  if (!inTable) {
    const QTextFormat::PageBreakFlags policy = b.blockFormat().pageBreakPolicy();
    if (policy.testFlag(QTextFormat::PageBreak_AlwaysBefore) || breakBeforeNext_) word("pagebb");
    breakBeforeNext_ = policy.testFlag(QTextFormat::PageBreak_AlwaysAfter);
  }
  characterProperties(b.charFormat());
  fragments(b);
  // A page break after the last paragraph has no next paragraph to go to.
  if (breakBeforeNext_ && !b.next().isValid()) word("page");
  word(end);
  raw("\r\n");
  delimiter_ = false;
}

void Writer::paragraphProperties(const QTextBlock& b) {
  const QTextBlockFormat format = b.blockFormat();
  switch (format.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight: word("qr"); break;
    case Qt::AlignHCenter: word("qc"); break;
    case Qt::AlignJustify: word("qj"); break;
    default: break;
  }
  if (const QTextList* list = b.textList()) {
    listText(b, list);
    const int level = std::clamp(list->format().indent(), 1, 9);
    word("ls", listIndex(list));
    word("ilvl", level - 1);
    word("fi", -kListIndentTwips);
    word("li", twips(level * document_.indentWidth()));
  } else {
    const int left = twips(format.leftMargin() + format.indent() * document_.indentWidth());
    if (left != 0) word("li", left);
    if (const int first = twips(format.textIndent()); first != 0) word("fi", first);
  }
  if (const int right = twips(format.rightMargin()); right != 0) word("ri", right);
  if (const int before = twips(format.topMargin()); before != 0) word("sb", before);
  if (const int after = twips(format.bottomMargin()); after != 0) word("sa", after);
  const qreal height = format.lineHeight();
  switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
      word("sl", static_cast<int>(std::lround(height * 2.4)));
      word("slmult", 1);
      break;
    case QTextBlockFormat::FixedHeight:
      word("sl", -twips(height));
      word("slmult", 0);
      break;
    case QTextBlockFormat::MinimumHeight:
      word("sl", twips(height));
      word("slmult", 0);
      break;
    default: break;
  }
  if (format.nonBreakableLines()) word("keep");
  for (const QTextOption::Tab& tab : format.tabPositions()) {
    if (tab.type == QTextOption::RightTab)
      word("tqr");
    else if (tab.type == QTextOption::CenterTab)
      word("tqc");
    else if (tab.type == QTextOption::DelimiterTab)
      word("tqdec");
    word("tx", twips(tab.position));
  }
  if (const int shading = colorIndex(format.background()); shading > 0) word("cbpat", shading);
  if (format.headingLevel() > 0 && format.headingLevel() <= 9) word("outlinelevel", format.headingLevel() - 1);
  if (format.layoutDirection() == Qt::RightToLeft) word("rtlpar");
}

// The item's number or bullet for readers that do not know lists.
void Writer::listText(const QTextBlock& b, const QTextList* list) {
  raw("{\\listtext\\pard\\plain");
  delimiter_ = true;
  switch (list->format().style()) {
    case QTextListFormat::ListCircle: raw(" o"); break;
    case QTextListFormat::ListSquare: raw("\\u9642 ?"); break;
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: text(list->itemText(b)); break;
    default: raw("\\u8226 \\'95"); break;
  }
  raw("\\tab}");
  delimiter_ = false;
}

void Writer::characterProperties(const QTextCharFormat& format) {
  word("f", fontIndex(format));
  double size = defaultPointSize_;
  if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
    size = format.fontPointSize();
  else if (format.hasProperty(QTextFormat::FontPixelSize))
    size = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
  word("fs", std::max(1, static_cast<int>(std::lround(size * 2))));
  if (format.fontWeight() >= QFont::DemiBold) word("b");
  if (format.fontItalic()) word("i");
  QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
  if (underline == QTextCharFormat::NoUnderline && format.fontUnderline()) underline = QTextCharFormat::SingleUnderline;
  switch (underline) {
    case QTextCharFormat::SingleUnderline: word("ul"); break;
    case QTextCharFormat::DashUnderline: word("uldash"); break;
    case QTextCharFormat::DotLine: word("uld"); break;
    case QTextCharFormat::DashDotLine: word("uldashd"); break;
    case QTextCharFormat::DashDotDotLine: word("uldashdd"); break;
    case QTextCharFormat::WaveUnderline: word("ulwave"); break;
    default: break;
  }
  if (format.fontStrikeOut()) word("strike");
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
    word("super");
  else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
    word("sub");
  if (format.fontCapitalization() == QFont::AllUppercase)
    word("caps");
  else if (format.fontCapitalization() == QFont::SmallCaps)
    word("scaps");
  if (const int c = colorIndex(format.foreground()); c > 0) word("cf", c);
  if (const int c = colorIndex(format.background()); c > 0) word("chcbpat", c);
}

// Fragments whose formats differ only in what RTF does not say (a font
// family that is the default's, say) share one group: read back, they are
// one fragment, and written again the same RTF.
void Writer::fragments(const QTextBlock& b) {
  QString link;           // the target of the open HYPERLINK field
  QByteArray properties;  // those of the open group
  bool groupOpen = false;
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    const QString href = format.isAnchor() ? format.anchorHref() : QString();
    if (href != link) {
      if (groupOpen) raw("}");
      groupOpen = false;
      if (!link.isEmpty()) raw("}}");
      if (!href.isEmpty()) {
        raw("{\\field{\\*\\fldinst{");
        delimiter_ = true;
        text(detail::hyperlinkInstruction(href));
        raw("}}{\\fldrslt");
        delimiter_ = true;
      }
      link = href;
    }
    const QByteArray runProperties = propertiesOf(format);
    if (!groupOpen || runProperties != properties) {
      if (groupOpen) raw("}");
      // \plain: the run has none of the paragraph mark's properties.
      raw("{\\plain");
      out_ += runProperties;
      delimiter_ = true;
      properties = runProperties;
      groupOpen = true;
    }
    if (format.isImageFormat()) {
      for (qsizetype i = 0; i < fragment.text().size(); ++i) picture(format.toImageFormat());
    } else {
      text(fragment.text());
    }
  }
  if (groupOpen) raw("}");
  if (!link.isEmpty()) raw("}}");
  delimiter_ = false;
}

QByteArray Writer::propertiesOf(const QTextCharFormat& format) {
  QByteArray written;
  const bool delimiter = delimiter_;
  std::swap(written, out_);
  characterProperties(format);
  std::swap(written, out_);
  delimiter_ = delimiter;
  return written;
}

void Writer::picture(const QTextImageFormat& format) {
  // Only pictures the document holds are written: a picture named by a file
  // (an <img src="file:..."> of an HTML mail, say) is never read from disk.
  if (QUrl(format.name()).isLocalFile() || QDir::isAbsolutePath(format.name())) return;
  const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
  QImage image;
  if (resource.typeId() == QMetaType::QImage)
    image = resource.value<QImage>();
  else if (resource.typeId() == QMetaType::QPixmap)
    image = resource.value<QPixmap>().toImage();
  else if (resource.typeId() == QMetaType::QByteArray)
    image.loadFromData(resource.toByteArray());
  if (image.isNull()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return;
  const double width = format.width() > 0 ? format.width() : image.width();
  const double height = format.height() > 0 ? format.height() : image.height();
  raw("{\\pict\\pngblip");
  word("picw", image.width());
  word("pich", image.height());
  word("picwgoal", twips(width));
  word("pichgoal", twips(height));
  raw("\r\n");
  const QByteArray hex = png.toHex();
  for (qsizetype i = 0; i < hex.size(); i += 128) {
    out_ += hex.mid(i, 128);
    out_ += "\r\n";
  }
  raw("}");
}

// --- Output ---

void Writer::word(const char* name) {
  out_ += '\\';
  out_ += name;
  delimiter_ = true;
}

void Writer::word(const char* name, int value) {
  out_ += '\\';
  out_ += name;
  out_ += QByteArray::number(value);
  delimiter_ = true;
}

void Writer::raw(const char* text) {
  out_ += text;
  delimiter_ = false;
}

void Writer::text(const QString& content) {
  if (content.isEmpty()) return;
  if (delimiter_) out_ += ' ';
  delimiter_ = false;
  for (const QChar qc : content) {
    const char16_t c = qc.unicode();
    switch (c) {
      case u'\\':
      case u'{':
      case u'}':
        out_ += '\\';
        out_ += static_cast<char>(c);
        continue;
      case u'\t': out_ += "\\tab "; continue;
      case 0x2028: out_ += "\\line "; continue;
      case 0x00A0: out_ += "\\~"; continue;
      case 0x00AD: out_ += "\\-"; continue;
      case 0x2011: out_ += "\\_"; continue;
      case QChar::ObjectReplacementCharacter: continue;
      default: break;
    }
    if (c < 0x20) continue;
    if (c < 0x7F) {
      out_ += static_cast<char>(c);
      continue;
    }
    const int byte = text::unicodeToCp1252(c);
    if (byte >= 0) {
      out_ += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
      continue;
    }
    out_ += "\\u" + QByteArray::number(static_cast<int16_t>(c)) + '?';
  }
}

}  // namespace

QByteArray writeRtf(const QTextDocument& document) {
  Writer writer(document);
  return writer.write();
}

}  // namespace velmora::richtext
