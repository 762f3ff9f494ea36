#pragma once

#include <QDialog>

class QLabel;

// "Informationen über Kundenliste": how many addresses of the current list
// are reachable by e-mail, phone, fax and letter.
namespace velmora::desk {

struct ListChannelStatistics;

class Tqd_kdrlist_info : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_kdrlist_info(QWidget* parent = nullptr);

  QLabel* email_cap;
  QLabel* tel_cap;
  QLabel* fax_cap;
  QLabel* brief_cap;   // street
  QLabel* brief_cap1;  // city
  QLabel* brief_cap2;  // ZIP
  QLabel* db_rec;

  // Fills every channel line and the address count.
  void showStatistics(const ListChannelStatistics& statistics, int addressCount);
};

}  // namespace velmora::desk
