// The parser's driver: reads tokens from a token source and pushes them
// into the generated push parser (xesql.y) one at a time, recording each in
// the statement's token list. In: a unit (through the scanner) or any token
// source. Out: 0 when the unit was accepted, 1 when it was abandoned.
// What stays true: a keyword that the parser cannot take in the current
// state, and whose text begins with a letter, is pushed as an identifier
// (the keyword retry), so keywords serve as names wherever a name is
// allowed; all state of a parse lives in one parse_state, handed to every
// action, so parse_tokens may be called from an action.
#include "dunlin/sql/parse.h"

#include <cctype>
#include <utility>

#include "dunlin/sql/parse_state.h"
#include "dunlin/host/reflist.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/sql/tokens.h"
#include "dunlin/sql/xesql_engine.h"

namespace {

// 1 for every keyword code of keywords.def.
struct keyword_codes {
    bool is_keyword[1024] = {};
    keyword_codes() {
#define KEYWORD(word, name, number, reserved, function) is_keyword[number] = true;
#define COUNT_WORD(word, name, number) is_keyword[number] = true;
#include "dunlin/sql/keywords.def"
    }
};

bool is_keyword(int code) {
    static const keyword_codes codes;
    return code > 0 && code < 1024 && codes.is_keyword[code];
}

// FIRST, SKIP and LIMIT come as count words before a number or a host
// variable. Where the parser takes no count they are the words they are
// otherwise: FIRST the keyword of FETCH FIRST (":cursor" may follow it),
// SKIP and LIMIT names.
int count_word_otherwise(int code) {
    if (code == tok::KW_FIRST_ROWS) return tok::KW_FIRST;
    if (code == tok::KW_SKIP_ROWS || code == tok::KW_LIMIT_ROWS) return tok::IDENTIFIER;
    return code;
}

bool begins_with_letter(const char* text) {
    return text && std::isalpha(static_cast<unsigned char>(text[0]));
}

} // namespace

struct parse_buffers {
    std::vector<stmt_token> tokens; // the statement's tokens (parse_tokens)
    std::vector<char_code> chars;   // the scanner's name texts (parse_unit)
    std::vector<std::size_t> ends;  // where each token's name text ends in chars
};

namespace {

// Buffers with room for the tokens of most statements at once, not grown a
// few at a time.
void make_room(parse_buffers& b) {
    if (b.tokens.capacity() < 64) b.tokens.reserve(64);
    if (b.chars.capacity() < 512) b.chars.reserve(512);
    if (b.ends.capacity() < 64) b.ends.reserve(64);
}

// The context's buffers for a parse that is not nested in another (made at
// the first); null for a nested one, or when no engine can be made.
parse_buffers* kept_buffers(parse_context& context) {
    if (context.engine_busy || context.refuse_stacks) return nullptr;
    if (context.buffers == nullptr) {
        context.buffers = new parse_buffers;
        make_room(*context.buffers);
    }
    return context.buffers;
}

} // namespace

void parse_context_end(parse_context& context) {
    xesql_delete(context.engine);
    context.engine = nullptr;
    delete[] context.raw_text;
    context.raw_text = nullptr;
    delete context.buffers;
    context.buffers = nullptr;
}

