// Check of a datetime or interval qualifier: digits * 256 + first field * 16 +
// last field. Gives 0 when valid, else -1268, which is also left in the second
// status word (status_set).
#pragma once

int qualifier_check(int interval_flag, int qualifier);
