// The flags of the parsed unit; see unit_flags.h.
#include "dunlin/sql/unit_flags.h"

int in_declare_section = 0;
int declarations_pending = 0;
int statement_form = 0;
