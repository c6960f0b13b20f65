// The code sets that a locale name may give after its ".": the one table
// that the locale layer (codeset.h), the runtime library (runtime's
// codeset.h) and the samples' window layer (samples/ui/codeset.h) take
// code-set names from. Header only, so the runtime and the samples use it
// without linking support.
//
// A name matches a spelling when the two agree with case, "-" and "_"
// ignored ("UTF-8", "utf_8" and "utf8" are one name).
//
// Code set numbers: Windows code page numbers where a code page exists for
// the same repertoire (1252, 932, 936, 949, 950), the registered numbers for
// the others (819 Latin-1, 954 EUC-JP, 57372 UTF-8). The message directory
// of a locale prints them as four upper-case hex digits: 1252 -> 04E4,
// 819 -> 0333, 57372 -> E01C, 932 -> 03A4, 950 -> 03B6, 936 -> 03A8,
// 949 -> 03B5, 954 -> 03BA.
// Script groups: 1 Latin, 2 Japanese, 3 traditional Chinese, 4 simplified
// Chinese, 5 Korean; 0 (UTF-8) converts to and from all.
// Each code set's names in other libraries: ICU's converter (the locale
// layer), iconv's name (the terminal of the samples' window layer, whose own
// code set may differ), the Windows code page (the locale layer and the
// native windows on Windows; EUC-JP is code page 20932, which holds its
// two-byte characters and half-width katakana, not its three-byte ones) and
// the PostgreSQL server's client encoding (the runtime's server backend).
#pragma once
#include <cctype>
#include <cstddef>

enum codeset_family { cs_single, cs_utf8, cs_sjis, cs_big5, cs_gbk, cs_euc_kr, cs_euc_jp };

constexpr int codeset_spellings = 6;

struct codeset_info {
    const char* label; // canonical name in locale names ("1252", "utf8", ...)
    const char* spellings[codeset_spellings]; // every accepted name, label first; null ends
    int number;                               // code set number (see above)
    codeset_family family;
    int max_bytes;
    int script_group; // code sets of one group (or UTF-8) convert into each other
    const char* icu_name;
    const char* iconv_name;
    unsigned code_page;
    const char* server_encoding;
};

// Each row: the kit's own columns, then ICU's, iconv's, Windows' and the
// server's names.
// clang-format off
inline constexpr codeset_info codeset_table[] = {
    {"1252", {"1252", "cp1252", "windows-1252"}, 1252, cs_single, 1, 1,
     "windows-1252", "CP1252", 1252, "WIN1252"},
    {"8859-1", {"8859-1", "iso8859-1"}, 819, cs_single, 1, 1,
     "ISO-8859-1", "ISO-8859-1", 28591, "LATIN1"},
    {"utf8", {"utf8", "57372"}, 57372, cs_utf8, 4, 0,
     "UTF-8", "UTF-8", 65001, "UTF8"},
    {"sjis", {"sjis", "sjis-s", "shift_jis", "cp932", "932"}, 932, cs_sjis, 2, 2,
     "Shift_JIS", "CP932", 932, "SJIS"},
    {"big5", {"big5", "cp950", "950"}, 950, cs_big5, 2, 3,
     "windows-950", "BIG5", 950, "BIG5"},
    {"gb", {"gb", "gbk", "gb2312", "cp936", "936"}, 936, cs_gbk, 2, 4,
     "GBK", "GBK", 936, "GBK"},
    {"ksc", {"ksc", "ksc5601", "euc-kr", "cp949", "949"}, 949, cs_euc_kr, 2, 5,
     "EUC-KR", "EUC-KR", 949, "UHC"},
    {"ujis", {"ujis", "euc-jp"}, 954, cs_euc_jp, 3, 2,
     "EUC-JP", "EUC-JP", 20932, "EUC_JP"},
};
// clang-format on
constexpr int codeset_table_size = static_cast<int>(sizeof codeset_table / sizeof codeset_table[0]);

// Whether the n bytes of name match spelling (case, "-" and "_" ignored).
inline bool codeset_name_matches(const char* name, std::size_t n, const char* spelling) {
    std::size_t i = 0;
    for (;;) {
        while (i < n && (name[i] == '-' || name[i] == '_'))
            ++i;
        while (*spelling == '-' || *spelling == '_')
            ++spelling;
        if (i == n || *spelling == '\0') return i == n && *spelling == '\0';
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(*spelling)))
            return false;
        ++i;
        ++spelling;
    }
}

// The code set that the n bytes of name spell; null for an unknown name.
inline const codeset_info* codeset_table_find(const char* name, std::size_t n) {
    for (const codeset_info& cs : codeset_table)
        for (const char* spelling : cs.spellings)
            if (spelling != nullptr && codeset_name_matches(name, n, spelling)) return &cs;
    return nullptr;
}
