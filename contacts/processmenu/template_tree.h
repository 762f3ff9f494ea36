#pragma once

#include "core/controls/template_tree.h"

// The helpers of the template folder tree live with the shared controls, so
// that the desk's folder-tree service uses the same ones.
namespace velmora::contacts {
namespace templatetree = core::templatetree;
}
