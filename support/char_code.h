// Character codes of the client locale as the passes hold them: one code per
// character, wide enough for every character of a UTF-8 locale.
#pragma once
#include <cstdint>

using char_code = std::uint32_t;
