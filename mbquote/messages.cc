// The messages of mbquote; see messages.h.
#include "mbquote/messages.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "support/msg.h"

bool mbq_verbose = false;

namespace {

// Fills text with the arguments into a buffer that grows to fit, so a long
// input line shows whole in the verbose trace.
const char* fill(const char* text, msg_arg a1, msg_arg a2) {
    static std::vector<char> buffer(1024);
    std::size_t need = msg_format(buffer.data(), buffer.size(), text, a1, a2);
    if (need >= buffer.size()) {
        buffer.resize(need + 1);
        msg_format(buffer.data(), buffer.size(), text, a1, a2);
    }
    return buffer.data();
}

} // namespace

void mbq_progress(int number, msg_arg a1, msg_arg a2) {
    if (!mbq_verbose) return;
    char text[1024];
    int result = msg_fetch(number, text, sizeof text);
    // A fetch that fails leaves a fallback text; progress then shows nothing.
    if (result != msg_ok && result != msg_truncated) text[0] = '\0';
    std::fputs(fill(text, a1, a2), stdout);
}

void mbq_error(int number, msg_arg a1, msg_arg a2) {
    char text[256];
    std::snprintf(text, sizeof text, "%s", msg_text(number));
    // The catalog text's own newline is replaced by the one added here, so
    // every error is exactly one line (or the lines the text itself holds).
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == '\n')
        text[--n] = '\0';
    std::fputs(fill(text, a1, a2), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
