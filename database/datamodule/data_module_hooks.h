#pragma once

#include <QString>

#include <functional>

// What the central data module drives in the main window and the
// appointment services, which come later in the build order. Each module
// sets its members when it is created; an empty member means the module does
// not exist (yet) and the step is skipped.
namespace velmora::database {

struct DataModuleHooks {
  // Tfrm_kdr1.UpdateStatusBar after an address was inserted.
  std::function<void()> updateStatusBar;
  // The main window's campaign box kdr_telaktion to its first item.
  std::function<void()> resetCampaignBox;
  // The data-field buttons btn_ki_add, btn_ki_edit, btn_ki_del, btn_ki_delgrp:
  // enabled (each unless tagged 3) while VEIGENSCHAFT has rows.
  std::function<void(bool hasRows)> setDataFieldButtons;
  // TvmAppointmentManagement.OpenAppointmentsOfAddress / RefreshAppointmentsOfAddress.
  std::function<void(int adressId)> openAppointmentsOfAddress;
  std::function<void(int adressId)> refreshAppointmentsOfAddress;
  // The main window's appointment list: refreshed after birthday changes;
  // its last condition (LastWhere) for the printed appointment list.
  std::function<void()> refreshAppointmentList;
  std::function<QString()> appointmentListWhere;
  // The assistant character plays an animation and says a text.
  std::function<void(const QString& animation, const QString& text)> assistantSays;
  // The card's address-type choice box kdr_adrart read again after the
  // address types were edited.
  std::function<void()> reloadAddressTypes;
  // True while the order dialog built by scripts exists and is visible.
  std::function<bool()> orderDialogVisible;
};

}  // namespace velmora::database
