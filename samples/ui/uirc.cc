// uirc - turns a program's resource file (NAME.uir) into the C tables of
// ui_resource.h. The build runs it for every program; the output starts
// with a do-not-edit line.
//
//   uirc INPUT.uir OUTPUT.c SYMBOL
//
// The resource file holds one entry a line; "#" starts a comment outside
// quotes, texts are in double quotes with C escapes:
//
//   icon NAME "GLYPH"
//   strings
//     NUMBER "TEXT"
//   end
//   menu NAME
//     popup "TEXT"
//       item ID "TEXT"
//       separator
//     end
//   end
//   dialog NAME "CAPTION" X Y W H [font "FACE" SIZE]
//     KIND ID "TEXT" X Y W H [border] [hscroll] [password] [disabled] [limit N]
//   end
//
// KIND is ltext, ctext, rtext, edit, button, defbutton, listbox, combobox or
// icon (whose text names an icon entry).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct token {
    std::string text;
    bool quoted = false;
};

struct control {
    std::string kind;
    int id = 0;
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::string> styles;
    int limit = 0;
};

struct dialog {
    std::string name, caption, font;
    int x = 0, y = 0, w = 0, h = 0, font_size = 0;
    std::vector<control> controls;
};

struct menu_entry {
    std::string entry;
    int id = 0;
    std::string text;
};

struct menu {
    std::string name;
    std::vector<menu_entry> entries;
};

struct resources {
    std::vector<menu> menus;
    std::vector<dialog> dialogs;
    std::vector<std::pair<int, std::string>> strings;
    std::vector<std::pair<std::string, std::string>> icons;
};

struct reader {
    std::string file;
    int line = 0;
    bool failed = false;

    void error(const std::string& message) {
        std::cerr << file << ":" << line << ": " << message << "\n";
        failed = true;
    }
};

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line into words and quoted texts (escapes resolved).
bool split(reader& r, const std::string& s, std::vector<token>* out) {
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            i++;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            token t;
            t.quoted = true;
            i++;
            for (;;) {
                if (i >= s.size()) {
                    r.error("text not closed");
                    return false;
                }
                char d = s[i++];
                if (d == '"') break;
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                if (i >= s.size()) {
                    r.error("text not closed");
                    return false;
                }
                char e = s[i++];
                switch (e) {
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                case 'a':
                    t.text += '\a';
                    break;
                case 'x': {
                    int v = 0, n = 0;
                    while (n < 2 && i < s.size() && hex_value(s[i]) >= 0)
                        v = v * 16 + hex_value(s[i++]), n++;
                    t.text += static_cast<char>(v);
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        int v = e - '0', n = 1;
                        while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7')
                            v = v * 8 + (s[i++] - '0'), n++;
                        t.text += static_cast<char>(v);
                    } else {
                        t.text += e;
                    }
                }
            }
            out->push_back(t);
        } else {
            token t;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '"')
                t.text += s[i++];
            out->push_back(t);
        }
    }
    return true;
}

bool number(reader& r, const token& t, int* v) {
    char* end = nullptr;
    long n = std::strtol(t.text.c_str(), &end, 10);
    if (t.quoted || t.text.empty() || *end != '\0') {
        r.error("number expected, not \"" + t.text + "\"");
        return false;
    }
    *v = static_cast<int>(n);
    return true;
}

const char* const control_kinds[] = {"ltext",     "ctext",   "rtext",    "edit", "button",
                                     "defbutton", "listbox", "combobox", "icon"};
const char* const control_enums[] = {"UI_LTEXT",   "UI_CTEXT",    "UI_RTEXT",
                                     "UI_EDIT",    "UI_BUTTON",   "UI_DEFBUTTON",
                                     "UI_LISTBOX", "UI_COMBOBOX", "UI_ICONCTL"};
static_assert(sizeof control_kinds == sizeof control_enums, "one enum per control kind");

const char* const style_words[] = {"border", "password", "hscroll", "disabled"};
const char* const style_enums[] = {"UI_STYLE_BORDER", "UI_STYLE_PASSWORD", "UI_STYLE_HSCROLL",
                                   "UI_STYLE_DISABLED"};
static_assert(sizeof style_words == sizeof style_enums, "one enum per style");

