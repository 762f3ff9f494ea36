#pragma once

#include <QSize>

class QPainter;

// Draws the assistant's wizard figure in one pose: a robed wizard with a
// pointed hat, a beard and a staff, on a transparent ground.
namespace velmora::core {

struct WizardPose;

// The size the figure is drawn for; paintWizard scales to any other rectangle.
inline constexpr QSize kWizardSize{128, 128};

void paintWizard(QPainter& painter, const QSize& area, const WizardPose& pose);

}  // namespace velmora::core
