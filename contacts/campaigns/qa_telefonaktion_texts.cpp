/*
 * Supplies the fixed German wording of the campaign assistant, one function per text, so that the
 * dialog code holds only layout and flow. Apart from the window caption, the texts are shown by
 * labels set to rich text, so markup works in them and a literal < or & has to be written as an
 * entity.
 */
#include "contacts/campaigns/qa_telefonaktion_texts.h"

namespace velmora::contacts::campaign_texts {

// Used as the window title, which shows markup as plain characters.
QString caption() { return QStringLiteral("Telefonaktion Assistent"); }

// The dialog wraps this in bold tags itself.
QString title() { return QStringLiteral("Telefonaktion erstellen"); }

// Adjacent literals are joined without a separator, so a piece that ends between two words needs
// its trailing space.
QString introduction() {
  return QStringLiteral(
      "<B>Eine Telefonaktion erleichtert das abtelefonieren eines Personenkreises oder einer Adressliste.</B>"
      "<BR><BR>Jede Adresse im System, kann genau nur zu einer Telefonaktion zugewiesen werden. Das verhindert, das "
      "ein Kunde mehrfach im gleichen Zeitraum akquiriert wird. Der Assistent macht Dich darauf aufmerksam, wenn "
      "Adressen existieren, die bereits einer anderen Telefonaktion zugewiesen wurden. <BR><BR>Sind Adressen durch "
      "ein <IMG src=\"A.bmp\"> gekenzeichnet, werden Sie beim erstellen einer Telefonaktion ignoriert.<BR><BR>Nachdem "
      "Du eine Telefonaktion erstellt hast, kannst Du diese im Hauptbildschirm im Bereich \"Bevorzugte "
      "Informationen\" (Register Telefonaktion) abrufen und einzeln abarbeiten.");
}

QString question() {
  return QStringLiteral(
      "<B>Warung:</B> Es existieren Adressen, die bereits in einer anderen Telefonaktion verbunden sind. Möchtest Du "
      "diese Adressen in die neue Telefonaktion aufnehmen?");
}

QString working() {
  return QStringLiteral(
      "<P align=\"center\"><B>Bitte habe ein wenig Geduld.</B> <BR><BR>Die Telefonaktion wird vorbereitet....</P>");
}

// Stands above FailureList, which can hold the worker's error message besides the names of rows
// that failed.
QString failures() {
  return QStringLiteral(
      "<B>Hinweis:</B> Bei der Bearbeitung der Adressen konnten folgende Adressen nicht zur Telefonaktion hinzugefügt "
      "werden. Eventuell sind die Adressen derzeit durch einen anderen Benutzer im Netzwerk gesperrt. Du kannst die "
      "Funktion \"Telefonaktion erstellen...\" beliebig oft wiederholen, bis alle gewünschten Adressen zur "
      "Telefonaktion hinzugefügt sind.");
}

QString made() {
  return QStringLiteral(
      "<B>Telefonaktion erstellt.</B> <BR><BR>Aus der Adressliste wurde eine Telefonaktion erstellt. Sie können die "
      "Adressliste natürlich auch weiterhin für andere Marketingmaßnahmen verwenden.");
}

// Heading of the distribution grid; it stays visible when a note replaces the figures.
QString distribution() {
  return QStringLiteral(
      "<B>Verteilung auf Mitarbeiter</B> <BR>Die Telefonaktion wurde auf folgende Mitarbeiter aufgeteilt:");
}

}  // namespace velmora::contacts::campaign_texts
