// The terminal backend over ncursesw.
#include "backend.h"

namespace ui {

std::unique_ptr<backend> make_terminal_backend(std::string* error) {
    *error = "the terminal backend is not built yet; use --script FILE";
    return nullptr;
}

} // namespace ui
