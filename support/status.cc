// The two status words of the support library. They live in static storage,
// so the record they belong to always exists and reads never give -406.
#include "support/status.h"

namespace {
int last_error_word = 0;
int status_word = 0;
} // namespace

int last_error_get() {
    return last_error_word;
}

int last_error_set(int value) {
    last_error_word = value;
    return value;
}

int status_get() {
    return status_word;
}

int status_set(int value) {
    status_word = value;
    return value;
}
