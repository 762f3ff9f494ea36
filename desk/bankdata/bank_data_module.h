#pragma once

// Puts the bank data form behind the main window's commands
// "Liste der Bankverbindungen" and "Bankverbindungen...".
namespace velmora::desk {

void registerBankDataModule();

}  // namespace velmora::desk
