// Statement codes from leading words.
#include "runtime/stmtkind.h"

#include "runtime/incl/sqlstype.h"

#include <cctype>
#include <vector>

namespace {

// Leading words, then the code; the first entry whose words all match wins,
// so longer forms come before the shorter ones they start with.
struct kind_row {
    // A row with fewer than four words leaves the rest of this array null, because aggregate
    // initialisation zeroes what the braces omit; statement_code takes that null as the end of the
    // row's words.
    const char* words[4];
    int code;
};
// {"update", "statistics"} has to stay above {"update"}: below it, "update statistics for table t"
// would match the shorter row and be coded as an update without WHERE. The words here must be
// lower case, since they are compared exactly with the lowered words of the statement.
const kind_row kind_rows[] = {
    {{"select"}, SQ_SELECT},
    {{"insert"}, SQ_INSERT},
    {{"update", "statistics"}, SQ_STATS},
    {{"update"}, SQ_UPDATE},
    {{"delete"}, SQ_DELETE},
    {{"database"}, SQ_DATABASE},
    {{"close", "database"}, SQ_CLSDB},
    {{"create", "database"}, SQ_CREADB},
    {{"drop", "database"}, SQ_DROPDB},
    {{"start", "database"}, SQ_STARTDB},
    {{"rollforward"}, SQ_RFORWARD},
    {{"create", "table"}, SQ_CRETAB},
    {{"create", "temp", "table"}, SQ_CTEMP},
    {{"create", "index"}, SQ_CREIDX},
    {{"create", "unique", "index"}, SQ_CREIDX},
    {{"create", "distinct", "index"}, SQ_CREIDX},
    {{"create", "cluster", "index"}, SQ_CREIDX},
    {{"create", "unique", "cluster", "index"}, SQ_CREIDX},
    {{"create", "distinct", "cluster", "index"}, SQ_CREIDX},
    {{"create", "view"}, SQ_CREVIEW},
    {{"create", "synonym"}, SQ_CREASYN},
    {{"create", "public", "synonym"}, SQ_CREASYN},
    {{"create", "private", "synonym"}, SQ_CREASYN},
    {{"create", "procedure"}, SQ_CREPROC},
    {{"create", "audit"}, SQ_CREAUD},
    {{"create", "schema"}, SQ_SCHEMA},
    {{"drop", "table"}, SQ_DRPTAB},
    {{"drop", "index"}, SQ_DRPIDX},
    {{"drop", "view"}, SQ_DROPVIEW},
    {{"drop", "synonym"}, SQ_DROPSYN},
    {{"drop", "procedure"}, SQ_DRPPROC},
    {{"drop", "audit"}, SQ_DRPAUD},
    {{"alter", "table"}, SQ_ALTER},
    {{"alter", "index"}, SQ_ALTIDX},
    {{"grant"}, SQ_GRANT},
    {{"revoke"}, SQ_REVOKE},
    {{"rename", "table"}, SQ_RENTAB},
    {{"rename", "column"}, SQ_RENCOL},
    {{"start", "audit"}, SQ_STRAUD},
    {{"stop", "audit"}, SQ_STPAUD},
    {{"recover", "table"}, SQ_RECTAB},
    {{"check", "table"}, SQ_CHKTAB},
    {{"repair", "table"}, SQ_REPTAB},
    {{"lock", "table"}, SQ_LOCK},
    {{"unlock", "table"}, SQ_UNLOCK},
    {{"begin"}, SQ_BEGWORK},
    {{"commit"}, SQ_COMMIT},
    {{"rollback"}, SQ_ROLLBACK},
    {{"savepoint"}, SQ_SAVEPOINT},
    {{"set", "lock", "mode"}, SQ_WAITFOR},
    {{"set", "isolation"}, SQ_ISOLATE},
    {{"set", "log"}, SQ_SETLOG},
    {{"set", "buffered", "log"}, SQ_SETLOG},
    {{"set", "explain"}, SQ_EXPLAIN},
    {{"set", "optimization"}, SQ_OPTIM},
    {{"set", "constraints"}, SQ_CONSTRMODE},
    {{"set", "debug"}, SQ_DEBUG},
    {{"execute", "procedure"}, SQ_EXECPROC},
    {{"load"}, SQ_LDINSERT},
};

// The words of a statement, lower case; quoted texts become one "'" word.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '_') {
            std::string w;
            // Digits and underscores stay inside a word, so a column named where_used is one word
            // and cannot pass for the keyword where.
            while (i < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
                w += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            out.push_back(w);
        } else if (c == '\'' || c == '"') {
            // A quote that is never closed takes the rest of the text with it. A doubled quote, as
            // in 'it''s', reads as two texts side by side and gives two "'" words.
            size_t close = text.find(static_cast<char>(c), i + 1);
            i = close == std::string::npos ? text.size() : close + 1;
            // The marker equals no keyword but still holds a place, so words on either side of a
            // quoted text do not become neighbours.
            out.push_back("'");
        } else {
            i++;
        }
    }
    return out;
}

} // namespace

int statement_code(const std::string& text) {
    std::vector<std::string> w = words_of(text);
    for (const kind_row& r : kind_rows) {
        size_t n = 0;
        // The bounds on n come first, so neither the row nor a statement shorter than the row is
        // read past its end.
        while (n < 4 && r.words[n] != nullptr && n < w.size() && w[n] == r.words[n])
            n++;
        if (n == 4 || r.words[n] != nullptr) continue;
        if (r.code != SQ_UPDATE && r.code != SQ_DELETE) return r.code;
        // UPDATE and DELETE: every row, the rows of a condition, or a cursor's row.
        for (size_t i = 1; i < w.size(); i++) {
            if (w[i] != "where") continue;
            // In "update t set a = 1 where current of c", where is word 5, current 6 and of 7. The
            // test of i + 2 covers a statement that ends right after WHERE.
            if (i + 2 < w.size() && w[i + 1] == "current" && w[i + 2] == "of")
                return r.code == SQ_UPDATE ? SQ_UPDCURR : SQ_DELCURR;
            return r.code;
        }
        // A quoted 'where' does not count, so "update t set a = 'where'" ends here as SQ_UPDALL.
        return r.code == SQ_UPDATE ? SQ_UPDALL : SQ_DELALL;
    }
    // An empty text has no words, so each row stops at n = 0 and the loop falls through to this.
    return 0;
}
