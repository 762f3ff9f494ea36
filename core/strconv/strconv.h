#pragma once

// The string conversion routines shared by the desktop program, the import
// engine and the server setup tool.
#include "core/strconv/decimal_text.h"
#include "core/strconv/dot_dates.h"
#include "core/strconv/email_phone.h"
#include "core/strconv/scramblers.h"
#include "core/strconv/text_checks.h"
#include "core/strconv/text_edits.h"
#include "core/strconv/tmp_file.h"
#include "core/strconv/word_routines.h"
