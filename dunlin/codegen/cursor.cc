// DECLARE, OPEN, FETCH, PUT, CLOSE, FLUSH and FREE. Every cursor operation
// finds its cursor through _iqlocate_cursor by name, so the generated code
// keeps no cursor state of its own; the runtime keeps cursors by name from
// DECLARE until FREE.
#include <cctype>
#include <string>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/cmisc.h"
#include "dunlin/codegen/cursor.h"
#include "dunlin/codegen/names_text.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/base/output.h"
#include "dunlin/host/reflist.h"

namespace {

// A static initializer needs a number: a position held in a host variable
// reaches the runtime through the input list, and the record says 0.
std::string position_text(const char* position) {
    // A null or empty position and one that does not start with a number all become "0", so the
    // result can always be placed in the initializer.
    if (!position || !*position) return "0";
    const char* p = position;
    if (*p == '-' || *p == '+') ++p;
    // Only the first character after an optional sign is tested, and the text is then returned
    // unchanged with its sign: "-3" stays "-3", while ":n" and "-n" both give "0".
    if (!std::isdigit(static_cast<unsigned char>(*p))) return "0";
    return position;
}

// Expects text that is already formatted. It goes out through "%s" so that a percent sign inside a
// cursor name or expression is not read as a conversion.
void call_line(const char* format_result) {
    emit_line_marker();
    write_indentation();
    emit("%s", format_result);
}

// Input sqlda of OPEN and PUT: the list's sqlda when it has items (with its
// fix-ups or bind calls), else the sqlda-pointer descriptor or the null form.
std::string input_sqlda(const run_settings& s, sym_list* in, const descriptor_operand* desc) {
    int counter = 0;
    if (!s.thread_safe) {
        // The array comes first because its row count sizes the sqlda; the fix-ups follow both.
        // The caller writes its runtime call only after this returns, so everything the call names
        // is already in the output.
        std::vector<fixup> rows = write_static_array(in, 'i');
        if (count_rows(rows) > 0) {
            std::string text = write_static_sqlda(count_rows(rows), 'i', &counter);
            write_fixups(rows, 'i');
            return text;
        }
    } else {
        int n = count_items(in);
        if (n > 0) {
            // The pointer is written first because the allocation needs its name, and the bind
            // calls come after the allocation that makes room for n items.
            std::string name = write_sqlda_pointer(&counter);
            allocate_sqlda(name, 'i', n);
            write_bind_calls(in, 'i');
            return name;
        }
    }
    // Reached in both modes when the list has no items. With items present, the descriptor has no
    // influence on this argument.
    return descriptor_text(desc, 0, NULL_SQLDA);
}

} // namespace

// Takes over both lists: they are released before returning, so the caller must not use them
// afterwards. Static mode passes sqlda expressions to the runtime, thread-safe mode passes only
// item counts.
void gen_declare_cursor(const run_settings& s, const name_operand* cursor, int kind_flags,
                        sym_list* in, sym_list* out) {
    begin_statement();
    std::string name = name_text(cursor);
    if (!s.thread_safe) {
        int counter = 0;
        std::vector<fixup> in_rows = write_static_array(in, 'i');
        std::vector<fixup> out_rows = write_static_array(out, 'o');
        std::string isd = in_rows.empty() ? std::string(NULL_SQLDA)
                                          : write_static_sqlda(count_rows(in_rows), 'i', &counter);
        std::string osd = out_rows.empty()
                              ? std::string(NULL_SQLDA)
                              : write_static_sqlda(count_rows(out_rows), 'o', &counter);
        write_fixups(in_rows, 'i');
        write_fixups(out_rows, 'o');
        call_line(format_text(T_CDCL, cursor_expression(cursor, locate_declare).c_str(),
                              name.c_str(), isd.c_str(), osd.c_str(), kind_flags)
                      .c_str());
    } else {
        int counter = 0;
        int ni = count_items(in), no = count_items(out);
        std::string isd;
        // The input pointer is written before any output work, yet its allocation and binds wait
        // until the output side is complete. Keeping the name in isd is what links the two halves.
        if (ni > 0) isd = write_sqlda_pointer(&counter);
        if (no > 0) {
            std::string osd = write_sqlda_pointer(&counter);
            allocate_sqlda(osd, 'o', no);
            write_bind_calls(out, 'o');
        }
        if (ni > 0) {
            allocate_sqlda(isd, 'i', ni);
            write_bind_calls(in, 'i');
        }
        // The sqlda names are not arguments here. Two input items and one output item give the
        // counts 2 and 1, and a list without items gives 0.
        call_line(format_text(T_DCLCUR, name.c_str(), ni, no, kind_flags).c_str());
    }
    if (out) free_ref_list(out);
    if (in) free_ref_list(in);
    finish_statement();
}

// The query comes from a statement found by its own name, so there are no variable lists to bind
// and the output is the same in both threading modes.
void gen_declare_cursor_for_statement(const name_operand* cursor, const name_operand* statement,
                                      int kind_flags) {
    begin_statement();
    call_line(format_text(T_CDDCL, cursor_expression(cursor, locate_declare).c_str(),
                          name_text(cursor).c_str(),
                          cursor_expression(statement, locate_statement).c_str(), kind_flags)
                  .c_str());
    finish_statement();
}

