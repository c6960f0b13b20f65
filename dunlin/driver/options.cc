// The command line of dunlin; see options.h.
#include "dunlin/driver/options.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "dunlin/base/diag.h"
#include "dunlin/driver/separator.h"
#include "dunlin/source/directives.h"
#include "dunlin/sql/scanner.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

// Name and value of -ED keep at most this many characters each.
constexpr std::size_t define_part_max = 132;

// The target systems -t accepts.
constexpr const char* target_names[] = {"dos", "unix", "vms"};

option_outcome fatal(int status, message_id number, const char* arg1, const char* arg2 = nullptr) {
    option_outcome o;
    o.kind = option_outcome::fatal;
    o.status = status;
    o.number = number;
    o.arg1 = arg1;
    o.arg2 = arg2;
    return o;
}

option_outcome bad_option(const char* arg) {
    return fatal(2, dm_bad_option, arg);
}

// The decimal number at text (optional sign, then digits, then anything):
// true with the value, clamped to the int range, or false with no digits.
bool read_number(const char* text, int* out) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v <= 2147483648LL) v = v * 10 + (*p - '0');
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    if (v < -2147483647LL - 1) v = -2147483647LL - 1;
    *out = static_cast<int>(v);
    return true;
}

// Copies text into a path buffer: false when it does not fit.
bool copy_path(char* buffer, const char* text) {
    std::size_t n = std::strlen(text);
    if (n >= path_buffer_size) return false;
    std::memcpy(buffer, text, n + 1);
    return true;
}

// Joins up to three texts into a path buffer: false when they do not fit.
bool join_path(char* buffer, const char* a, const char* b, const char* c = "") {
    std::size_t na = std::strlen(a), nb = std::strlen(b), nc = std::strlen(c);
    if (na + nb + nc >= path_buffer_size) return false;
    std::memcpy(buffer, a, na);
    std::memcpy(buffer + na, b, nb);
    std::memcpy(buffer + na + nb, c, nc + 1);
    return true;
}

// One option; *i is advanced past an argument the option consumes.
option_outcome handle_option(run_context& run, int argc, char** argv, int* i) {
    diag_context& diag = run.diag;
    run_settings& settings = run.settings;
    const char* arg = argv[*i];
    const char* rest = arg + 2;
    const char* next = *i + 1 < argc ? argv[*i + 1] : nullptr;
    switch (arg[1]) {
    case '4':
        // Only the whole arguments "-4GL" and "-4gl"; any other, "/4GL"
        // included, is ignored.
        if (std::strcmp(arg, "-4GL") == 0 || std::strcmp(arg, "-4gl") == 0) settings.line_mode = 1;
        break;
    case 'E':
        if ((arg[2] != 'D' && arg[2] != 'U') ||
            option_define(run.defined_names, diag, settings, arg) != 0)
            return bad_option(arg);
        break;
    case 'G':
        settings.line_mode = 1;
        break;
    case 'g':
        settings.line_mode = 2;
        break;
    case 'I':
        if (*rest == '\0') return bad_option(arg);
        if (!add_include_dir(settings, rest)) return fatal(2, dm_out_of_memory, nullptr);
        break;
    case 'M':
    case 'm':
        if (std::strcmp(rest, "serr") == 0) diag.ms_error_format = 1;
        break;
    case 'P':
        settings.preprocess_only = 1;
        break;
    case 'a':
        if (std::strcmp(rest, "nsi") != 0) return bad_option(arg);
        settings.ansi_warnings = 1;
        break;
    case 'i':
        settings.i_flag = 1;
        break;
    case 'l':
        if (std::strcmp(rest, "ocal") == 0) {
            settings.local_names = 1;
        } else if (std::strncmp(rest, "w:", 2) == 0) {
            int width = 0;
            // A width below 1 would split lines before every character.
            if (!read_number(rest + 2, &width) || width < 1 || settings.tab_size >= width)
                return bad_option(arg);
            settings.line_width = width;
        } else if (std::strcmp(rest, "og") == 0 && next != nullptr) {
            if (!copy_path(settings.log_name, next)) return bad_option(arg);
            ++*i;
        } else {
            return bad_option(arg);
        }
        break;
    case 'n':
        // -nln and -nowarn are independent: neither undoes the other.
        if (std::strcmp(rest, "ln") == 0)
            settings.line_mode = 1;
        else if (std::strcmp(rest, "owarn") == 0)
            diag.no_warnings = 1;
        else
            return bad_option(arg);
        break;
    case 'p':
        if (next == nullptr || !copy_path(settings.output_dir, next)) return bad_option(arg);
        ++*i;
        break;
    case 't':
        if (std::strncmp(rest, "s:", 2) == 0) {
            int size = 0;
            // A tab size below 1 would divide by zero in the column count.
            if (!read_number(rest + 2, &size) || size < 1 || size >= settings.line_width)
                return bad_option(arg);
            settings.tab_size = size;
        } else if (std::strcmp(rest, "hread") == 0) {
            settings.thread_safe = 1;
        } else {
            if (next == nullptr) return fatal(2, dm_unknown_target_system, "C", "(null)");
            // The generated code is the same for every target system: the
            // name is only checked.
            bool found = false;
            for (const char* name : target_names)
                if (std::strcmp(name, next) == 0) found = true;
            if (!found) return fatal(2, dm_unknown_target_system, "C", next);
            ++*i;
        }
        break;
    case 'x':
        if (std::strcmp(rest, "open") == 0) settings.xopen_mode = 1;
        break;
    default:
        // Unknown letters, and "-" or "/" alone, are ignored.
        break;
    }
    return option_outcome{};
}

