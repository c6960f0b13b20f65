// The scripted backend: events come from a file, one a line, and what the
// program shows goes to standard output as a transcript, for tests.
//
// Events ("#" starts a comment; ID is a control or command id):
//   menu ID          choose a command of the main window's menu
//   set ID TEXT      replace an edit's text as typing would (TEXT to the end
//                    of the line, C escapes allowed; the typing limit applies)
//   click ID         press a button of the active dialog
//   answer WORD      queue yes, no, ok or cancel for the next message box
//   select ID N      choose item N (from 0) of a list or combo
//   show ID          writes "field ID: TEXT"
//   state ID         writes "control ID: enabled" or "disabled"
//   list ID          writes "item ID: TEXT" for each item
//   close            a close request to the main window
// An event that cannot apply (a disabled or missing control, a menu while a
// dialog is open) writes "refused EVENT ID". At the end of the script open
// dialogs hear Esc and are ended with 2 if they stay, and the main window is
// closed with the question answered Yes.
//
// Transcript lines: dialog "CAPTION" opened, dialog "CAPTION" closed N,
// box "CAPTION" "TEXT" ICON BUTTONS then answer WORD (answer default when
// none was queued or the queued one is not among the box's buttons),
// draw X Y "TEXT", start "COMMAND LINE", beep, exit N.
#include "backend.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

namespace ui {

namespace {

const char* const icon_words[] = {"none", "information", "stop", "question", "exclamation"};
const char* const buttons_words[] = {"ok", "okcancel", "yesno"};

struct answer_word {
    const char* word;
    int id;
};
const answer_word answer_words[] = {
    {"ok", UI_ID_OK}, {"cancel", UI_ID_CANCEL}, {"yes", UI_ID_YES}, {"no", UI_ID_NO}};

const char* answer_name(int id) {
    for (const answer_word& a : answer_words)
        if (a.id == id) return a.word;
    return "?";
}

bool answer_fits(int id, ui_buttons b) {
    switch (b) {
    case UI_BUTTONS_OK:
        return id == UI_ID_OK;
    case UI_BUTTONS_OKCANCEL:
        return id == UI_ID_OK || id == UI_ID_CANCEL;
    case UI_BUTTONS_YESNO:
        return id == UI_ID_YES || id == UI_ID_NO;
    }
    return false;
}

int default_answer(ui_buttons b) {
    return b == UI_BUTTONS_YESNO ? UI_ID_YES : UI_ID_OK;
}

// A text with C escapes for the quote, the backslash and control
// characters; other bytes as they are.
std::string escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03o", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string quoted(const std::string& s) {
    return "\"" + escaped(s) + "\"";
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char e = s[++i];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'a':
            out += '\a';
            break;
        case 'x': {
            int v = 0, n = 0;
            while (n < 2 && i + 1 < s.size() && hex_value(s[i + 1]) >= 0)
                v = v * 16 + hex_value(s[++i]), n++;
            out += static_cast<char>(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int v = e - '0', n = 1;
                while (n < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7')
                    v = v * 8 + (s[++i] - '0'), n++;
                out += static_cast<char>(v);
            } else {
                out += e;
            }
        }
    }
    return out;
}

bool to_int(const std::string& s, int* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    *v = static_cast<int>(n);
    return true;
}

struct event {
    std::string word; // the event's name
    std::string id;   // its first argument as written
    std::string rest; // what follows the id
};

class script_backend : public backend {
  public:
    script_backend(std::ifstream in, std::string path) : in_(std::move(in)), path_(path) {}

    void run_main(ui_app& app) override {
        event e;
        while (!app.quit) {
            if (!next(&e)) {
                end_script();
                request_close(&app);
                if (!app.quit) ui_quit(&app, 0);
                return;
            }
            apply(app, nullptr, e);
        }
    }

    void run_dialog(ui_app& app, ui_dialog& d) override {
        event e;
        while (!d.ended) {
            if (!next(&e)) {
                end_script();
                press(&d, UI_ID_CANCEL);
                if (!d.ended) ui_dialog_end(&d, UI_ID_CANCEL);
                return;
            }
            apply(app, &d, e);
        }
    }

    void dialog_opened(ui_app&, ui_dialog& d) override {
        write("dialog " + quoted(d.res->caption) + " opened");
    }

    void dialog_closed(ui_app&, ui_dialog& d) override {
        write("dialog " + quoted(d.res->caption) + " closed " + std::to_string(d.result));
    }

    int message(ui_app&, const char* caption, const char* text, ui_icon icon,
                ui_buttons buttons) override {
        write("box " + quoted(caption) + " " + quoted(text) + " " + icon_words[icon] + " " +
              buttons_words[buttons]);
        if (answers_.empty() && ending_ && buttons == UI_BUTTONS_YESNO) {
            write("answer yes");
            return UI_ID_YES;
        }
        if (!answers_.empty()) {
            int a = answers_.front();
            answers_.pop_front();
            if (answer_fits(a, buttons)) {
                write(std::string("answer ") + answer_name(a));
                return a;
            }
        }
        write("answer default");
        return default_answer(buttons);
    }

    void draw(ui_app&, const drawn_text& t) override {
        write("draw " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + quoted(t.text));
    }

