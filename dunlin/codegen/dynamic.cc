// PREPARE, EXECUTE IMMEDIATE, EXECUTE, DESCRIBE and ALLOCATE/DEALLOCATE
// DESCRIPTOR. The runtime keeps prepared statements by name; EXECUTE and
// DESCRIBE find them through _iqlocate_cursor with purpose 101.
#include <string>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/cmisc.h"
#include "dunlin/codegen/dynamic.h"
#include "dunlin/codegen/names_text.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/base/output.h"
#include "dunlin/host/reflist.h"

void gen_prepare(const name_operand* statement, const char* text, int head_line) {
    begin_statement_at(head_line);
    // This second marker matters when the block is already open: open_statement_block_at then
    // returns without writing one, and closing a pending text array has just marked the current
    // line instead. Marking again puts the call back at head_line.
    emit_line_marker_at(head_line);
    write_indentation();
    emit(T_NPREP_FIRST, name_text(statement).c_str());
    emit(T_NPREP_SECOND, text ? text : NULL_CHARP);
    finish_statement();
}

void gen_execute_immediate(const char* text) {
    begin_statement();
    write_indentation();
    emit(T_EXIMM, text ? text : NULL_CHARP);
    finish_statement();
}

// Each direction fills two arguments of the call, an sqlda pointer and an SQL descriptor name.
// Host variables in a list get a generated sqlda, which replaces the pointer named by the operand;
// with neither, the null constants stay.
void gen_execute(const run_settings& s, const name_operand* statement, sym_list* in, sym_list* out,
                 const descriptor_operand* in_desc, const descriptor_operand* out_desc) {
    begin_statement();
    int counter = 0;
    std::string isd = descriptor_text(in_desc, 0, NULL_SQLDA);
    std::string osd = descriptor_text(out_desc, 0, NULL_SQLDA);
    if (!s.thread_safe) {
        std::vector<fixup> in_rows = write_static_array(in, 'i');
        if (!in_rows.empty()) isd = write_static_sqlda(count_rows(in_rows), 'i', &counter);
        std::vector<fixup> out_rows = write_static_array(out, 'o');
        if (!out_rows.empty()) osd = write_static_sqlda(count_rows(out_rows), 'o', &counter);
        // The address assignments wait until the tables of both directions are written, because
        // C90 allows no declaration after a statement within a block.
        write_fixups(in_rows, 'i');
        write_fixups(out_rows, 'o');
    } else {
        int ni = count_items(in), no = count_items(out);
        if (ni > 0) isd = write_sqlda_pointer(&counter);
        if (no > 0) osd = write_sqlda_pointer(&counter);
        if (ni > 0) allocate_sqlda(isd, 'i', ni);
        if (no > 0) allocate_sqlda(osd, 'o', no);
        if (ni > 0) write_bind_calls(in, 'i');
        if (no > 0) write_bind_calls(out, 'o');
    }
    // One operand supplies at most one of its two arguments: an SQL descriptor d leaves the sqlda
    // text above at its fallback and gives d here.
    std::string isqld = descriptor_text(in_desc, 1, NULL_CHARP);
    std::string osqld = descriptor_text(out_desc, 1, NULL_CHARP);
    emit_line_marker();
    write_indentation();
    emit(T_EXECUTE, cursor_expression(statement, locate_prepared).c_str(), isd.c_str(),
         isqld.c_str(), NULL_VALUE, osd.c_str(), osqld.c_str(), NULL_VALUE, s.i_flag);
    // Both styles empty the lists here, once nothing below reads them.
    if (out) free_ref_list(out);
    if (in) free_ref_list(in);
    finish_statement();
}

void gen_describe(const name_operand* statement, const char* target, int target_kind) {
    begin_statement();
    emit_line_marker();
    write_indentation();
    std::string expr = cursor_expression(statement, locate_prepared);
    // Any nonzero kind takes the USING form. Only that form turns an empty target into NULL_CHARP,
    // so INTO needs a real pointer name.
    if (target_kind == 0)
        emit(T_DESCRIBE_INTO, expr.c_str(), target ? target : "");
    else
        emit(T_DESCRIBE_USING, expr.c_str(), target && *target ? target : NULL_CHARP);
    finish_statement();
}

void gen_allocate_descriptor(const char* descriptor, const char* max_items) {
    begin_statement();
    write_indentation();
    // An empty max_items counts as absent, whereas an empty descriptor is passed on as it stands.
    emit(T_ALLOC, descriptor ? descriptor : NULL_CHARP,
         max_items && *max_items ? max_items : DEFAULT_MAX_ITEMS);
    finish_statement();
}

void gen_deallocate_descriptor(const char* descriptor) {
    begin_statement();
    write_indentation();
    emit(T_DEALLOC, descriptor ? descriptor : NULL_CHARP);
    finish_statement();
}