// "-" starts an option, and so does "/" as on systems where it is no
// directory separator; here a "/" argument that holds another "/" or ends in
// ".ec" is an absolute path (the input file), as "/G" and "/nln" never are.
bool is_option(const char* arg) {
    if (arg[0] == '-') return true;
    if (arg[0] != '/') return false;
    if (std::strchr(arg + 1, '/') != nullptr) return false;
    std::size_t n = std::strlen(arg);
    return !(n >= 3 && arg[n - 3] == '.' && (arg[n - 2] | 0x20) == 'e' &&
             (arg[n - 1] | 0x20) == 'c');
}

// Derives files.base_name, files.stem and the output names from files.input_name.
option_outcome derive_names(run_context& run, const char* typed) {
    run_settings& settings = run.settings;
    run_files& files = run.files;
    if (!copy_path(files.input_name, typed)) return bad_option(typed);
    text_copy(path_last_component(files.input_name), files.base_name);
    // Folded by the client locale for the extension test and the derived
    // names only; the file itself is opened under the name as typed.
    text_to_lower(files.base_name);
    char* dot = std::strrchr(files.base_name, '.');
    const char* extension = dot != nullptr ? dot : "";
    if (std::strcmp(extension, ".ec") != 0) return fatal(5, dm_input_not_ec, extension);
    std::size_t stem_len = static_cast<std::size_t>(dot - files.base_name);
    std::memcpy(files.stem, files.base_name, stem_len);
    files.stem[stem_len] = '\0';
    if (settings.preprocess_only && !join_path(files.ic_name, files.stem, ".ic"))
        return bad_option(typed);
    if (settings.local_names) {
        if (!join_path(settings.local_prefix, files.stem, "_")) return bad_option(typed);
        settings.local_prefix_len = static_cast<int>(std::strlen(settings.local_prefix));
    }
    char file_part[path_buffer_size];
    bool fits = join_path(file_part, files.stem, ".c") &&
                (settings.output_dir[0] == '\0'
                     ? join_path(files.output_name, file_part, "")
                     : join_path(files.output_name, settings.output_dir, dir_separator, file_part));
    if (!fits) return bad_option(typed);
    run.diag.file = files.input_name;
    return option_outcome{};
}

} // namespace

option_outcome options_parse(run_context& run, int argc, char** argv) {
    if (argc <= 1) {
        option_outcome o;
        o.kind = option_outcome::usage;
        return o;
    }
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        if (!is_option(arg)) break;
        if (arg[1] == '\0') continue;
        option_outcome o = handle_option(run, argc, argv, &i);
        if (o.kind != option_outcome::ok) return o;
    }
    if (i >= argc) return fatal(2, dm_no_input_file, nullptr);
    return derive_names(run, argv[i]);
}

void parse_options(run_context& run, int argc, char** argv) {
    option_outcome o = options_parse(run, argc, argv);
    if (o.kind == option_outcome::usage) {
        diag_notice(msg(dm_usage));
        diag_notice(msg(dm_options_text));
        std::exit(0);
    }
    if (o.kind == option_outcome::fatal)
        diag_fatal(run.diag, o.status, msg(o.number), o.arg1, o.arg2);
}

int add_include_dir(run_settings& settings, const char* dir) {
    try {
        settings.include_dirs.emplace_back(dir);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int option_define(name_table& names, diag_context& diag, const run_settings& settings,
                  const char* arg) {
    // arg is "-EDname[=value]" or "-EUname" (either prefix character).
    const char* body = arg + 3;
    const char* eq = std::strchr(body, '=');
    std::size_t name_len = eq != nullptr ? static_cast<std::size_t>(eq - body) : std::strlen(body);
    if (name_len > define_part_max) name_len = define_part_max;
    char name[define_part_max + 1];
    std::memcpy(name, body, name_len);
    name[name_len] = '\0';
    if (arg[2] == 'U') {
        undefine_option(names, diag, name);
        return 0;
    }
    char value[define_part_max + 1] = "";
    if (eq != nullptr) {
        std::size_t value_len = std::strlen(eq + 1);
        if (value_len > define_part_max) value_len = define_part_max;
        std::memcpy(value, eq + 1, value_len);
        value[value_len] = '\0';
    }
    return define_name(names, diag, scan_setup{settings.delim_ident, 0, &diag}, name, value) != 0
               ? 1
               : 0;
}
