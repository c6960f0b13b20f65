// Test fixture for the declaration actions: captures the written C and the
// diagnostics, and offers the action sequences the grammar would call for
// common declarations. Shared by decl_test.cc and init_test.cc.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dunlin/codegen/statement.h"
#include "dunlin/base/diag.h"
#include "dunlin/base/output.h"
#include "dunlin/base/name_constants.h"
#include "dunlin/base/run_files.h"
#include "dunlin/host/decl.h"
#include "dunlin/host/init.h"
#include "dunlin/host/reflist.h"
#include "dunlin/host/symtab.h"

namespace decl_fixture {

inline std::string read_all(std::FILE* f) {
    std::string s;
    std::fflush(f);
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}

// Diagnostics come out as "E<number> <argument>" or "W<number> <argument>",
// one per line, through test formats installed in the message records.
// The texts the records had before install_test_formats, for restore_formats.
inline std::vector<const char*>& saved_formats() {
    static std::vector<const char*> saved;
    return saved;
}

inline void install_test_formats() {
    saved_formats().clear();
    for (msg_record* table : {main_messages, second_messages}) {
        for (msg_record* r = table; r->number != 0; ++r) {
            saved_formats().push_back(r->text);
            if (r->number == 33004)
                r->text = "%s%s%d|E%d %s";
            else if (r->number == 33002)
                r->text = "%s%s%d|W%d %s";
            else if (r->number < 0)
                r->text = "%s";
        }
    }
}

inline void restore_formats() {
    std::size_t i = 0;
    for (msg_record* table : {main_messages, second_messages})
        for (msg_record* r = table; r->number != 0; ++r)
            if (i < saved_formats().size()) r->text = saved_formats()[i++];
}

inline std::vector<std::string> diag_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        std::size_t bar = line.find('|');
        if (bar != std::string::npos) line = line.substr(bar + 1);
        // Run-time numbers (-1261, -1268) carry their catalog text: keep the number.
        if (line.size() > 2 && line.compare(0, 3, "E-1") == 0 && line.find(' ') < 7)
            line.resize(line.find(' '));
        const std::string null_arg = " (null)";
        if (line.size() >= null_arg.size() &&
            line.compare(line.size() - null_arg.size(), null_arg.size(), null_arg) == 0)
            line.resize(line.size() - null_arg.size());
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out.push_back(line);
        pos = end + 1;
    }
    return out;
}

// The diagnostics and the files of the test in progress: each test starts
// fresh ones.
inline diag_context test_diag;
inline run_files test_files;
inline name_constant_table test_names; // the name constants of a test's parses

class DeclTest : public ::testing::Test {
  protected:
    void SetUp() override {
        install_test_formats();
        out_ = std::tmpfile();
        err_ = std::tmpfile();
        test_files.output_stream = out_;
        test_diag = diag_context{};
        test_diag.stream = err_;
        test_diag.file = "t.ec";
        test_diag.line = 7;
        run_settings no_markers;
        no_markers.line_mode = 1;
        output_attach(test_files, test_diag, no_markers);
        test_names = name_constant_table{};
        statement_reset();
        symtab_reset();
        decl_reset();
    }
    void TearDown() override {
        free_ref_list(&input_list);
        free_ref_list(&output_list);
        decl_reset();
        symtab_reset();
        test_files.output_stream = nullptr;
        test_diag.stream = nullptr;
        std::fclose(out_);
        std::fclose(err_);
        restore_formats();
    }
    // The text written so far; the output starts afresh afterwards.
    std::string output() {
        std::string s = read_all(out_);
        std::fclose(out_);
        out_ = std::tmpfile();
        test_files.output_stream = out_;
        return s;
    }
    // The diagnostics raised so far; the list starts afresh afterwards.
    std::vector<std::string> diags() {
        std::string s = read_all(err_);
        std::fclose(err_);
        err_ = std::tmpfile();
        test_diag.stream = err_;
        return diag_lines(s);
    }

    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
};

// One declarator: stars, name, dimensions, end.
inline void declarator(const char* name, std::vector<const char*> dims = {}, int stars = 0,
                       int has_init = 0) {
    decl_declarator_begin();
    for (int i = 0; i < stars; ++i)
        decl_declarator_star();
    decl_declarator_name(name);
    for (const char* d : dims)
        decl_declarator_dimension(d);
    decl_declarator_end(test_diag, has_init);
}

// A whole declaration of one basic type and some declarators.
inline void basic(int code, std::vector<std::function<void()>> declarators) {
    decl_begin();
    decl_type_basic(code, nullptr);
    for (auto& d : declarators)
        d();
    decl_end(test_diag);
}

inline std::function<void()> d(const char* name, std::vector<const char*> dims = {},
                               int stars = 0) {
    return [=] { declarator(name, dims, stars); };
}

inline void datetime(int code, int first, const char* first_prec, int last, const char* last_prec,
                     std::function<void()> declarators, int storage = storage_none,
                     const char* storage_word = nullptr) {
    decl_begin();
    if (storage_word) decl_storage_class(storage, storage_word);
    decl_type_qualified(test_diag, code, first, first_prec, last, last_prec);
    declarators();
    decl_end(test_diag);
}

} // namespace decl_fixture