int find_word(const char* const* words, size_t n, const std::string& w) {
    for (size_t i = 0; i < n; i++)
        if (w == words[i]) return static_cast<int>(i);
    return -1;
}

bool parse_control(reader& r, const std::vector<token>& t, control* c) {
    if (t.size() < 7 || !t[2].quoted) {
        r.error("control wants KIND ID \"TEXT\" X Y W H");
        return false;
    }
    c->kind = t[0].text;
    c->text = t[2].text;
    if (!number(r, t[1], &c->id) || !number(r, t[3], &c->x) || !number(r, t[4], &c->y) ||
        !number(r, t[5], &c->w) || !number(r, t[6], &c->h))
        return false;
    for (size_t i = 7; i < t.size(); i++) {
        if (t[i].text == "limit" && !t[i].quoted) {
            if (i + 1 >= t.size()) {
                r.error("limit wants a number");
                return false;
            }
            if (!number(r, t[++i], &c->limit)) return false;
        } else if (find_word(style_words, std::size(style_words), t[i].text) >= 0) {
            c->styles.push_back(t[i].text);
        } else {
            r.error("unknown style \"" + t[i].text + "\"");
            return false;
        }
    }
    return true;
}

bool parse(reader& r, std::istream& in, resources* res) {
    std::string line;
    enum { top, in_strings, in_menu, in_dialog } where = top;
    int popups = 0;
    while (std::getline(in, line)) {
        r.line++;
        std::vector<token> t;
        if (!split(r, line, &t)) continue;
        if (t.empty()) continue;
        const std::string& w = t[0].text;
        if (w == "end" && !t[0].quoted) {
            if (where == in_menu && popups > 0) {
                popups--;
                res->menus.back().entries.push_back({"UI_MENU_END", 0, ""});
            } else if (where == top) {
                r.error("end without an opening entry");
            } else {
                where = top;
            }
            continue;
        }
        switch (where) {
        case top:
            if (w == "icon" && t.size() == 3 && t[2].quoted) {
                res->icons.emplace_back(t[1].text, t[2].text);
            } else if (w == "strings" && t.size() == 1) {
                where = in_strings;
            } else if (w == "menu" && t.size() == 2) {
                res->menus.push_back({t[1].text, {}});
                where = in_menu;
                popups = 0;
            } else if (w == "dialog" && t.size() >= 7 && t[2].quoted) {
                dialog d;
                d.name = t[1].text;
                d.caption = t[2].text;
                if (!number(r, t[3], &d.x) || !number(r, t[4], &d.y) || !number(r, t[5], &d.w) ||
                    !number(r, t[6], &d.h))
                    continue;
                if (t.size() == 10 && t[7].text == "font" && t[8].quoted) {
                    d.font = t[8].text;
                    if (!number(r, t[9], &d.font_size)) continue;
                } else if (t.size() != 7) {
                    r.error("dialog wants NAME \"CAPTION\" X Y W H [font \"FACE\" SIZE]");
                    continue;
                }
                res->dialogs.push_back(d);
                where = in_dialog;
            } else {
                r.error("unknown entry \"" + w + "\"");
            }
            break;
        case in_strings: {
            int n = 0;
            if (t.size() != 2 || !t[1].quoted) {
                r.error("string wants NUMBER \"TEXT\"");
            } else if (number(r, t[0], &n)) {
                res->strings.emplace_back(n, t[1].text);
            }
            break;
        }
        case in_menu: {
            menu& m = res->menus.back();
            int id = 0;
            if (w == "popup" && t.size() == 2 && t[1].quoted) {
                m.entries.push_back({"UI_MENU_POPUP", 0, t[1].text});
                popups++;
            } else if (w == "separator" && t.size() == 1 && popups > 0) {
                m.entries.push_back({"UI_MENU_SEPARATOR", 0, ""});
            } else if (w == "item" && t.size() == 3 && t[2].quoted && popups > 0) {
                if (number(r, t[1], &id)) m.entries.push_back({"UI_MENU_ITEM", id, t[2].text});
            } else {
                r.error("menu wants popup \"TEXT\", item ID \"TEXT\" or separator inside a popup");
            }
            break;
        }
        case in_dialog: {
            if (find_word(control_kinds, std::size(control_kinds), w) < 0) {
                r.error("unknown control kind \"" + w + "\"");
                break;
            }
            control c;
            if (parse_control(r, t, &c)) res->dialogs.back().controls.push_back(c);
            break;
        }
        }
    }
    if (where != top) r.error("entry not closed by end");
    return !r.failed;
}

