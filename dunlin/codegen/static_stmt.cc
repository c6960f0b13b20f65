// Statements that run once without a cursor: _iqstmnt, _iqslct, _iqexproc,
// database, transaction and connection calls. Both styles; the thread-safe
// style keeps nothing in static storage, so every execution clears _SQ0 and
// allocates and fills its sqlda again.
#include <string>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/cmisc.h"
#include "dunlin/codegen/static_stmt.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"
#include "dunlin/host/reflist.h"

namespace {

// Null and empty operands come out alike as NULL_CHARP, so the %s conversions of the connection
// calls always get a string.
const char* or_null_charp(const char* text) {
    return text && *text ? text : NULL_CHARP;
}

// The sqlvar operand of a thread-safe call: "_SD<n>->sqlvar" or " 0".
std::string thread_sqlvar(const std::string& sqlda, int items) {
    // The test on items has to agree with the one by which the caller wrote the sqlda pointer:
    // with 0 items sqlda is still an empty string and must not reach the format.
    return items > 0 ? format_text(THREAD_SQLVAR, sqlda.c_str()) : std::string(THREAD_NO_SQLVAR);
}

// Called only after the call text is written, since the arrays, counts and bind calls are all made
// from these lists. A null list is skipped; gen_execute_statement has no output list and passes
// null.
void empty_lists(sym_list* in, sym_list* out) {
    if (out) free_ref_list(out);
    if (in) free_ref_list(in);
}

// A one-line call at the block's indentation, then the epilogue.
void simple_call(const char* text) {
    begin_statement();
    write_indentation();
    // The text goes in as an argument, so a percent sign in it would not be read as a conversion.
    emit("%s", text);
    finish_statement();
}

// Select into and execute procedure into share everything but the call.
void two_list_statement(const run_settings& s, sym_list* in, sym_list* out, bool procedure) {
    begin_statement();
    if (!s.thread_safe) {
        write_indentation();
        emit(T_SQCURSOR_STATIC);
        // Both arrays are written before the fixups of either, and the returned rows serve twice:
        // for the fixups and for the counts in the call.
        std::vector<fixup> in_rows = write_static_array(in, 'i');
        std::vector<fixup> out_rows = write_static_array(out, 'o');
        write_fixups(in_rows, 'i');
        write_fixups(out_rows, 'o');
        emit_line_marker();
        int ni = count_rows(in_rows), no = count_rows(out_rows);
        // The letter must match the one given to write_static_array. A list without rows gets
        // NULL_SQLVAR, so the call does not name an array for it.
        std::string ibind = ni > 0 ? format_text(T_BIND_NAME, 'i') : std::string(NULL_SQLVAR);
        std::string obind = no > 0 ? format_text(T_BIND_NAME, 'o') : std::string(NULL_SQLVAR);
        write_indentation();
        // Both templates take the same operands up to i_flag; the procedure form takes one more,
        // the constant 1. Template and argument list have to change together.
        if (procedure)
            emit(T_EXPROC_STATIC, ni, ibind.c_str(), no, obind.c_str(), s.i_flag, 1);
        else
            emit(T_SLCT_STATIC, ni, ibind.c_str(), no, obind.c_str(), s.i_flag);
    } else {
        write_indentation();
        emit(T_SQCURSOR_THREAD);
        // One counter serves both pointers, so their names stay distinct within the block. With 2
        // input and 3 output items the input pointer is written first, yet the output sqlda is
        // allocated and filled first. Both pointers precede any allocation.
        int counter = 0;
        int ni = count_items(in), no = count_items(out);
        std::string isd, osd;
        if (ni > 0) isd = write_sqlda_pointer(&counter);
        if (no > 0) {
            osd = write_sqlda_pointer(&counter);
            allocate_sqlda(osd, 'o', no);
            write_bind_calls(out, 'o');
        }
        if (ni > 0) {
            allocate_sqlda(isd, 'i', ni);
            write_bind_calls(in, 'i');
        }
        write_indentation();
        emit(T_BYFILL_SQ0);
        emit_line_marker();
        std::string iv = thread_sqlvar(isd, ni), ov = thread_sqlvar(osd, no);
        write_indentation();
        if (procedure)
            emit(T_EXPROC_THREAD, ni, iv.c_str(), no, ov.c_str(), s.i_flag, 1);
        else
            emit(T_SLCT_THREAD, ni, iv.c_str(), no, ov.c_str(), s.i_flag);
    }
    empty_lists(in, out);
    finish_statement();
}

} // namespace

