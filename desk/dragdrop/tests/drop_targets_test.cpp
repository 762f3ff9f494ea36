// Text dropped onto the address card's fields: every target of the table
// writes its place while the card is edited and nothing in browse state;
// the whole text arrives, line breaks included; the targets leave with the
// window.

#include "core/controls/df_frame.h"
#include "desk/dragdrop/drop_text_target.h"
#include "desk/dragdrop/tests/card_window_fixture.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "platform/dataset/widgets/db_edit.h"
#include "testsupport/case_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace velmora::desk {
namespace {

using testing::CardWindowFixture;

// One expected drop: the target's name, the page and control it sits on, and where its text must
// turn up.
struct DropCase {
  const char* target;
  bool privatePerson;
  const char* control;
  const char* column;  // null: the control's own text is the place
};

// States the mapping separately from the module's own table, so a wrong row there shows up here.
// Spellings can differ, as "TELEFON" here and "Telefon" there for dt_tel; such a case holds only
// if both name the same column.
const DropCase kDropCases[] = {
    {"dt_firma", false, "kdr_name", "FIRMA"},     {"dt_Firma2", false, "kdr_name2", "FIRMA2"},
    {"dt_street", false, "kdr_str", "STRASSE"},   {"dt_plz", false, "kdr_plz", "PLZ"},
    {"dt_ort", false, "kdr_ort", "ORT"},          {"dt_tel", false, "kdr_tel", "TELEFON"},
    {"dt_fax", false, "kdr_fax", "TELEFAX"},      {"dt_handy", false, "kdr_handy", "HANDY"},
    {"dt_mail", false, "kdr_email", "EMAIL"},     {"dt_net", false, "kdr_net", "INTERNET"},
    {"dt_nummer", false, "kdr_nummer", "NUMMER"}, {"Pdt_firma", true, "kdr_name", "FIRMA"},
    {"Pdt_firma2", true, "kdr_name2", "FIRMA2"},  {"pdt_street", true, "kdr_str", "STRASSE"},
    {"pdt_plz", true, "kdr_plz", "PLZ"},          {"pdt_ort", true, "kdr_ort", "ORT"},
    {"pdt_tel", true, "kdr_tel", "TELEFON"},      {"Pdt_fax", true, "kdr_fax", "TELEFAX"},
    {"pdt_handy", true, "kdr_handy", "HANDY"},    {"pdt_mail", true, "kdr_email", "EMAIL"},
    {"Pdt_net", true, "kdr_net", "INTERNET"},     {"pdt_nummer", true, "kdr_nummer", "NUMMER"},
    {"pdt_position", true, "position", nullptr},  {"pdt_titel", true, "titel", nullptr},
};

class DropTargets : public CardWindowFixture {
 protected:
  // The search starts at the page and not at the window, because both pages use the same control
  // names.
  QWidget* control(const DropCase& c) const {
    QWidget* page =
        c.privatePerson ? static_cast<QWidget*>(card->Frame_PrivatePerson1) : static_cast<QWidget*>(card->Frame_Corp1);
    return page->findChild<QWidget*>(QLatin1String(c.control));
  }
  // Where a drop arrives: the text field of an editable combo box.
  static QWidget* dropPoint(QWidget* control) {
    // The target filters the combo box and its line edit alike; the line edit is the widget that
    // lies under the pointer.
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo != nullptr && combo->lineEdit() != nullptr ? combo->lineEdit() : control;
  }
  static QString controlText(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    // Only the two rows without a column come here, so their controls have to be combo boxes or
    // line edits.
    return qobject_cast<QLineEdit*>(control)->text();
  }
  // Rows of both pages are read back from the same ADRESSE dataset; only the position and title
  // are read from their controls.
  QString place(const DropCase& c) const {
    return c.column != nullptr ? column(QLatin1String(c.column)) : controlText(control(c));
  }
};

TEST_F(DropTargets, EveryTargetWritesItsPlaceOnlyWhileTheCardIsEdited) {
  // Registration stops at the first row that fails, so 24, eleven company and thirteen
  // private-person targets, means it reached the end of the table.
  ASSERT_EQ(module->registeredCount(), 24);
  const QString dropped = QStringLiteral("Erste Zeile\r\nZweite Zeile");
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.target);
    QWidget* field = control(c);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(module->target(QLatin1String(c.target))->control(), field);

