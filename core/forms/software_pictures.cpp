#include "core/forms/software_pictures.h"

#include <utility>

namespace velmora::core {

namespace {

SoftwarePictureLookup& installedLookup() {
  static SoftwarePictureLookup lookup;
  return lookup;
}

}  // namespace

void setSoftwarePictureLookup(SoftwarePictureLookup lookup) { installedLookup() = std::move(lookup); }

QPixmap softwarePicture(const QString& name) {
  const SoftwarePictureLookup& lookup = installedLookup();
  return lookup ? lookup(name) : QPixmap();
}

}  // namespace velmora::core
