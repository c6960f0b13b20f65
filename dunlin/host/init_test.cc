// Qualifier initialization: the initializers and dummy declarations written
// for datetime and interval variables, at file scope, for statics and for
// automatic variables, through arrays and structures.
#include "dunlin/host/decl_fixture.h"

namespace {

using namespace decl_fixture;

using action = std::function<void()>;

// One member declaration of a structure body.
action member(action type, std::vector<action> declarators) {
    // Capturing by copy keeps the type and declarator actions alive after member() returns, since
    // they run only when the enclosing structure's action calls this one.
    return [=] {
        decl_member_begin();
        type();
        for (auto& d : declarators)
            d();
        decl_member_end();
    };
}

action type(int code) {
    return [=] { decl_type_basic(code, nullptr); };
}
// The expected texts use 2052 for this qualifier. type(host_datetime) is the counterpart that
// leaves the qualifier at 0.
action year_to_day() {
    return [] {
        decl_type_qualified(test_diag, host_datetime, field_year, nullptr, field_day, nullptr);
    };
}
// An interval, so the dummy declarations set in_qual instead of dt_qual. The expected value is
// 1642.
action hour_to_second() {
    return [] {
        decl_type_qualified(test_diag, host_interval, field_hour, nullptr, field_second, nullptr);
    };
}
// Members run between open and close, so a member whose type is another structure() nests to any
// depth. The tag is captured as a bare pointer and must outlive the action; the callers pass
// literals.
action structure(int code, const char* tag, std::vector<action> members) {
    return [=] {
        decl_struct_head(code, nullptr, tag);
        decl_struct_open(test_diag);
        for (auto& m : members)
            m();
        decl_struct_close();
    };
}

// A declaration: optional storage class, a type, its declarators.
void declare(action type_action, std::vector<action> declarators, const char* storage = nullptr) {
    decl_begin();
    if (storage) {
        // A std::string makes the comparisons below look at the characters, not the pointers. Text
        // other than "static" or "extern" selects storage_auto.
        std::string s = storage;
        decl_storage_class(s == "static"   ? storage_static
                           : s == "extern" ? storage_extern
                                           : storage_auto,
                           storage);
    }
    type_action();
    for (auto& d : declarators)
        d();
    decl_end(test_diag);
}

TEST_F(DeclTest, FileScopeAndStaticInitializers) {
    struct row {
        const char* title;
        std::function<void()> declaration;
        int block; // declared inside a block
        const char* expected;
    };
    const row rows[] = {
        {"single", [] { declare(year_to_day(), {d("d")}); }, 0, "dtime_t d = {2052};\n"},
        {"static in a block", [] { declare(year_to_day(), {d("d")}, "static"); }, 1,
         "static dtime_t d = {2052};\n"},
        {"array", [] { declare(hour_to_second(), {d("v", {"2"})}); }, 0,
         "intrvl_t v[2] = {\n  {1642},\n  {1642}\n };\n"},
        {"several declarators",
         [] {
             // The pointer gets nothing because qualifier_init_declarator returns on a non-zero
             // pointer_depth. The other two are written as each declarator is entered, so their
             // values land before the next comma.
             declare(year_to_day(), {d("a"), d("p", {}, 1), d("b")});
         },
         0, "dtime_t a = {2052}, *p, b = {2052};\n"},
        {"structure",
         [] {
             // The int needs no qualifier but still takes a 0; without it 2052 would initialize n.
             // The brace is indented by 2 and the values by 4, because initializer_text and
             // aggregate each add 2 to extra_indent.
             declare(structure(host_struct, "rec",
                               {member(type(host_int), {d("n")}), member(year_to_day(), {d("d")})}),
                     {d("s")});
         },
         0,
         "struct rec\n  {\n    int n;\n    dtime_t d;\n  }  s =\n"
         "  {\n    0,\n    {2052},\n  };\n"},
        {"structure of every member kind",
         [] {
             // In member order: c gives 0, name {0}, m {0}, pm 0, none {0}, iv {1642}, ip 0, sub a
             // nested aggregate and subp 0. Pointers take a bare 0, while "none" keeps its braces
             // although its qualifier is 0.
             declare(
                 structure(host_struct, "all",
                           {member(type(host_char), {d("c"), d("name", {"9"})}),
                            member(type(host_decimal), {d("m"), d("pm", {}, 1)}),
                            member(type(host_datetime), {d("none")}),
                            member(hour_to_second(), {d("iv"), d("ip", {}, 1)}),
                            member(structure(host_struct, "in", {member(year_to_day(), {d("d")})}),
                                   {d("sub"), d("subp", {}, 1)})}),
                 {d("s")});
         },
         0,
         "struct all\n  {\n    char c, name[9];\n    dec_t m, *pm;\n    dtime_t none;\n"
         "    intrvl_t iv, *ip;\n    struct in\n      {\n        dtime_t d;\n      }  sub, *subp;\n"
         "  }  s =\n"
         "  {\n    0,\n    {0},\n    {0},\n    0,\n    {0},\n    {1642},\n    0,\n"
         "    {\n      {2052},\n    },\n    0,\n  };\n"},
        {"array of structures",
         [] {
             // Each element has its own braces. Values inside end with a comma even when last,
             // which C permits, while the comma between elements is left off after the final one
             // (i + 1 < n).
             declare(structure(host_struct, "pair", {member(year_to_day(), {d("d")})}),
                     {d("s", {"2"})});
         },
         0,
         "struct pair\n  {\n    dtime_t d;\n  }  s[2] =\n"
         "  {\n    {\n      {2052},\n    },\n    {\n      {2052},\n    }\n  };\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.title);
        // Rows reuse names such as d and s, so each starts from a reset symbol table.
        symtab_reset();
        // Inside a block the entry is not at file scope, so the static row gets its initializer
        // through the storage_static test alone.
        if (r.block) scope_push(test_diag);
        r.declaration();
        EXPECT_EQ(output(), r.expected);
        if (r.block) scope_pop(test_diag);
    }
    EXPECT_TRUE(diags().empty());
}

TEST_F(DeclTest, AutomaticVariablesGetDummyDeclarations) {
    // Block scope without static sends entries to the pending queue, and their text appears after
    // the ";".
    scope_push(test_diag);
    declare(year_to_day(), {d("d")});
    EXPECT_EQ(output(), "dtime_t d;\n short __iesql0__ = d.dt_qual = 2052;\n");
    // The array takes one number, not one per element: its elements are chained in a single
    // declaration, and since assignment groups from the right, 1642 reaches v[1] and then v[0].
    // Numbering continues from the previous declaration, so w gets 2.
    declare(hour_to_second(), {d("v", {"2"}), d("w")}, "auto");
    EXPECT_EQ(output(), "auto intrvl_t v[2], w;\n"
                        " short __iesql1__\n"
                        "   = v[0].in_qual\n"
                        "   = v[1].in_qual\n"
                        "   = 1642;\n"
                        " short __iesql2__ = w.in_qual = 1642;\n");
    // Arrays of structures that hold structures: each element, each member.
    declare(
        structure(
            host_struct, "outer",
            {member(type(host_int), {d("n")}),
             member(structure(host_struct, "inner", {member(year_to_day(), {d("d")})}), {d("in")}),
             member(structure(host_union, "u", {member(year_to_day(), {d("x")})}), {d("un")})}),
        {d("s", {"2"})});
    // The access text grows by one pair of parentheses per level: s[0], then (s[0]).in, then
    // ((s[0]).in).d. Neither n nor un gets a line: other types need nothing when automatic, and
    // initializer_text returns for a union inside a structure. members_pass accepts that union
    // here because the variable is not at file scope.
    EXPECT_EQ(output(),
              "struct outer\n  {\n    int n;\n    struct inner\n      {\n        dtime_t d;\n"
              "      }  in;\n    union u\n      {\n        dtime_t x;\n      }  un;\n  }  s[2];\n"
              " short __iesql3__ = ((s[0]).in).d.dt_qual = 2052;\n"
              " short __iesql4__ = ((s[1]).in).d.dt_qual = 2052;\n");
    scope_pop(test_diag);
    EXPECT_TRUE(diags().empty());
}

TEST_F(DeclTest, LineMarkersPrecedeDummyDeclarations) {
    output_attach(test_files, test_diag, default_run_settings);
    scope_push(test_diag);
    declare(year_to_day(), {d("d")});
    EXPECT_EQ(output(), "dtime_t d;\n#line 7 \"t.ec\"\n short __iesql0__ = d.dt_qual = 2052;\n");
    scope_pop(test_diag);
    // At file scope the marker comes between " =" and the aggregate. initializer_text ends the
    // line first, because a # directive must start its own line.
    declare(structure(host_struct, "r", {member(year_to_day(), {d("d")})}), {d("s")});
    EXPECT_EQ(
        output(),
        "struct r\n  {\n    dtime_t d;\n  }  s =\n#line 7 \"t.ec\"\n  {\n    {2052},\n  };\n");
}

TEST_F(DeclTest, NothingToInitialize) {
    scope_push(test_diag);
    declare(year_to_day(), {d("e")}, "extern");
    declare(year_to_day(), {d("p", {}, 1)});
    // A qualifier of 0 makes needs() return 0, so the variable is left as declared and draws no
    // warning.
    declare(type(host_datetime), {d("plain")});
    decl_begin();
    decl_type_qualified(test_diag, host_datetime, field_year, nullptr, field_day, nullptr);
    // qualifier_init_declarator is not called for a declarator that has its own initializer; a
    // dummy assignment after the ";" would overwrite the qualifier copied from other.
    declarator("init", {}, 0, 1);
    decl_initializer("other");
    decl_end(test_diag);
    decl_begin();
    decl_parameter(test_diag); // inside a block: refused, and the variable is no parameter
    decl_recover();
    EXPECT_EQ(output(), "extern dtime_t e;\ndtime_t *p;\ndtime_t plain;\ndtime_t init = other;\n");
    // The one error comes from the refused parameter, so the four declarations before it draw
    // nothing.
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33205"});
    scope_pop(test_diag);

    // Parameters are set by their caller.
    decl_begin();
    decl_parameter(test_diag);
    decl_type_qualified(test_diag, host_datetime, field_year, nullptr, field_day, nullptr);
    declarator("arg");
    decl_end(test_diag);
    // C allows no initializer on a parameter, so " = {2052}" here would not compile.
    EXPECT_EQ(output(), "dtime_t arg;\n");
    scope_brace_open(test_diag);
    scope_brace_close(test_diag);
}

TEST_F(DeclTest, TypedefQualifiersReachTheVariables) {
    decl_begin();
    decl_typedef();
    decl_type_qualified(test_diag, host_datetime, field_year, nullptr, field_day, nullptr);
    declarator("day_t");
    // The typedef names themselves get no initializer; only variables declared with them do.
    declarator("days_t", {"3"});
    decl_end(test_diag);
    decl_begin();
    decl_type_name(test_diag, "day_t");
    declarator("a");
    decl_end(test_diag);
    decl_begin();
    // b states no dimension of its own. element_count follows base until it finds the 3 of days_t,
    // hence three values.
    decl_type_name(test_diag, "days_t");
    declarator("b");
    decl_end(test_diag);
    EXPECT_EQ(output(), "typedef dtime_t day_t, days_t[3];\nday_t a = {2052};\n"
                        "days_t b = {\n  {2052},\n  {2052},\n  {2052}\n };\n");
    EXPECT_EQ(qualifier_value(find_variable("a")), 2052);
    EXPECT_TRUE(diags().empty());
}

TEST_F(DeclTest, ShapesThatCannotBeInitialized) {
    struct row {
        const char* title;
        std::function<void()> declaration;
        int block;
        const char* expected;
        const char* warned;
    };
    // With N the element count is unknown: element_count returns 0 and the variable is refused
    // before it can be queued.
    const row rows[] = {
        {"two dimensions",
         [] {
             declare(year_to_day(), {d("g", {"2", "3"})});
         },
         0, "dtime_t g[2][3];\n", "g"},
        {"unknown size", [] { declare(year_to_day(), {d("g", {"N"})}); }, 1, "dtime_t g[N];\n",
         "g"},
        {"character matrix member",
         [] {
             // members_pass accepts character members below two dimensions, so name[9] passes in
             // the earlier test and names[2][8] fails here. The warning names the variable, not
             // the member.
             declare(structure(host_struct, "m",
                               {member(type(host_char), {d("names", {"2", "8"})}),
                                member(year_to_day(), {d("d")})}),
                     {d("g")});
         },
         0, "struct m\n  {\n    char names[2][8];\n    dtime_t d;\n  }  g;\n", "g"},
        {"union member at file scope",
         [] {
             // A union member is refused at file scope only, even when the union itself holds no
             // datetime.
             declare(
                 structure(host_struct, "w",
                           {member(structure(host_union, "u", {member(type(host_int), {d("i")})}),
                                   {d("un")}),
                            member(year_to_day(), {d("d")})}),
                 {d("g")});
         },
         0,
         "struct w\n  {\n    union u\n      {\n        int i;\n      }  un;\n    dtime_t d;\n  }  "
         "g;\n",
         "g"},
        {"numeric array member",
         [] {
             // Members other than characters, structures and unions must not be arrays at all,
             // since the aggregate writes one value for each.
             declare(structure(host_struct, "n",
                               {member(type(host_int), {d("counts", {"4"})}),
                                member(year_to_day(), {d("d")})}),
                     {d("g")}, "static");
         },
         1, "static struct n\n  {\n    int counts[4];\n    dtime_t d;\n  }  g;\n", "g"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.title);
        symtab_reset();
        if (r.block) scope_push(test_diag);
        r.declaration();
        EXPECT_EQ(output(), r.expected);
        // The check runs before any initializer text is written, so the declaration stays whole
        // and exactly one warning follows.
        EXPECT_EQ(diags(), std::vector<std::string>{std::string("W-33206 ") + r.warned});
        if (r.block) scope_pop(test_diag);
    }
}

} // namespace

namespace {

using namespace decl_fixture;

// struct <name> { struct <inner> a, b; }.
void chain_link(const std::string& name, const std::string& inner) {
    decl_begin();
    decl_struct_head(host_struct, nullptr, name.c_str());
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_struct_head(host_struct, nullptr, inner.c_str());
    // The inner type is named by tag only, so it may be defined later, as the ping and pong pair
    // needs.
    decl_struct_reference(test_diag);
    declarator("a");
    declarator("b");
    decl_member_end();
    decl_struct_close();
    decl_end(test_diag);
}

TEST_F(DeclTest, SharedAndCyclicStructureTypesEndQuickly) {
    // Sixty types each holding two of the previous one: examined once each.
    decl_begin();
    decl_struct_head(host_struct, nullptr, "t0");
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_qualified(test_diag, host_datetime, field_year, nullptr, field_day, nullptr);
    declarator("d");
    decl_member_end();
    decl_struct_close();
    decl_end(test_diag);
    for (int i = 1; i <= 60; ++i)
        chain_link("t" + std::to_string(i), "t" + std::to_string(i - 1));
    scope_push(test_diag);
    decl_begin();
    decl_struct_head(host_struct, nullptr, "t60");
    decl_struct_reference(test_diag);
    declarator("big");
    decl_end(test_diag);
    // It needs its qualifiers, but would take 2^60 lines: refused.
    EXPECT_TRUE(needs_qualifier_init(find_variable("big")));
    // members_pass accepts the shape, so item_count refuses it. Counts run 2 for t0, 5 for t1, 11
    // for t2, up to 786431 for t18; t19 passes the limit with 1572863 and is returned as 1000001.
    // Larger types stop near that value, so the sum cannot overflow.
    EXPECT_EQ(diags(), std::vector<std::string>{"W-33206 big"});

    // Two types that hold each other through a tag used before its
    // definition (not valid C, but it must not loop).
    chain_link("ping", "pong");
    chain_link("pong", "ping");
    decl_begin();
    decl_struct_head(host_struct, nullptr, "ping");
    decl_struct_reference(test_diag);
    declarator("loop");
    decl_end(test_diag);
    // has_cycle meets the member list of ping again while it is still marked 1, so needs() answers
    // 0. qualifier_init_declarator must ask needs() first: members_pass and item_count store a
    // result only after walking the members and would recurse without end on a cycle.
    EXPECT_FALSE(needs_qualifier_init(find_variable("loop")));
    scope_pop(test_diag);
    output();
    EXPECT_TRUE(diags().empty());
}

} // namespace