int parse_tokens(parse_context& context, const token_source& source) {
    parse_state state{};
    state.source = &source;
    state.current_text = "";
    state.last_text = "";
    state.record.orientation = 1;
    state.write = context.write;
    state.record.settings = context.settings;
    state.context = &context;
    state.diag = context.diag;
    state.names = context.names;
    parse_buffers* kept = kept_buffers(context);
    if (kept != nullptr) state.tokens.swap(kept->tokens); // empty: cleared when handed back
    if (state.tokens.capacity() < 64) state.tokens.reserve(64);

    // A nested parse must not see or disturb the outer statement's lists.
    sym_list outer_input = input_list, outer_output = output_list;
    input_list = sym_list{};
    output_list = sym_list{};

    int result = 1;
    int deepest = 0;
    bool own_engine = context.engine_busy;
    xesql_parser* parser = nullptr;
    if (!context.refuse_stacks) {
        if (own_engine) {
            parser = xesql_new();
        } else {
            if (!context.engine) context.engine = xesql_new();
            parser = context.engine;
        }
    }
    if (!parser) {
        xesql_report_overflow(state);
    } else {
        if (!own_engine) context.engine_busy = true;
        for (;;) {
            int code = source.next(source.ctx);
            const char* text = source.text ? source.text(source.ctx) : "";
            if (!text) text = "";
            int index = static_cast<int>(state.tokens.size());
            if (count_word_otherwise(code) != code && !xesql_acceptable(parser, code))
                code = count_word_otherwise(code);
            if (is_keyword(code) && begins_with_letter(text) && !xesql_acceptable(parser, code))
                code = tok::IDENTIFIER;
            state.tokens.push_back(
                stmt_token{code, text, false, nullptr, false, index, state.diag->line});
            if (state.have_token) state.last_text = state.current_text;
            state.current_text = code == tok::END_OF_INPUT ? state.last_text : text;
            state.have_token = true;
            int status = xesql_push(parser, state, code, text, index);
            if (xesql_depth(parser) > deepest) deepest = xesql_depth(parser);
            if (status == xesql_more) continue;
            result = status == 0 ? 0 : 1;
            break;
        }
        if (own_engine)
            xesql_delete(parser);
        else
            context.engine_busy = false;
    }

    // Whatever the statement left behind (a statement skipped by recovery).
    free_ref_list(&input_list);
    free_ref_list(&output_list);
    if (state.in_trigger && source.set_trigger) source.set_trigger(source.ctx, 0);

    context.deepest_stack = deepest;
    input_list = outer_input;
    output_list = outer_output;
    if (kept != nullptr) {
        state.tokens.clear();
        kept->tokens.swap(state.tokens);
    }
    return result;
}

// ---- The scanner as token source ----

namespace {

// The wide text of the name tokens, by token index, end to end in one
// array: a statement's tokens cost no allocation each.
struct scanner_source {
    std::vector<char_code>& chars;  // the texts of all tokens, one after the other
    std::vector<std::size_t>& ends; // where the text of each token ends in chars
};

int scanner_next(void* ctx) {
    auto* s = static_cast<scanner_source*>(ctx);
    int code = next_token();
    if (code == tok::IDENTIFIER || is_keyword(code))
        s->chars.insert(s->chars.end(), token_wide, token_wide + token_wide_length);
    s->ends.push_back(s->chars.size());
    return code;
}

const char* scanner_text(void*) {
    return token_text;
}

int scanner_collect(void*, int open_code, int close_code, char* buf, std::size_t cap) {
    return collect_balanced(open_code, close_code, buf, cap);
}

void scanner_set_trigger(void*, int on) {
    in_trigger = on;
}

// The check needs the look-up of the name itself to be the last one made,
// so the name's characters are looked up again first.
int scanner_reserved_check(void* ctx, int token_index, const char* name) {
    auto* s = static_cast<scanner_source*>(ctx);
    if (token_index < 0 || static_cast<std::size_t>(token_index) >= s->ends.size()) return 0;
    std::size_t begin = token_index > 0 ? s->ends[token_index - 1] : 0;
    std::size_t end = s->ends[token_index];
    if (end == begin) return 0;
    keyword_lookup(s->chars.data() + begin, end - begin);
    return reserved_word_check(name);
}

void scanner_pool_reset(void*) {
    token_pool_reset();
}

} // namespace

int parse_unit(parse_context& context, unit*) {
    parse_buffers own;
    parse_buffers* kept = kept_buffers(context);
    parse_buffers& b = kept != nullptr ? *kept : own;
    b.chars.clear();
    b.ends.clear();
    make_room(b);
    scanner_source s{b.chars, b.ends};
    token_source source{scanner_next,
                        scanner_text,
                        scanner_collect,
                        scanner_set_trigger,
                        scanner_reserved_check,
                        scanner_pool_reset,
                        &s};
    return parse_tokens(context, source);
}