    void beep(ui_app&) override { write("beep"); }

    int start(ui_app&, const char* command_line) override {
        write("start " + quoted(command_line));
        return 0;
    }

    void changed(ui_app&, ui_dialog&) override {}

    void finished(ui_app&, int code) override { write("exit " + std::to_string(code)); }

  private:
    // From the end of the script on, every question is answered Yes.
    void end_script() {
        ending_ = true;
        answers_.clear();
    }

    void write(const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void complain(const std::string& what) {
        std::fprintf(stderr, "%s:%d: %s\n", path_.c_str(), line_, what.c_str());
    }

    // The next event, or false at the end of the script.
    bool next(event* e) {
        if (at_end_) return false;
        std::string s;
        while (std::getline(in_, s)) {
            line_++;
            if (!s.empty() && s.back() == '\r') s.pop_back();
            size_t i = s.find_first_not_of(" \t");
            if (i == std::string::npos || s[i] == '#') continue;
            size_t j = s.find_first_of(" \t", i);
            e->word = s.substr(i, j == std::string::npos ? std::string::npos : j - i);
            // Only set keeps the rest of its line as it is; the other
            // events may carry a trailing comment.
            if (e->word != "set") {
                size_t h = s.find('#', i);
                if (h != std::string::npos) s.erase(h);
                while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
                    s.pop_back();
            }
            e->id.clear();
            e->rest.clear();
            if (j != std::string::npos) {
                size_t k = s.find_first_not_of(" \t", j);
                if (k != std::string::npos) {
                    size_t m = s.find_first_of(" \t", k);
                    e->id = s.substr(k, m == std::string::npos ? std::string::npos : m - k);
                    if (m != std::string::npos) e->rest = s.substr(m + 1);
                }
            }
            return true;
        }
        at_end_ = true;
        return false;
    }

    void refuse(const event& e) { write("refused " + e.word + (e.id.empty() ? "" : " " + e.id)); }

    bool menu_has(ui_app& app, int id) {
        if (app.window == nullptr) return false;
        const ui_menu* m = find_menu(app.res, app.window->menu);
        for (int i = 0; m && i < m->entry_count; i++)
            if (m->entries[i].entry == UI_MENU_ITEM && m->entries[i].id == id) return true;
        return false;
    }

    void apply(ui_app& app, ui_dialog* d, const event& e) {
        int id = 0;
        bool has_id = to_int(e.id, &id);
        control* c = has_id ? find_control(d, id) : nullptr;
        if (e.word == "menu") {
            if (d || !has_id || !menu_has(app, id))
                refuse(e);
            else
                app.window->command(&app, id, app.data);
        } else if (e.word == "close") {
            if (d)
                refuse(e);
            else
                request_close(&app);
        } else if (e.word == "answer") {
            for (const answer_word& a : answer_words) {
                if (e.id == a.word) {
                    answers_.push_back(a.id);
                    return;
                }
            }
            complain("answer wants yes, no, ok or cancel");
        } else if (e.word == "set") {
            if (c == nullptr || c->kind != UI_EDIT || !c->enabled)
                refuse(e);
            else
                type_text(d, *c, unescape(e.rest));
        } else if (e.word == "click") {
            if (c == nullptr || !is_button(*c) || !c->enabled)
                refuse(e);
            else
                press(d, id);
        } else if (e.word == "select") {
            int n = -1;
            if (c == nullptr || (c->kind != UI_LISTBOX && c->kind != UI_COMBOBOX) || !c->enabled ||
                !to_int(e.rest, &n) || n < 0 || n >= static_cast<int>(c->items.size()))
                refuse(e);
            else
                choose(d, *c, n);
        } else if (e.word == "show") {
            if (c == nullptr) {
                refuse(e);
                return;
            }
            std::string text = c->text;
            if (c->kind == UI_LISTBOX || c->kind == UI_COMBOBOX)
                text = c->selection >= 0 ? c->items[static_cast<size_t>(c->selection)] : "";
            else if (c->res && (c->res->style & UI_STYLE_PASSWORD))
                text = std::string(char_count(&app, text), '*');
            write("field " + e.id + ": " + escaped(text));
        } else if (e.word == "state") {
            if (c == nullptr)
                refuse(e);
            else
                write("control " + e.id + ": " + (c->enabled ? "enabled" : "disabled"));
        } else if (e.word == "list") {
            if (c == nullptr) {
                refuse(e);
                return;
            }
            for (const std::string& item : c->items)
                write("item " + e.id + ": " + escaped(item));
        } else {
            complain("unknown event \"" + e.word + "\"");
        }
    }

    std::ifstream in_;
    std::string path_;
    int line_ = 0;
    bool at_end_ = false;
    bool ending_ = false;
    std::deque<int> answers_;
};

} // namespace

std::unique_ptr<backend> make_script_backend(const char* path, std::string* error) {
    // Read as bytes: the text of a set runs to the end of its line, whatever
    // it holds, and a carriage return before the newline is dropped above.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot read the script ") + path;
        return nullptr;
    }
#ifdef _WIN32
    // The transcript has the same bytes on every platform: one newline a line.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return std::make_unique<script_backend>(std::move(in), path);
}

} // namespace ui