// A C string literal of raw bytes: printable ASCII stays, the rest is escaped.
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string emit(const resources& res, const std::string& input, const std::string& symbol) {
    std::ostringstream o;
    std::string base = input.substr(input.find_last_of('/') + 1);
    std::string program = base.substr(0, base.find('.'));
    o << "/* generated from " << base << " by uirc; do not edit */\n";
    o << "#include \"ui_resource.h\"\n\n";
    for (size_t m = 0; m < res.menus.size(); m++) {
        o << "static const struct ui_menu_res menu" << m << "[] = {\n";
        for (const menu_entry& e : res.menus[m].entries)
            o << "    {" << e.entry << ", " << e.id << ", " << literal(e.text) << "},\n";
        o << "};\n";
    }
    if (!res.menus.empty()) {
        o << "static const struct ui_menu menus[] = {\n";
        for (size_t m = 0; m < res.menus.size(); m++)
            o << "    {" << literal(res.menus[m].name) << ", menu" << m << ", "
              << res.menus[m].entries.size() << "},\n";
        o << "};\n";
    }
    for (size_t d = 0; d < res.dialogs.size(); d++) {
        if (res.dialogs[d].controls.empty()) continue;
        o << "static const struct ui_control_res dialog" << d << "[] = {\n";
        for (const control& c : res.dialogs[d].controls) {
            std::string styles;
            for (const std::string& s : c.styles) {
                if (!styles.empty()) styles += " | ";
                styles += style_enums[find_word(style_words, std::size(style_words), s)];
            }
            if (styles.empty()) styles = "0";
            o << "    {" << c.id << ", "
              << control_enums[find_word(control_kinds, std::size(control_kinds), c.kind)] << ", "
              << literal(c.text) << ", " << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ", "
              << styles << ", " << c.limit << "},\n";
        }
        o << "};\n";
    }
    if (!res.dialogs.empty()) {
        o << "static const struct ui_dialog_res dialogs[] = {\n";
        for (size_t d = 0; d < res.dialogs.size(); d++) {
            const dialog& g = res.dialogs[d];
            o << "    {" << literal(g.name) << ", " << literal(g.caption) << ", " << g.x << ", "
              << g.y << ", " << g.w << ", " << g.h << ", "
              << (g.font.empty() ? std::string("0") : literal(g.font)) << ", " << g.font_size
              << ", ";
            if (g.controls.empty())
                o << "0, 0},\n";
            else
                o << "dialog" << d << ", " << g.controls.size() << "},\n";
        }
        o << "};\n";
    }
    if (!res.strings.empty()) {
        o << "static const struct ui_string_res strings[] = {\n";
        for (const auto& s : res.strings)
            o << "    {" << s.first << ", " << literal(s.second) << "},\n";
        o << "};\n";
    }
    if (!res.icons.empty()) {
        o << "static const struct ui_icon_res icons[] = {\n";
        for (const auto& i : res.icons)
            o << "    {" << literal(i.first) << ", " << literal(i.second) << "},\n";
        o << "};\n";
    }
    o << "\nconst struct ui_resources " << symbol << " = {\n    " << literal(program) << ",\n";
    o << "    " << (res.menus.empty() ? "0" : "menus") << ", " << res.menus.size() << ",\n";
    o << "    " << (res.dialogs.empty() ? "0" : "dialogs") << ", " << res.dialogs.size() << ",\n";
    o << "    " << (res.strings.empty() ? "0" : "strings") << ", " << res.strings.size() << ",\n";
    o << "    " << (res.icons.empty() ? "0" : "icons") << ", " << res.icons.size() << ",\n";
    o << "};\n";
    return o.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: uirc INPUT.uir OUTPUT.c SYMBOL\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "uirc: cannot read " << argv[1] << "\n";
        return 1;
    }
    reader r;
    r.file = argv[1];
    resources res;
    if (!parse(r, in, &res)) return 1;
    std::string text = emit(res, argv[1], argv[3]);
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::cerr << "uirc: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
