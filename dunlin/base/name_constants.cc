// The run's table of name constants; see name_constants.h.
#include "dunlin/base/name_constants.h"

#include <cstdlib>
#include <utility>

// The default member values make this table empty first, so the swap leaves other empty.
name_constant_table::name_constant_table(name_constant_table&& other) noexcept {
    *this = std::move(other);
}

// All three members move together because by_form points into the newest chain; this table's old
// entries pass to other.
name_constant_table& name_constant_table::operator=(name_constant_table&& other) noexcept {
    std::swap(newest, other.newest);
    std::swap(next_number, other.next_number);
    std::swap(by_form, other.by_form);
    return *this;
}

name_constant_table::~name_constant_table() {
    while (newest) {
        // Read before the entry is freed.
        name_constant* next = newest->next;
        std::free(newest->name);
        std::free(newest->compare);
        std::free(newest->literal);
        std::free(newest);
        newest = next;
    }
}
