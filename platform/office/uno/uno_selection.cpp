// The selection of a document: moving it between the stories, typing at it
// and finding text.
#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>

namespace velmora::office {

namespace {

// Word's colour numbers as RGB; Auto is LibreOffice's automatic colour.
sal_Int32 rgbOf(ColorIndex color) {
  switch (color) {
    case ColorIndex::Auto: return -1;
    case ColorIndex::Black: return 0x000000;
    case ColorIndex::Blue: return 0x0000FF;
    case ColorIndex::Turquoise: return 0x00FFFF;
    case ColorIndex::BrightGreen: return 0x00FF00;
    case ColorIndex::Pink: return 0xFF00FF;
    case ColorIndex::Red: return 0xFF0000;
    case ColorIndex::Yellow: return 0xFFFF00;
    case ColorIndex::White: return 0xFFFFFF;
  }
  return -1;
}

Reference<css::text::XTextRange> asRange(const Reference<css::text::XTextViewCursor>& cursor) {
  return Reference<css::text::XTextRange>(cursor.get());
}

}  // namespace

void UnoDocument::select(const Reference<css::text::XTextRange>& range, TextArea area) {
  const Reference<css::text::XTextViewCursor> cursor = viewCursor();
  if (area_ == TextArea::MainText && area != TextArea::MainText) mainPosition_ = cursor->getStart();
  cursor->gotoRange(range, false);
  area_ = area;
}

void UnoDocument::setSelectionArea(TextArea area) {
  const QString what = QStringLiteral("Die Auswahl kann nicht in Kopf- oder Fußzeile wechseln");
  checkOpen(what);
  if (area == area_) return;
  session_->call(what, [&] {
    if (area == TextArea::MainText) {
      select(mainPosition_.is() ? mainPosition_ : textDocument_->getText()->getStart(), area);
      mainPosition_.clear();
    } else {
      select(story(area, true)->getEnd(), area);
    }
  });
}

TextArea UnoDocument::selectionArea() const { return area_; }

QString UnoDocument::selectedText() const {
  const QString what = QStringLiteral("Die Auswahl ist nicht lesbar");
  checkOpen(what);
  return session_->call(what, [&] { return toQ(viewCursor()->getString()); });
}

void UnoDocument::applyTypingFormat(const Reference<css::text::XTextRange>& range) const {
  const Reference<css::beans::XPropertySet> format(range->getText()->createTextCursorByRange(range), UNO_QUERY_THROW);
  if (!font_.isEmpty()) format->setPropertyValue("CharFontName", Any(toOU(font_)));
  if (color_) format->setPropertyValue("CharColor", Any(rgbOf(*color_)));
}

void UnoDocument::setSelectionFont(const QString& fontName) {
  const QString what = QStringLiteral("Die Schrift der Auswahl kann nicht gesetzt werden");
  checkOpen(what);
  font_ = fontName;
  session_->call(what, [&] {
    const Reference<css::text::XTextViewCursor> cursor = viewCursor();
    if (!cursor->isCollapsed()) applyTypingFormat(asRange(cursor));
  });
}

void UnoDocument::setSelectionColor(ColorIndex color) {
  const QString what = QStringLiteral("Die Schriftfarbe der Auswahl kann nicht gesetzt werden");
  checkOpen(what);
  color_ = color;
  session_->call(what, [&] {
    const Reference<css::text::XTextViewCursor> cursor = viewCursor();
    if (!cursor->isCollapsed()) applyTypingFormat(asRange(cursor));
  });
}

void UnoDocument::typeText(const QString& text) {
  const QString what = QStringLiteral("Der Text kann nicht geschrieben werden");
  checkOpen(what);
  session_->call(what, [&] {
    const Reference<css::text::XTextViewCursor> cursor = viewCursor();
    const Reference<css::text::XTextCursor> typed = cursor->getText()->createTextCursorByRange(asRange(cursor));
    // setString replaces the selection and leaves the cursor over the new
    // text, which then gets the format. It splits paragraphs at "\r" only
    // and turns "\n" into a line break, which no merge can leave out as a
    // blank line: every line end becomes "\r".
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', u'\r');
    typed->setString(toOU(paragraphs));
    applyTypingFormat(Reference<css::text::XTextRange>(typed.get()));
    typed->collapseToEnd();
    cursor->gotoRange(Reference<css::text::XTextRange>(typed.get()), false);
  });
}

void UnoDocument::insertAtSelection(const Reference<css::text::XTextContent>& content) {
  const Reference<css::text::XTextViewCursor> cursor = viewCursor();
  const Reference<css::text::XText> text = cursor->getText();
  text->insertTextContent(Reference<css::text::XTextRange>(text->createTextCursorByRange(asRange(cursor)).get()),
                          content, true);
  const Reference<css::text::XTextRange> anchor = content->getAnchor();
  applyTypingFormat(anchor);
  cursor->gotoRange(anchor->getEnd(), false);
}

bool UnoDocument::findText(const QString& text, TextArea area) {
  const QString what = QStringLiteral("Der Text kann nicht gesucht werden");
  checkOpen(what);
  if (text.isEmpty()) return false;
  return session_->call(what, [&] {
    const Reference<css::text::XText> target = story(area, false);
    if (!target.is()) return false;
    const Reference<css::util::XSearchable> searchable(model_, UNO_QUERY_THROW);
    const Reference<css::util::XSearchDescriptor> search = searchable->createSearchDescriptor();
    search->setSearchString(toOU(text));
    const Reference<css::beans::XPropertySet> options(search, UNO_QUERY_THROW);
    options->setPropertyValue("SearchCaseSensitive", Any(false));
    options->setPropertyValue("SearchWords", Any(false));
    options->setPropertyValue("SearchRegularExpression", Any(false));
    options->setPropertyValue("SearchSimilarity", Any(false));
    // findAll looks through every story; the first hit in the asked one
    // counts.
    const Reference<css::container::XIndexAccess> found = searchable->findAll(search);
    for (sal_Int32 i = 0; found.is() && i < found->getCount(); ++i) {
      const Reference<css::text::XTextRange> hit(found->getByIndex(i), UNO_QUERY);
      if (hit.is() && hit->getText() == target) {
        select(hit, area);
        return true;
      }
    }
    return false;
  });
}

int UnoDocument::replaceAll(const QString& search, const QString& replacement) {
  const QString what = QStringLiteral("Der Text kann nicht ersetzt werden");
  checkOpen(what);
  if (search.isEmpty()) return 0;
  return session_->call(what, [&] {
    const Reference<css::util::XReplaceable> replaceable(model_, UNO_QUERY_THROW);
    const Reference<css::util::XReplaceDescriptor> replace = replaceable->createReplaceDescriptor();
    replace->setSearchString(toOU(search));
    replace->setReplaceString(toOU(replacement));
    Reference<css::beans::XPropertySet>(replace, UNO_QUERY_THROW)->setPropertyValue("SearchCaseSensitive", Any(true));
    return int(replaceable->replaceAll(Reference<css::util::XSearchDescriptor>(replace.get())));
  });
}

}  // namespace velmora::office