// The one-list counterpart of two_list_statement. With an empty list n is 0: the static style
// passes NULL_SQLVAR, while the thread-safe style writes no sqlda pointer, allocation or bind
// calls and passes THREAD_NO_SQLVAR.
void gen_execute_statement(const run_settings& s, sym_list* in) {
    begin_statement();
    if (!s.thread_safe) {
        write_indentation();
        emit(T_SQSTMT_STATIC);
        std::vector<fixup> rows = write_static_array(in, 'i');
        // Here the line marker goes ahead of the fixups; two_list_statement writes it after them.
        emit_line_marker();
        write_fixups(rows, 'i');
        int n = count_rows(rows);
        std::string bind = n > 0 ? format_text(T_BIND_NAME, 'i') : std::string(NULL_SQLVAR);
        write_indentation();
        emit(T_STMNT_STATIC, n, bind.c_str(), NULL_VALUE);
    } else {
        write_indentation();
        emit(T_SQSTMT_THREAD);
        int counter = 0;
        int n = count_items(in);
        std::string sd;
        if (n > 0) {
            sd = write_sqlda_pointer(&counter);
            allocate_sqlda(sd, 'i', n);
            write_bind_calls(in, 'i');
        }
        write_indentation();
        emit(T_BYFILL_SQ0);
        std::string var = thread_sqlvar(sd, n);
        write_indentation();
        emit(T_STMNT_THREAD, n, var.c_str(), NULL_VALUE);
    }
    empty_lists(in, nullptr);
    finish_statement();
}

void gen_select_into(const run_settings& s, sym_list* in, sym_list* out) {
    two_list_statement(s, in, out, false);
}

void gen_execute_procedure_into(const run_settings& s, sym_list* in, sym_list* out) {
    two_list_statement(s, in, out, true);
}

void gen_create_procedure_from(const char* file) {
    begin_statement();
    write_indentation();
    // A null file is written as an empty operand, so the format does not receive a null pointer.
    emit(T_CRPROC, file ? file : "");
    finish_statement();
}

void gen_database(const char* name, int exclusive) {
    begin_statement();
    // An empty string stands in for null, which keeps the look at operand[0] below valid.
    const char* operand = name ? name : "";
    // Declared outside the if because operand may point into it until emit has run.
    char buffer[c_literal_buffer_size];
    // Either quote style is converted: 'stock' is written as "stock". A name without a leading
    // quote goes out unchanged, as a C expression.
    if (operand[0] == '\'' || operand[0] == '"')
        operand = make_c_literal(&output_diag(), operand, buffer, '"');
    write_indentation();
    emit(T_DBASE, operand, exclusive);
    finish_statement();
}

void gen_close_database() {
    simple_call(T_DBCLOSE);
}
void gen_begin_work() {
    simple_call(T_BEGINWORK);
}
void gen_commit_work() {
    simple_call(T_COMMIT);
}
void gen_rollback_work() {
    simple_call(T_ROLLBACK);
}

// Each operand is replaced by NULL_CHARP on its own, so a user may be given without a password.
// The others are written as they stand: unlike gen_database, nothing here converts quotes, so
// literals must arrive as C text.
void gen_connect(int kind, const char* environment, const char* connection, const char* user,
                 const char* password, int concurrent) {
    begin_statement();
    write_indentation();
    emit(T_CONNECT, kind, or_null_charp(environment), or_null_charp(connection),
         or_null_charp(user), or_null_charp(password), concurrent);
    finish_statement();
}

// The kind is written through unchecked and does not decide whether connection is used; a caller
// with no name to give passes null or an empty string.
void gen_disconnect(int kind, const char* connection) {
    begin_statement();
    write_indentation();
    emit(T_DISCONNECT, kind, or_null_charp(connection));
    finish_statement();
}

void gen_set_connection(int kind, const char* connection, int dormant) {
    begin_statement();
    write_indentation();
    emit(T_SETCONNECT, kind, or_null_charp(connection), dormant);
    finish_statement();
}