    // Holds in later rounds only because discardInput ended the input of the round before.
    ASSERT_TRUE(card->isBrowsing());
    // The earlier value differs from row to row, so it is read here and compared after the refused
    // drop.
    const QString before = place(c);
    EXPECT_FALSE(drop(dropPoint(field), dropped)) << "refused in browse state";
    EXPECT_EQ(place(c), before);

    // Puts the card into edit mode, so the same drop on the same field is now taken.
    window->ndern1Click();
    ASSERT_FALSE(card->isBrowsing());
    EXPECT_TRUE(drop(dropPoint(field), dropped));
    EXPECT_EQ(place(c), dropped) << "the whole text, line breaks included";
    // Leaves edit mode again; without it the next row would fail its check for browse state.
    discardInput();
  }
}

TEST_F(DropTargets, ANewAddressTakesTheWholeDroppedTextIntoItsColumns) {
  window->NeuerKunde1Click();
  // Insert is the second state that cardInInput lets through; the table test goes through the edit
  // command.
  ASSERT_EQ(data->ADRESSE->State(), dataset::DatasetState::dsInsert);
  const QString street = QStringLiteral("Hinterhaus\nHauptstraße 5");
  EXPECT_TRUE(drop(card->Frame_Corp1->kdr_str, street));
  EXPECT_TRUE(drop(card->Frame_Corp1->kdr_name, QStringLiteral("Neu GmbH")));
  EXPECT_EQ(column(QStringLiteral("STRASSE")), street);
  // The one-line edit shows the street, the column holds all of it.
  EXPECT_EQ(column(QStringLiteral("FIRMA")), QStringLiteral("Neu GmbH"));
  // The write goes to the dataset column, so this shows that the edit follows its column.
  EXPECT_EQ(card->Frame_Corp1->kdr_name->text(), QStringLiteral("Neu GmbH"));
}

TEST_F(DropTargets, ADragIsRefusedInBrowseStateAndWelcomeWhileEditing) {
  QMimeData mime;
  mime.setText(QStringLiteral("Text"));
  // Sends a drag-enter event straight to the control. The event starts out as not accepted, so a
  // true result can only come from its handling.
  auto enter = [&](QWidget* at) {
    QDragEnterEvent event(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QCoreApplication::sendEvent(at, &event);
    return event.isAccepted();
  };
  EXPECT_FALSE(enter(card->Frame_Corp1->kdr_ort));
  window->ndern1Click();
  EXPECT_TRUE(enter(card->Frame_Corp1->kdr_ort));
  // The card is still in edit mode here, so the missing text is the only reason left for a
  // refusal.
  QMimeData noText;
  noText.setData(QStringLiteral("application/octet-stream"), QByteArray("x"));
  QDragEnterEvent binary(QPoint(4, 4), Qt::CopyAction, &noText, Qt::LeftButton, Qt::NoModifier);
  binary.setAccepted(false);
  QCoreApplication::sendEvent(card->Frame_Corp1->kdr_ort, &binary);
  EXPECT_FALSE(binary.isAccepted()) << "only text is taken";
}

TEST_F(DropTargets, AClosedWindowTakesItsTargetsAlongAndAMissingFrameIsLogged) {
  window->close();
  // The targets are taken off by a queued call made after the window has decided on the close, so
  // the count drops only once events are processed.
  QCoreApplication::processEvents();
  EXPECT_EQ(module->registeredCount(), 0);

  // The null frame raises an error inside RegisterElements, which catches and logs it; the caller
  // sees only that no target is registered.
  module->RegisterElements(nullptr);
  EXPECT_EQ(module->registeredCount(), 0);
  EXPECT_TRUE(database::testing::programLog().contains(QStringLiteral("RegisterElements")));
}

}  // namespace
}  // namespace velmora::desk