void gen_open(const run_settings& s, const name_operand* cursor, sym_list* in,
              const descriptor_operand* in_desc, int using_flag, int reoptimize) {
    begin_statement();
    std::string sqlda = input_sqlda(s, in, in_desc);
    // The one descriptor feeds two arguments: the sqlda form, used when the list has no items, and
    // this character form, whose fallback is NULL_CHARP.
    std::string sqldesc = descriptor_text(in_desc, 1, NULL_CHARP);
    call_line(format_text(T_DCOPEN, cursor_expression(cursor, locate_use).c_str(), sqlda.c_str(),
                          sqldesc.c_str(), NULL_VALUE, using_flag, reoptimize)
                  .c_str());
    if (in) free_ref_list(in);
    finish_statement();
}

// Builds up to two sqldas and a fetch spec, then the call that refers to them. Both lists are
// released at the end, as in the other generators.
void gen_fetch(const run_settings& s, const name_operand* cursor, int orientation,
               const char* position, const char* first_arg_desc, sym_list* in, sym_list* out,
               const descriptor_operand* out_desc) {
    begin_statement();
    int counter = 0;
    std::string isd = NULL_SQLDA, osd, fs;
    std::string spec_position = position_text(position);
    if (!s.thread_safe) {
        std::vector<fixup> in_rows = write_static_array(in, 'i');
        std::vector<fixup> out_rows = write_static_array(out, 'o');
        if (!in_rows.empty()) isd = write_static_sqlda(count_rows(in_rows), 'i', &counter);
        osd = !out_rows.empty() ? write_static_sqlda(count_rows(out_rows), 'o', &counter)
                                : descriptor_text(out_desc, 0, NULL_SQLDA);
        // The spec takes its number from the same counter the sqlda writers were given, so that
        // counter must not be reset in between.
        fs = format_text(T_FETCHSPEC_NAME, counter++);
        write_indentation();
        emit(T_FETCHSPEC, fs.c_str(), spec_position.c_str(), orientation, s.i_flag);
        write_fixups(in_rows, 'i');
        write_fixups(out_rows, 'o');
    } else {
        int ni = count_items(in), no = count_items(out);
        std::string in_name, out_name;
        if (ni > 0) isd = in_name = write_sqlda_pointer(&counter);
        if (no > 0)
            osd = out_name = write_sqlda_pointer(&counter);
        else
            osd = descriptor_text(out_desc, 0, NULL_SQLDA);
        // The spec is written after the pointers but before the allocations and binds, which keeps
        // declarations ahead of executable statements in the generated block.
        fs = format_text(T_FETCHSPEC_NAME, counter++);
        write_indentation();
        emit(T_FETCHSPEC, fs.c_str(), spec_position.c_str(), orientation, s.i_flag);
        allocate_sqlda(in_name, 'i', ni);
        allocate_sqlda(out_name, 'o', no);
        if (ni > 0) write_bind_calls(in, 'i');
        if (no > 0) write_bind_calls(out, 'o');
    }
    std::string sqldesc = descriptor_text(out_desc, 1, NULL_CHARP);
    // A non-empty first_arg_desc replaces the input sqlda as the first argument. Otherwise isd is
    // used, which is still NULL_SQLDA when there are no input items.
    std::string first = first_arg_desc && *first_arg_desc ? std::string(first_arg_desc) : isd;
    call_line(format_text(T_CFTCH, cursor_expression(cursor, locate_use).c_str(), first.c_str(),
                          osd.c_str(), sqldesc.c_str(), fs.c_str())
                  .c_str());
    if (out) free_ref_list(out);
    if (in) free_ref_list(in);
    finish_statement();
}

// Prepares its input exactly as gen_open does, but the call carries no using or reoptimize values.
void gen_put(const run_settings& s, const name_operand* cursor, sym_list* in,
             const descriptor_operand* in_desc) {
    begin_statement();
    std::string sqlda = input_sqlda(s, in, in_desc);
    std::string sqldesc = descriptor_text(in_desc, 1, NULL_CHARP);
    call_line(format_text(T_CPUT, cursor_expression(cursor, locate_use).c_str(), sqlda.c_str(),
                          sqldesc.c_str())
                  .c_str());
    if (in) free_ref_list(in);
    finish_statement();
}

// Nothing is bound, so no settings are needed and one form of the call serves both modes.
void gen_close(const name_operand* cursor) {
    begin_statement();
    call_line(format_text(T_CLOSE, cursor_expression(cursor, locate_use).c_str()).c_str());
    finish_statement();
}

void gen_flush(const name_operand* cursor) {
    begin_statement();
    call_line(format_text(T_FLUSH, cursor_expression(cursor, locate_use).c_str()).c_str());
    finish_statement();
}

// Static mode passes an expression built with locate_free, while thread-safe mode passes the bare
// name text. The name may therefore need no lookup expression in the generated call.
void gen_free(const run_settings& s, const name_operand* name) {
    begin_statement();
    emit_line_marker();
    // The template carries its own two spaces in place of the indentation.
    if (!s.thread_safe)
        emit(T_FREE_STATIC, cursor_expression(name, locate_free).c_str());
    else
        emit(T_FREE_THREAD, name_text(name).c_str());
    finish_statement();
}
