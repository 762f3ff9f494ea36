#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

// A check list: a list box whose items each carry a check box, filled with
// translated texts; its checks are read and set as one array.
namespace velmora::core::optionsdialog {

QListWidget* makeCheckList(const QString& objectName, const QStringList& germanTexts, QWidget* parent);

template <std::size_t N>
void setChecks(QListWidget& list, const std::array<bool, N>& checks) {
  for (std::size_t i = 0; i < N && static_cast<int>(i) < list.count(); ++i)
    list.item(static_cast<int>(i))->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

template <std::size_t N>
std::array<bool, N> checks(const QListWidget& list) {
  std::array<bool, N> result{};
  for (std::size_t i = 0; i < N && static_cast<int>(i) < list.count(); ++i)
    result[i] = list.item(static_cast<int>(i))->checkState() == Qt::Checked;
  return result;
}

}  // namespace velmora::core::optionsdialog
