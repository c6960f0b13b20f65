// Fuzzes the locale layer. The first byte picks a code set; the rest is text
// that is walked character by character three ways (ls_char_len with
// ls_mbs_to_wcs, the stream reader ls_getc, and ls_wc_to_mb back to bytes):
// every valid character must encode to exactly the bytes it came from, and
// the reader must agree with the walk. Then the text is used as a locale
// name, a composite text and a DBDATE value, which must fail cleanly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/langsup.h"
#include "support/locale.h"

namespace {
const char* const locales[] = {"en_US.1252", "de_DE.8859-1", "en_US.utf8", "ja_JP.sjis",
                               "zh_TW.big5", "zh_CN.gb",     "ko_KR.ksc",  "ja_JP.ujis"};
constexpr int locale_count = sizeof locales / sizeof locales[0];
ls_locale* objects[locale_count];

ls_locale* object(int i) {
    if (objects[i] == nullptr) {
        objects[i] = ls_create();
        if (ls_load(objects[i], locales[i]) != 0) std::abort();
    }
    return objects[i];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ls_locale* loc = object(data[0] % locale_count);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.substr(0, text.find('\0')); // the walk is over a C string

    // The walk: each valid character round-trips to its own bytes.
    std::vector<long> walked;
    for (std::size_t at = 0; at < text.size();) {
        int n = ls_char_len(loc, text.c_str() + at, static_cast<int>(text.size() - at));
        if (n <= 0) {
            walked.push_back(-1);
            ++at;
            continue;
        }
        std::string one = text.substr(at, static_cast<std::size_t>(n));
        char_code code[2];
        if (ls_mbs_to_wcs(loc, code, one.c_str(), 1) != 1) std::abort();
        char back[8];
        int k = ls_wc_to_mb(loc, code[0], back);
        if (k != n || std::memcmp(back, one.data(), static_cast<std::size_t>(n)) != 0) std::abort();
        walked.push_back(static_cast<long>(code[0]));
        at += static_cast<std::size_t>(n);
    }

    // The stream reader agrees with the walk.
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size() ? text.size() : 1, "rb");
    if (f != nullptr && !text.empty()) {
        std::vector<long> read;
        for (;;) {
            int c = ls_getc(loc, f);
            if (c >= 0) {
                read.push_back(c);
            } else if (ls_error(loc) == ls_err_end) {
                break;
            }
        }
        // Without bad bytes both ways must give the very same characters.
        bool clean = true;
        for (long w : walked)
            clean = clean && w >= 0;
        if (clean && read != walked) std::abort();
    }
    if (f != nullptr) std::fclose(f);

    // Case conversion stays within its bound; in place it never grows.
    std::vector<char> out(
        static_cast<std::size_t>(ls_case_bound(loc, static_cast<int>(text.size()))) + 1);
    if (ls_to_upper(loc, out.data(), text.c_str(), static_cast<int>(out.size())) < 0) std::abort();
    std::string folded = text;
    ls_case_in_place(loc, &folded[0], 0);
    if (std::strlen(folded.c_str()) > text.size()) std::abort();

    // Names and date formats: any result, but no crash and no overrun.
    char name[64];
    ls_resolve(text.c_str(), name, sizeof name);
    ls_msg_dir(text.c_str(), name, sizeof name);
    ls_name_parts parts;
    if (ls_split(text.c_str(), &parts) == 0) ls_compose(&parts, name, sizeof name);
    ls_locale* scratch = ls_create();
    ls_load(scratch, text.c_str());
    ls_destroy(scratch);
    date_format d;
    dbdate_translate(text.c_str(), &d);
    return 0;
}
