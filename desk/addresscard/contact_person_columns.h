#pragma once

class QTableView;

namespace velmora::dataset {
class DatasetModel;
}

// The contact-person grid of the address card: the columns of SQL_AP it
// shows, in their order and with their German titles.
namespace velmora::desk {

// Puts the model (over SQL_AP) into the view with the titled columns
// "Titel", "Vor- und Nachname", "Anrede", "Vorname", "Nachname", "Telefon",
// "Abteilung", "Position", "eMail", "Priorität", "Vertretung", each as wide
// as its title and values, with the grid's header menu; the other columns
// are hidden.
void showContactPersonColumns(QTableView& view, dataset::DatasetModel& model);

}  // namespace velmora::desk
