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

  QLabel* email_cap = nullptr;
  QLabel* tel_cap = nullptr;
  QLabel* fax_cap = nullptr;
  QLabel* brief_cap = nullptr;   // street
  QLabel* brief_cap1 = nullptr;  // city
  QLabel* brief_cap2 = nullptr;  // ZIP
  QLabel* db_rec = nullptr;

  // Fills every channel line and the address count.
  void showStatistics(const ListChannelStatistics& statistics, int addressCount);
};

}  // namespace velmora::desk
