// Declaration actions called in the order the grammar calls them: the C
// written back, the entries made, and the diagnostics raised.
#include "dunlin/host/decl_fixture.h"
#include "support/locale.h"

namespace {

using namespace decl_fixture;

// Declares one variable named c per row and compares both results of the actions: the C text
// written back and the symbol table entry. The last five numbers of a row are the entry fields
// expected after decl_end.
TEST_F(DeclTest, BasicTypesAreWrittenAsCAndEntered) {
    struct row {
        int code;
        const char* written; // null: the table's text
        std::vector<const char*> dims;
        int stars;
        const char* expected;
        int type_code, length, first_dim, array_dims, pointer_depth;
    };
    // For character types the last dimension becomes the length and an earlier one first_dim: char
    // c[5][20] gives length 20, first_dim 5, array_dims 2. Other types keep length 0 and put the
    // first dimension in first_dim, so int c[100/7][2] gives 14. Empty brackets count as a pointer
    // level instead of a dimension. N+1 cannot be evaluated, so it is copied as written and leaves
    // length 0 while still counting as a dimension.
    const row rows[] = {
        {host_char, nullptr, {}, 0, "char c;\n", 100, 1, 0, 0, 0},
        {host_char, nullptr, {"20"}, 0, "char c[20];\n", 100, 20, 0, 1, 0},
        {host_char, nullptr, {"5", "20"}, 0, "char c[5][20];\n", 100, 20, 5, 2, 0},
        {host_char, nullptr, {}, 1, "char *c;\n", 100, 0, 0, 0, 1},
        {host_char, nullptr, {""}, 0, "char c[];\n", 100, 0, 0, 0, 1},
        {host_string, nullptr, {"10"}, 0, "char c[10];\n", 109, 10, 0, 1, 0},
        {host_fixchar, nullptr, {"(2+3)*4"}, 0, "char c[20];\n", 108, 20, 0, 1, 0},
        {host_varchar, nullptr, {"N+1"}, 0, "char c[N+1];\n", 114, 0, 0, 1, 0},
        {host_file, nullptr, {"64"}, 0, "char c[64];\n", 116, 64, 0, 1, 0},
        {host_short, "short int", {}, 0, "short int c;\n", 101, 0, 0, 0, 0},
        {host_long, nullptr, {"3"}, 2, "long **c[3];\n", 103, 0, 3, 1, 2},
        {host_int, nullptr, {"100/7", "2"}, 0, "int c[14][2];\n", 102, 0, 14, 2, 0},
        {host_double, nullptr, {}, 0, "double c;\n", 105, 0, 0, 0, 0},
        {host_date, nullptr, {}, 0, "long c;\n", 110, 0, 0, 0, 0},
        {host_locator, nullptr, {}, 0, "loc_t c;\n", 113, 0, 0, 0, 0},
        {host_decimal, nullptr, {}, 0, "dec_t c;\n", 107, 16 * 256 + 255, 0, 0, 0},
        {host_datetime, nullptr, {}, 0, "dtime_t c;\n", 112, 0, 0, 0, 0},
        {host_interval, nullptr, {}, 0, "intrvl_t c;\n", 115, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.expected);
        // All rows reuse the name c at the same level. Without a fresh table the second row would
        // raise the redeclaration warning -33011 and fail the check after the loop.
        symtab_reset();
        decl_begin();
        decl_type_basic(r.code, r.written);
        declarator("c", r.dims, r.stars);
        decl_end(test_diag);
        // Reading the output also restarts the capture, so a row is compared with its own text
        // alone.
        EXPECT_EQ(output(), r.expected);
        sym_entry* e = find_variable("c");
        // The fatal form is needed because the following lines dereference the entry.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type_code, r.type_code);
        EXPECT_EQ(e->length, r.length);
        EXPECT_EQ(e->first_dim, r.first_dim);
        EXPECT_EQ(e->array_dims, r.array_dims);
        EXPECT_EQ(e->pointer_depth, r.pointer_depth);
    }
    // Read once after the loop, so a diagnostic from any row fails the test here without naming
    // the row.
    EXPECT_TRUE(diags().empty());
}

// The storage class and qualifier are written once in front of the type and apply to both
// declarators, while the star and the dimension belong to b alone. The comma between them comes
// from decl_declarator_begin.
TEST_F(DeclTest, StorageClassesQualifiersAndSeveralDeclarators) {
    decl_begin();
    decl_storage_class(storage_static, "static");
    decl_type_qualifier("const");
    decl_type_basic(host_int, nullptr);
    declarator("a");
    declarator("b", {"4"}, 1);
    decl_end(test_diag);
    EXPECT_EQ(output(), "static const int a, *b[4];\n");
    EXPECT_EQ(find_variable("b")->storage_class, storage_static);

    decl_begin();
    // The action takes the string with its quotes and writes the content without them. The VARDCL
    // form also sets the storage class to extern, although no storage word was given.
    decl_storage_string("\"_NE_VARDCL(x)\"");
    decl_type_basic(host_long, nullptr);
    declarator("e");
    decl_end(test_diag);
    EXPECT_EQ(output(), "_NE_VARDCL(x) long e;\n");
    EXPECT_EQ(find_variable("e")->storage_class, storage_extern);
}

// After decl_initializer the rest of the declaration counts as copied text, so further declarator
// actions must neither write nor enter anything until decl_end. The b in the expected output comes
// from the initializer text; if the actions wrote too, it would appear twice.
TEST_F(DeclTest, InitializerCopiesTheRestAndEntersOnlyTheFirst) {
    decl_begin();
    decl_type_basic(host_int, nullptr);
    declarator("a", {}, 0, 1);
    // The text keeps its own leading blank, which follows the " = " written by the action. That is
    // why two blanks are expected before the 1.
    decl_initializer(" 1, b");
    decl_declarator_begin(); // what a grammar that went on parsing would call
    decl_declarator_name("b");
    decl_declarator_end(test_diag, 0);
    decl_end(test_diag);
    EXPECT_EQ(output(), "int a =  1, b;\n");
    EXPECT_NE(find_variable("a"), nullptr);
    EXPECT_EQ(find_variable("b"), nullptr);
}

// The length of a decimal or money variable packs precision * 256 + scale, so decimal(8,2) is 8 *
// 256 + 2 = 2050. A missing precision counts as 16. A missing scale is stored as 255 for decimal,
// while money takes the value of money_scale(). A length of -1 in a row means the type is refused.
TEST_F(DeclTest, DecimalAndMoneyEncodings) {
    struct row {
        int code;
        const char *p, *s;
        int length;
        std::vector<std::string> diags;
    };
    // Asking the function instead of writing a number keeps the expected money length in step with
    // the default scale in force.
    const int ms = money_scale();
    const row rows[] = {
        {host_decimal, "8", "2", 8 * 256 + 2, {}},
        {host_decimal, "8", nullptr, 8 * 256 + 255, {}},
        {host_decimal, nullptr, nullptr, 16 * 256 + 255, {}},
        {host_money, "10", "4", 10 * 256 + 4, {}},
        {host_money, nullptr, nullptr, 16 * 256 + ms, {}},
        {host_decimal, "33", nullptr, -1, {"E-33012"}},
        {host_decimal, "0", nullptr, -1, {"E-33012"}},
        {host_money, "4", "5", -1, {"E-33044"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.p ? r.p : "-") + "," + (r.s ? r.s : "-"));
        symtab_reset();
        decl_begin();
        int rc = decl_type_decimal(test_diag, r.code, r.p, r.s);
        // A type action that returned 1 has already reported its error, so the test does what the
        // grammar does: it skips the declarators and recovers.
        if (rc) {
            decl_recover();
        } else {
            declarator("d");
            decl_end(test_diag);
        }
        EXPECT_EQ(diags(), r.diags);
        if (r.length >= 0) {
            EXPECT_EQ(output(), "dec_t d;\n");
            ASSERT_NE(find_variable("d"), nullptr);
            EXPECT_EQ(find_variable("d")->length, r.length);
            EXPECT_EQ(find_variable("d")->type_code, r.code);
        } else {
            EXPECT_EQ(rc, 1);
            // Text already written is not taken back by recovery, so it is read and dropped here
            // to keep it out of a later comparison.
            output();
        }
    }
}

// The qualifier stored as length is digits * 256 + first field * 16 + last field. DATETIME YEAR TO
// DAY has 4 + 2 + 2 digits and fields 0 and 4, giving 8 * 256 + 4 = 2052. INTERVAL DAY(3) TO
// SECOND has 3 + 2 + 2 + 2 digits and fields 4 and 10, giving 9 * 256 + 74 = 2378.
TEST_F(DeclTest, QualifierCodes) {
    struct row {
        int code, first;
        const char* first_prec;
        int last;
        const char* last_prec;
        int qualifier; // 0: the declaration is refused
        std::vector<std::string> diags;
    };
    // A FRACTION at the end has code 10 plus its digits, three when none are given. Some rows
    // report an error and still define the variable with a repaired qualifier: FRACTION(6) falls
    // back to code 10 with 14 digits, and the precision after DAY is ignored. The last two rows
    // have no usable field range and are refused.
    const row rows[] = {
        {host_datetime, field_year, nullptr, field_day, nullptr, 2052, {}},
        {host_interval, field_day, "3", field_second, nullptr, 2378, {}},
        {host_interval, field_hour, nullptr, field_second, nullptr, 1642, {}},
        {host_datetime,
         field_hour,
         nullptr,
         field_fraction,
         nullptr,
         (13 - 6 + 2) * 256 + 6 * 16 + 13,
         {}},
        {host_datetime, field_year, nullptr, field_fraction, "5", (15 + 4) * 256 + 15, {}},
        {host_datetime, field_year, nullptr, field_fraction, "6", (10 + 4) * 256 + 10, {"E-1261"}},
        {host_datetime, field_year, nullptr, field_day, "2", 2052, {"E-1268"}},
        {host_interval,
         field_fraction,
         "2",
         field_fraction,
         nullptr,
         3 * 256 + 12 * 16 + 13,
         {"E-1268"}},
        // An interval from YEAR or MONTH may not reach DAY.
        {host_interval, field_year, nullptr, field_day, nullptr, 0, {"E-1268"}},
        {host_datetime, field_day, nullptr, field_year, nullptr, 0, {"E-1268"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.qualifier);
        symtab_reset();
        decl_begin();
        // An extern variable is not automatic, so decl_end has no qualifier statements to add and
        // the row tests the qualifier code alone.
        decl_storage_class(storage_extern, "extern");
        int rc = decl_type_qualified(test_diag, r.code, r.first, r.first_prec, r.last, r.last_prec);
        EXPECT_EQ(diags(), r.diags);
        if (r.qualifier == 0) {
            EXPECT_EQ(rc, 1);
            decl_recover();
        } else {
            // A reported error does not imply a refusal: the repaired rows must return 0 so that
            // parsing goes on to the declarators.
            EXPECT_EQ(rc, 0);
            declarator("q");
            decl_end(test_diag);
            ASSERT_NE(find_variable("q"), nullptr);
            EXPECT_EQ(find_variable("q")->length, r.qualifier);
        }
        output();
    }
}

// Nests one tagged structure in an untagged one. The braces stand two columns and the members four
// columns deeper than the structure's keyword, so the inner body's member starts at column eight.
TEST_F(DeclTest, StructureBodyIndentationAndGeneratedTag) {
    decl_begin();
    decl_struct_head(host_struct, nullptr, nullptr);
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_basic(host_int, nullptr);
    declarator("a");
    decl_member_end();
    decl_member_begin();
    decl_struct_head(host_struct, nullptr, "inner");
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_basic(host_string, nullptr);
    declarator("s", {"8"});
    decl_member_end();
    decl_struct_close();
    declarator("in");
    decl_member_end();
    decl_struct_close();
    declarator("s");
    decl_end(test_diag);
    EXPECT_EQ(output(), "struct\n"
                        "  {\n"
                        "    int a;\n"
                        "    struct inner\n"
                        "      {\n"
                        "        char s[8];\n"
                        "      }  in;\n"
                        "  }  s;\n");
    EXPECT_TRUE(diags().empty());
    // An untagged structure is written without a tag but entered under a generated one. The number
    // is 0 because the fixture's decl_reset restarts the counter for the test.
    sym_entry* tag = find_type("___struct_tag_name_0");
    ASSERT_NE(tag, nullptr);
    // The count covers direct members, a and in. The s inside the inner body belongs to the tag
    // inner, which is also why it does not clash with the variable s.
    EXPECT_EQ(tag->member_count, 2);
    sym_entry* s = find_variable("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type_code, host_struct);
    EXPECT_EQ(s->base, tag);
    // The lookup goes one level at a time: first the member in of the variable, then s through the
    // entry found for that member.
    sym_entry* in = find_member(s, "in");
    ASSERT_NE(in, nullptr);
    sym_entry* str = find_member(in, "s");
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(str->type_code, host_string);
    EXPECT_EQ(str->length, 8);
    EXPECT_EQ(find_member(s, "nothing"), nullptr);
    EXPECT_NE(find_type("inner"), nullptr);
}

// Opens one structure body named tag with a member of type "struct member_tag"
// (a pointer when stars > 0) and closes it.
void struct_with_member(const char* tag, const char* member_tag, int stars) {
    decl_begin();
    decl_struct_head(host_struct, nullptr, tag);
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_struct_head(host_struct, nullptr, member_tag);
    // The tag may be the structure still being defined, a finished one, or one not seen yet, which
    // then becomes a forward tag.
    decl_struct_reference(test_diag);
    declarator("m", {}, stars);
    decl_member_end();
    decl_struct_close();
    decl_end(test_diag);
}

// The cases share one symbol table and build on each other, so their tags must differ except where
// a clash is intended. Reading diags() empties the capture, and a case therefore sees its own
// messages only if the case before it read its messages.
TEST_F(DeclTest, StructureErrors) {
    // A structure that contains itself; through a pointer it may.
    struct_with_member("self", "self", 0);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33014 self"});
    // The faulty member is dropped but the body is closed normally, so the tag exists with no
    // members.
    EXPECT_EQ(find_type("self")->member_count, 0);
    struct_with_member("node", "node", 1);
    EXPECT_TRUE(diags().empty());
    sym_entry* node = find_type("node");
    ASSERT_EQ(node->member_count, 1);
    // The pointer member leads back to the structure's own members.
    EXPECT_EQ(entry_members(node->members), node->members);

    // A second member of the same name; a tag defined twice.
    decl_begin();
    decl_struct_head(host_struct, nullptr, "twice");
    decl_struct_open(test_diag);
    for (int i = 0; i < 2; ++i) {
        decl_member_begin();
        decl_type_basic(host_int, nullptr);
        declarator("x");
        decl_member_end();
    }
    decl_struct_close();
    decl_end(test_diag);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33009 x"});
    // The second body is still read, so the declaration goes on.
    struct_with_member("twice", "other", 1);
    // The repeated tag raises a warning and then an error, yet the new body is stored under it: m
    // from the second definition can be found afterwards.
    EXPECT_EQ(diags(), (std::vector<std::string>{"W-33011 twice", "E-33050 twice"}));
    EXPECT_NE(find_member(find_type("twice"), "m"), nullptr);

    // Eighteen nested bodies: the 17th and 18th are reported and define
    // nothing, and every "}" still finds its body.
    decl_begin();
    for (int i = 0; i < 18; ++i) {
        // The outermost structure starts the declaration itself, so decl_member_begin is called
        // for the nested ones only.
        if (i > 0) decl_member_begin();
        decl_struct_head(host_struct, nullptr, nullptr);
        EXPECT_EQ(decl_struct_open(test_diag), 0);
    }
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(decl_struct_close(), 0);
        declarator("m");
        // The loop closes from the inside out. The first 17 declarators are members of the body
        // around them; the last, at i = 17, is the variable m and is ended by decl_end.
        if (i < 17) decl_member_end();
    }
    decl_end(test_diag);
    EXPECT_EQ(diags(), (std::vector<std::string>{"E-33027 16", "E-33027 16"}));
    // The 16 recorded bodies took the numbers 0 to 15, as the earlier structures of this test all
    // had tags. A tag numbered 16 would mean that a body past the limit was entered.
    EXPECT_EQ(find_type("___struct_tag_name_16"), nullptr);
    sym_entry* deepest = find_type("___struct_tag_name_15");
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->member_count, 1); // the member of the unrecorded type
    EXPECT_EQ(find_variable("m")->type_code, host_struct);
    // The next declaration starts at the left margin again.
    output();
    basic(host_int, {d("after")});
    EXPECT_EQ(output(), "int after;\n");
}

TEST_F(DeclTest, ForwardTagGetsItsMembersWhenDefined) {
    decl_begin();
    decl_struct_head(host_struct, nullptr, "later");
    decl_struct_reference(test_diag);
    declarator("p", {}, 1);
    decl_end(test_diag);
    // Defining the tag must fill the entry that p already refers to rather than make a new one;
    // otherwise p would still lead to a structure without members.
    struct_with_member("later", "other", 1);
    sym_entry* p = find_variable("p");
    ASSERT_NE(p, nullptr);
    EXPECT_NE(find_member(p, "m"), nullptr);
    EXPECT_EQ(forward_tag_list.count, 1); // "other" is still only used
}

// The longest accepted name has 132 characters. All three names stand in one declaration, which
// also shows that dropping the first two declarators does not stop the third from being entered.
TEST_F(DeclTest, NamesTooLongAndRedeclarations) {
    std::string n133(133, 'n'), n200(200, 'x'), n132(132, 'k');
    basic(host_int, {d(n133.c_str()), d(n200.c_str()), d(n132.c_str())});
    EXPECT_EQ(diags(), (std::vector<std::string>{"E-33025 " + n133, "E-33025 " + n200}));
    EXPECT_EQ(find_variable(n133.c_str()), nullptr);
    EXPECT_NE(find_variable(n132.c_str()), nullptr);

    basic(host_int, {d("v")});
    basic(host_int, {d("v")});
    // A repeated variable at the same level is a warning, not an error. The cases after it raise
    // nothing: a definition following an extern declaration, and the same name in an inner scope.
    EXPECT_EQ(diags(), std::vector<std::string>{"W-33011 v"});
    decl_begin();
    decl_storage_class(storage_extern, "extern");
    decl_type_basic(host_int, nullptr);
    declarator("x");
    decl_end(test_diag);
    basic(host_int, {d("x")});
    scope_push(test_diag);
    basic(host_int, {d("v")});
    scope_pop(test_diag);
    EXPECT_TRUE(diags().empty());
}

TEST_F(DeclTest, TypedefNames) {
    decl_begin();
    decl_typedef();
    decl_type_basic(host_char, nullptr);
    declarator("name_t", {"20"});
    decl_end(test_diag);
    decl_begin();
    decl_type_name(test_diag, "name_t");
    declarator("n");
    declarator("list", {"5"});
    decl_end(test_diag);
    EXPECT_EQ(output(), "typedef char name_t[20];\nname_t n, list[5];\n");
    sym_entry* n = find_variable("n");
    EXPECT_EQ(n->type_code, host_char);
    // The variable's own length stays 0 because the 20 belongs to the typedef; resolve_length
    // follows the typedef to find it. Code that needs the size of such a variable cannot read the
    // field directly.
    EXPECT_EQ(n->length, 0);
    EXPECT_EQ(resolve_length(n), 20);
    EXPECT_EQ(n->array_dims, 1);
    sym_entry* list = find_variable("list");
    // The dimensions of the typedef and the declarator add up: name_t list[5] is treated like char
    // list[5][20], with two dimensions and 5 as the first.
    EXPECT_EQ(list->array_dims, 2);
    EXPECT_EQ(list->first_dim, 5);

    // A typedef of a structure, used as a type.
    decl_begin();
    decl_typedef();
    decl_struct_head(host_struct, nullptr, "pt");
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_basic(host_int, nullptr);
    declarator("x");
    decl_member_end();
    decl_struct_close();
    declarator("point");
    decl_end(test_diag);
    decl_begin();
    decl_type_name(test_diag, "point");
    declarator("origin");
    decl_end(test_diag);
    sym_entry* o = find_variable("origin");
    EXPECT_EQ(o->type_code, host_struct);
    EXPECT_NE(find_member(o, "x"), nullptr);
    EXPECT_TRUE(diags().empty());

    // Defined twice, too many dimensions, unknown; a tag and a typedef may
    // share a name.
    decl_begin();
    decl_typedef();
    decl_type_basic(host_int, nullptr);
    declarator("point");
    // Two dimensions in a typedef give the warning -33207. It follows the error for point because
    // declarators are checked in source order, and that error does not end the declaration.
    declarator("grid", {"2", "2"});
    decl_end(test_diag);
    decl_begin();
    EXPECT_EQ(decl_type_name(test_diag, "nosuch"), 1);
    decl_recover();
    decl_begin();
    decl_typedef();
    decl_struct_head(host_struct, nullptr, "pt");
    decl_struct_reference(test_diag);
    declarator("pt");
    decl_end(test_diag);
    EXPECT_EQ(diags(),
              (std::vector<std::string>{"E-33050 point", "W-33207 grid", "E-33200 nosuch"}));
}

TEST_F(DeclTest, ScopesHideAndRestore) {
    basic(host_int, {d("v")});
    sym_entry* outer = find_variable("v");
    scope_push(test_diag);
    basic(host_long, {d("v"), d("inner")});
    EXPECT_EQ(find_variable("v")->type_code, host_long);
    EXPECT_EQ(scope_level(), 1);
    scope_pop(test_diag);
    // Compares the pointers, so the outer entry itself must be visible again, not an equal copy of
    // it.
    EXPECT_EQ(find_variable("v"), outer);
    EXPECT_EQ(find_variable("inner"), nullptr);
    EXPECT_EQ(variable_list.count, 1);

    // 33 levels: the 33rd is reported, and popping all of them empties the
    // inner declarations, even those made past the limit.
    for (int i = 0; i < 33; ++i)
        scope_push(test_diag);
    basic(host_int, {d("deep")});
    // The level keeps counting past the limit of 32, so that the 33 pops below match the 33 pushes
    // and end at level 0.
    EXPECT_EQ(scope_level(), 33);
    for (int i = 0; i < 33; ++i)
        scope_pop(test_diag);
    EXPECT_EQ(find_variable("deep"), nullptr);
    // One pop too many is reported as -33204 and leaves the level at 0 instead of making it
    // negative.
    scope_pop(test_diag);
    EXPECT_EQ(diags(), (std::vector<std::string>{"E-33026 32", "E-33204"}));
    EXPECT_EQ(scope_level(), 0);
    EXPECT_EQ(find_variable("v"), outer);
}

// The parameter block's scope opens at the word PARAMETER and is taken over by the brace of the
// function body, so the parameters stay visible in the body and vanish at its closing brace.
TEST_F(DeclTest, ParameterBlockOwnsTheFunctionBody) {
    decl_begin();
    EXPECT_EQ(decl_parameter(test_diag), 0);
    decl_type_basic(host_char, nullptr);
    declarator("name", {""});
    decl_end(test_diag);
    basic(host_int, {d("count")}); // inside the block, without the word
    EXPECT_EQ(output(), "char name[];\nint count;\n");
    EXPECT_EQ(scope_level(), 1);
    EXPECT_EQ(find_variable("name")->is_parameter, 1);
    EXPECT_EQ(find_variable("count")->is_parameter, 1);
    scope_brace_open(test_diag); // the function body
    // Still level 1: the brace reused the parameter scope. A second scope here would leave one
    // open after the closing brace.
    EXPECT_EQ(scope_level(), 1);
    decl_begin();
    EXPECT_EQ(decl_parameter(test_diag), 1);
    decl_recover();
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33205"});
    scope_brace_close(test_diag);
    EXPECT_EQ(scope_level(), 0);
    EXPECT_EQ(find_variable("name"), nullptr);
    // With no parameter block before it, this brace opens a scope of its own, so the reuse above
    // was good for one brace only.
    scope_brace_open(test_diag);
    EXPECT_EQ(scope_level(), 1);
    scope_brace_close(test_diag);
}

// A reference gets its type from how the variable is used. A single character, whether c, s[3] or
// *p, becomes type 108 with length 1, while the whole array s stays 100 with length 20 and the
// bare pointer p stays 100 with length 0.
TEST_F(DeclTest, ReferencesCopyAndAdjustCharacterTypes) {
    basic(host_char, {d("c"), d("s", {"20"}), d("p", {}, 1)});
    basic(host_short, {d("ind")});
    struct row {
        const char* name;
        const char* text;
        int subscripts, derefs;
        int type_code, length;
    };
    const row rows[] = {
        {"c", "c", 0, 0, 108, 1}, {"s", "s", 0, 0, 100, 20}, {"s", "s[3]", 1, 0, 108, 1},
        {"p", "p", 0, 0, 100, 0}, {"p", "*p", 0, 1, 108, 1},
    };
    for (const row& r : rows) {
        sym_entry* e = find_variable(r.name);
        // The use counts are set on the variable's entry before the reference is added. The
        // entries of s and p are used twice with different counts, so the checks below hold only
        // if a reference keeps its own type and length.
        e->subscripts_used = static_cast<std::int16_t>(r.subscripts);
        e->derefs_used = static_cast<std::int16_t>(r.derefs);
        add_input_ref(test_diag, r.text, e, "ind", find_variable("ind"));
    }
    // Fatal because the loop below steps through the rows along with the list and would read past
    // the array if the list were longer.
    ASSERT_EQ(input_list.count, 5);
    const row* r = rows;
    for (sym_entry* ref = input_list.first; ref; ref = ref->next, ++r) {
        SCOPED_TRACE(r->text);
        EXPECT_STREQ(ref->name, r->text);
        EXPECT_EQ(ref->type_code, r->type_code);
        EXPECT_EQ(ref->length, r->length);
        EXPECT_STREQ(ref->indicator_text, "ind");
        ASSERT_NE(ref->indicator, nullptr);
        EXPECT_EQ(ref->indicator->type_code, host_short);
    }
    sym_entry* lit = add_input_value(test_diag, "'abc'");
    EXPECT_EQ(lit->type_code, host_string);
    EXPECT_EQ(lit->length, -1);
    // Freeing must also clear the count and the head, since the fixture's TearDown frees the same
    // list again.
    free_ref_list(&input_list);
    EXPECT_EQ(input_list.count, 0);
    EXPECT_EQ(input_list.first, nullptr);
    EXPECT_TRUE(diags().empty());
}

// The parameter opens a scope that stays open for the whole test, hence the scope_pop at the end.
TEST_F(DeclTest, ReferenceWarnings) {
    decl_begin();
    decl_parameter(test_diag);
    decl_type_basic(host_char, nullptr);
    declarator("buf", {}, 1);
    decl_end(test_diag);
    decl_begin();
    decl_struct_head(host_struct, nullptr, "r");
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_basic(host_int, nullptr);
    declarator("a");
    decl_member_end();
    decl_struct_close();
    declarator("rec");
    decl_end(test_diag);
    basic(host_short, {d("ind")});
    add_output_ref(test_diag, "buf", find_variable("buf"), nullptr, nullptr);
    add_input_ref(test_diag, "buf", find_variable("buf"), nullptr, nullptr);
    sym_entry* ref =
        add_output_ref(test_diag, "rec", find_variable("rec"), "ind", find_variable("ind"));
    // The pointer parameter is referenced as output and as input, yet -33208 appears once. The
    // structure reference given an indicator accounts for the second warning and still receives
    // its member list.
    EXPECT_EQ(diags(), (std::vector<std::string>{"W-33208 buf", "W-33046"}));
    EXPECT_EQ(ref->member_count, 1);
    EXPECT_STREQ(ref->members->name, "a");
    free_ref_list(&output_list);
    free_ref_list(&input_list);
    scope_pop(test_diag);
}

// Subtraction and division group from the left: 10-2-3 is 5, not 11, and 100/7/2 is 14/2 = 7.
// Literals follow C, so 010 is 8 and 08 is refused. 99999*99999 is 9999800001, beyond 32 bits, and
// counts as overflow even where long is wider.
TEST_F(DeclTest, DimensionValues) {
    struct row {
        const char* text;
        int ok;
        long value;
    };
    const row rows[] = {
        {"20", 1, 20},       {" (2 + 3) * 4 ", 1, 20},
        {"10-2-3", 1, 5},    {"100/7/2", 1, 7},
        {"-3+5", 1, 2},      {"0x10", 1, 16},
        {"010", 1, 8},       {"N", 0, 0},
        {"2*(3", 0, 0},      {"4/0", 0, 0},
        {"sizeof(x)", 0, 0}, {"99999*99999", 0, 0},
        {"08", 0, 0},        {"", 0, 0},
    };
    for (const row& r : rows) {
        long v = -1;
        EXPECT_EQ(dimension_value(r.text, &v), r.ok) << r.text;
        // The value is compared only on success; for refused text the test expects nothing of v.
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

} // namespace

namespace {

using namespace decl_fixture;

TEST_F(DeclTest, AnAbandonedBodyDoesNotSwallowTheNextDeclaration) {
    decl_begin();
    decl_struct_head(host_struct, nullptr, "cut");
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_basic(host_int, nullptr);
    // The unit ends here without recovery.
    output();
    // decl_begin has to discard the body left open above. Otherwise the new structure would be
    // written indented and v would be taken as a member of cut.
    decl_begin();
    decl_struct_head(host_struct, nullptr, "next");
    decl_struct_open(test_diag);
    decl_member_begin();
    decl_type_basic(host_int, nullptr);
    declarator("a");
    decl_member_end();
    decl_struct_close();
    declarator("v");
    decl_end(test_diag);
    EXPECT_EQ(output(), "struct next\n  {\n    int a;\n  }  v;\n");
    EXPECT_NE(find_member(find_variable("v"), "a"), nullptr);
    // The tag was entered when its body opened, but no member was completed and no closing brace
    // stored any, so it remains empty.
    EXPECT_EQ(find_type("cut")->member_count, 0);
}

} // namespace
