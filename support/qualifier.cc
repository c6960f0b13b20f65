// Validity of a datetime or interval qualifier (length << 8 | first << 4 |
// last). An invalid one gives -1268 and leaves it in the second status word.
#include "support/qualifier.h"

#include "support/status.h"

int qualifier_check(int interval_flag, int qualifier) {
    if (qualifier > 0) {
        int length = (qualifier >> 8) & 0xFF;
        int first = (qualifier >> 4) & 0xF;
        int last = qualifier & 0xF;
        // An interval cannot span from year-month fields into day-time fields.
        bool mixed = interval_flag != 0 && first <= 2 && last >= 4;
        if (!mixed) {
            if (last >= first && length <= 24) return 0;
            if (last == 11 && first == 12) return 0;
        }
    }
    return status_set(-1268);
}
