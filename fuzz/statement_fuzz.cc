// Fuzzes the statement parser over whole statement units: the first byte
// picks the run settings (-ansi, -xopen, -thread, the "EXEC SQL" form) and
// how the rest is read: as source text, split into lines (cut at the line
// size, as the first pass cuts them) for the scanner, or as a stream of
// token codes (each byte one token of the grammar's vocabulary, so that
// codes the scanner seldom gives, like the reserved comparison codes, reach
// every state). The unit is parsed after a fixed set of host variables has
// been declared. The parse must end, and leave no reference in the
// statement's lists, no trigger mode and no parse in progress behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dunlin/codegen/generate.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/base/diag.h"
#include "dunlin/base/output.h"
#include "dunlin/base/run_context.h"
#include "dunlin/host/decl.h"
#include "dunlin/host/init.h"
#include "dunlin/sql/parse.h"
#include "dunlin/sql/parse_state.h"
#include "dunlin/host/reflist.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/host/symtab.h"
#include "dunlin/sql/token_pool.h"
#include "dunlin/base/line_buffer.h"
#include "dunlin/sql/names.h"
#include "support/locale.h"

namespace {

// Lines of a unit made from bytes; a byte 0xFF takes the next two as one code.
std::vector<line_buffer> make_lines(const std::uint8_t* data, std::size_t size) {
    std::vector<line_buffer> lines(1);
    std::memset(&lines.back(), 0, sizeof(line_buffer));
    lines.back().line_no = 1;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
            std::memset(&lines.back(), 0, sizeof(line_buffer));
            lines.back().line_no = static_cast<std::uint16_t>(lines.size());
            continue;
        }
        char_code c = data[i];
        if (c == 0xFF && i + 2 < size) {
            c = static_cast<char_code>(data[i + 1]) << 8 | data[i + 2];
            i += 2;
        }
        line_buffer& l = lines.back();
        if (l.length < line_max_chars - 1) l.text[l.length++] = c;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        lines[i].prev = i > 0 ? &lines[i - 1] : nullptr;
    }
    return lines;
}

int parse_text(parse_context& parser, const std::uint8_t* data, std::size_t size) {
    std::vector<line_buffer> lines = make_lines(data, size);
    unit u{&lines.front(), &lines.back(), nullptr, 0};
    // As the second pass scans: the texts stay in the pool until the statement ends.
    scanner_start(&u, scan_setup{parser.settings->delim_ident, 1, parser.diag});
    int result = parse_unit(parser, &u);
    token_pool_reset();
    return result;
}

// Every token code of the grammar with a text for it.
struct vocabulary_entry {
    int code;
    const char* text;
};

const vocabulary_entry vocabulary[] = {
#define KEYWORD(word, name, number, reserved, function) {number, word},
#define COUNT_WORD(word, name, number) {number, word},
#include "dunlin/sql/keywords.def"
#define TOKEN(name, number, text) {number, *text ? text : #name},
    SCANNER_TOKENS(TOKEN)
#undef TOKEN
};

// Texts for identifiers: declared variables and members first, so that
// references resolve, then plain names.
const char* const identifiers[] = {"name", "n",  "r",    "rp", "a",  "b",  "in",    "x",
                                   "ind",  "dt", "recs", "t",  "c1", "s1", "count", "sum"};

struct stream_source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    const char* text = "";
};

int stream_next(void* ctx) {
    auto* s = static_cast<stream_source*>(ctx);
    if (s->at >= s->size) return 0;
    std::uint8_t b = s->data[s->at++];
    const vocabulary_entry& v = vocabulary[b % (sizeof vocabulary / sizeof vocabulary[0])];
    s->text = v.text;
    if (v.code == tok::IDENTIFIER)
        s->text = identifiers[(b >> 4) % (sizeof identifiers / sizeof identifiers[0])];
    else if (v.code == tok::INTEGER_NUMBER)
        s->text = "1";
    else if (v.code == tok::STRING)
        s->text = "'s'";
    return v.code;
}

const char* stream_text(void* ctx) {
    return static_cast<stream_source*>(ctx)->text;
}

// A collection takes the tokens up to the close code, as the scanner's does.
int stream_collect(void* ctx, int, int close_code, char* buf, std::size_t cap) {
    auto* s = static_cast<stream_source*>(ctx);
    std::string text;
    while (s->at < s->size) {
        std::size_t save = s->at;
        int code = stream_next(ctx);
        if (code == close_code || code == tok::SEMICOLON) {
            s->at = save;
            break;
        }
        text += s->text;
    }
    std::snprintf(buf, cap, "%s", text.c_str());
    return text.size() >= cap;
}

int parse_stream(parse_context& parser, const std::uint8_t* data, std::size_t size) {
    stream_source s{data, size};
    token_source source{stream_next, stream_text, stream_collect, nullptr, nullptr, nullptr, &s};
    return parse_tokens(parser, source);
}

const char declarations[] =
    "char name[20], *p, c; short ind; int n; long l; double d; string s[8];\n"
    "struct rec { int a; char b[4]; struct { long x; } in; } r, *rp, recs[3];\n"
    "datetime year to second dt; interval day(3) to second iv; decimal(8,2) dm;";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Where the diagnostics and the code of every input go: nowhere.
    static std::FILE* nowhere = nullptr;
    static bool started = [] {
        locale_start(locale_kind_client);
        nowhere = std::fopen("/dev/null", "w");
        return keywords_build() == 0 && nowhere;
    }();
    if (!started || size == 0) return 0;
    std::uint8_t settings = data[0];

    // Each input is a run of its own; the declarations are read under the
    // settings of a run given no options. The output is attached to it
    // before anything is reset: the last input's run is gone.
    run_context run;
    run.diag.stream = nowhere;
    run.diag.file = "fuzz.ec";
    run.files.output_stream = nowhere;
    run.settings.line_mode = 1;
    output_attach(run.files, run.diag, run.settings);
    statement_reset();
    symtab_reset();
    decl_reset();
    qualifier_init_reset();
    // One engine for the whole fuzz run, as the second pass keeps one; the
    // unit flags start afresh with each input.
    static parse_context parser;
    parser.write = generate_statement;
    parser.settings = &run.settings;
    parser.diag = &run.diag;
    parser.names = &run.names;
    parser.in_declare_section = false;
    parser.declarations_pending = false;
    parser.statement_form = 0;
    parse_text(parser, reinterpret_cast<const std::uint8_t*>(declarations),
               sizeof declarations - 1);

    run.settings.ansi_warnings = settings & 1;
    run.settings.xopen_mode = (settings >> 1) & 1;
    run.settings.thread_safe = (settings >> 2) & 1;
    parser.statement_form = (settings >> 3) & 1;
    int result = (settings & 0x10) ? parse_stream(parser, data + 1, size - 1)
                                   : parse_text(parser, data + 1, size - 1);

    if (result != 0 && result != 1) std::abort();
    if (input_list.count != 0 || output_list.count != 0) std::abort();
    if (input_list.first || output_list.first) std::abort();
    if (in_trigger || parser.engine_busy) std::abort();
    return 0;
}
