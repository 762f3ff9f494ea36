#pragma once

#include "platform/b/b.h"
