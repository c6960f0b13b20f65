// The terminal backend over ncursesw. The main window fills the screen: a
// title line, the menu bar, the client area where drawn texts appear (8 by
// 16 pixels a cell) and a line of key hints. Dialogs are framed windows
// placed by their dialog units (a quarter of a column across, an eighth of a
// row down, rows rounded, relative to the client area) and moved or cut to fit
// the screen; message boxes are centred.
//
// Keys: F10 or Alt+letter opens a menu, arrows move in it, Enter chooses,
// Esc closes it; in a dialog Tab and Shift+Tab move between controls,
// Alt+letter acts on the control of that mnemonic (a label's goes to the
// control after it), Enter presses the focused button or else the default
// one, Esc asks for Cancel, arrows move in lists; Alt+F4 (or Ctrl+Q) asks
// the main window to close, and so does SIGTERM (once no dialog is open).
//
// Texts are in the client's code set (CLIENT_LOCALE) and are converted to
// the terminal's with iconv, typed characters back again.
#include "backend.h"

#include "launch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iconv.h>
#include <csignal>
#include <langinfo.h>
#include <unistd.h>

// This has to be set before the curses header is read, because the header declares get_wch,
// mvadd_wch, setcchar and the other wide-character calls used below on the strength of it.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace ui {

namespace {

// Rows count from the top of the screen. The client area runs from CLIENT_TOP to the row before
// LINES - 1, which holds the key hints.
enum { TITLE_ROW = 0, MENU_ROW = 1, CLIENT_TOP = 2, CELL_WIDTH_PX = 8, CELL_HEIGHT_PX = 16 };
// The first four are character codes as get_wch delivers them. KEY_ALT_F4 is of another kind: it
// is a function key number, to be passed through KEY_F() and compared with a curses key code.
enum { KEY_ESCAPE = 27, KEY_CTRL_Q = 17, KEY_CTRL_C = 3, KEY_TAB = 9, KEY_ALT_F4 = 52 };

// Indexed directly by a ui_icon value in paint_box, so the order and the number of entries must
// follow that enum. The empty first entry makes paint_box reserve no columns for an icon.
const char* const box_icons[] = {"", "(i)", "(X)", "(?)", "(!)"};

// Whether an entry is a separator is decided by the empty text, not by the id, so a real item must
// have a text to be reachable.
struct menu_item {
    int id = 0;
    std::string text; // empty for a separator
};

struct popup {
    std::string title;
    std::vector<menu_item> items;
};

// A key as the loops see it: a character (wide, of the terminal) or a
// curses key code, perhaps with Alt.
struct key {
    // Tells curses key codes from characters. Every comparison has to test it along with value,
    // since the two number ranges mean different things.
    bool code = false;
    wint_t value = 0;
    // Set by read_key when an Esc was followed at once by another key.
    bool alt = false;
};

// Positions are absolute screen cells, and the last row covered is row + rows - 1. Several places
// fill it with braces, so the order of the fields matters.
struct rect {
    int row, col, rows, cols;
};

// Text converted between the client's code set and the terminal's.
class converter {
  public:
    // The terminal's code set is taken from the current locale, so setlocale must have run before
    // a converter is built. With equal code sets no iconv descriptor is opened and texts pass
    // through unchanged.
    explicit converter(const std::string& client) {
        const char* term = nl_langinfo(CODESET);
        same_ = client == term || (client == "UTF-8" && std::strcmp(term, "UTF-8") == 0);
        if (!same_) {
            // TRANSLIT lets iconv pick a similar character where the terminal's set lacks the
            // exact one. It is asked for on the way to the screen, not for typed input.
            std::string to = std::string(term) + "//TRANSLIT";
            out_ = iconv_open(to.c_str(), client.c_str());
            in_ = iconv_open(client.c_str(), term);
        }
    }
    ~converter() {
        // The value -1 stands both for a descriptor that was not opened and for a failed
        // iconv_open, and neither may be closed.
        if (out_ != reinterpret_cast<iconv_t>(-1)) iconv_close(out_);
        if (in_ != reinterpret_cast<iconv_t>(-1)) iconv_close(in_);
    }
    // The object owns its iconv descriptors, so a copy would close them a second time.
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    // The terminal's wide characters for a client text; what cannot be
    // shown becomes "?".
    std::wstring to_screen(const std::string& s) const {
        // Conversion takes two steps: client bytes to the terminal's multibyte form, then
        // multibyte to wide characters, whose column widths can be measured.
        std::string mb = same_ ? s : convert(out_, s);
        std::wstring w;
        std::mbstate_t st{};
        const char* p = mb.data();
        size_t left = mb.size();
        while (left > 0) {
            wchar_t wc = 0;
            size_t n = std::mbrtowc(&wc, p, left, &st);
            // These two results mean an invalid and an incomplete sequence. One byte is replaced
            // by "?" and the state is cleared, because it is unspecified after an invalid
            // sequence, so decoding can resume at the next byte.
            if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
                w += L'?';
                st = std::mbstate_t{};
                n = 1;
            } else if (n == 0) {
                // mbrtowc reports 0 for a NUL character. Without stepping over that byte the loop
                // would not end.
                n = 1;
            }
            // Control characters are replaced so that they cannot disturb the screen layout. Tab
            // and newline survive because expand_tabs and wrap deal with them later.
            w += wc < 0x20 && wc != L'\t' && wc != L'\n' ? L'?' : wc;
            p += n;
            left -= n;
        }
        return w;
    }

    // The client bytes of a typed character, empty when it has none.
    std::string from_screen(wchar_t wc) const {
        char buf[MB_LEN_MAX];
        std::mbstate_t st{};
        size_t n = std::wcrtomb(buf, wc, &st);
        // The character has no form in the terminal's locale. The empty result tells edit_key to
        // beep instead of inserting.
        if (n == static_cast<size_t>(-1)) return "";
        std::string mb(buf, n);
        return same_ ? mb : convert(in_, mb);
    }

  private:
    static std::string convert(iconv_t cd, const std::string& s) {
        // When iconv_open failed, the text is passed on unconverted rather than lost.
        if (cd == reinterpret_cast<iconv_t>(-1)) return s;
        std::string out;
        char buf[256];
        char* in = const_cast<char*>(s.data());
        size_t in_left = s.size();
        // The descriptor is reused from call to call, so any shift state left by the previous text
        // is reset first.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        while (in_left > 0) {
            char* o = buf;
            size_t o_left = sizeof buf;
            size_t r = iconv(cd, &in, &in_left, &o, &o_left);
            out.append(buf, static_cast<size_t>(o - buf));
            // E2BIG just means that the 256-byte buffer is full: its contents are already appended
            // and the next round continues. After any other error one input byte is given up as
            // "?", which guarantees that the loop advances.
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                out += '?';
                in++;
                in_left--;
            }
        }
        return out;
    }

    bool same_ = true;
    iconv_t out_ = reinterpret_cast<iconv_t>(-1);
    iconv_t in_ = reinterpret_cast<iconv_t>(-1);
};

// SIGTERM, the system asking the session to end, reaches the main window
// as a close request; the program may refuse it.
volatile std::sig_atomic_t end_requested = 0;

// The handler does no more than set a flag, since few functions may be called from a signal
// handler. The close request itself is made by run_main.
extern "C" void on_terminate(int) {
    end_requested = 1;
}

// wcwidth gives 2 for wide East Asian characters, 0 for combining ones and -1 for unprintable
// ones. The last are counted as one column so that sums of widths cannot shrink.
int width_of(wchar_t c) {
    int w = wcwidth(c);
    return w < 0 ? 1 : w;
}

// Tab stops lie every 8 columns and are counted in screen columns, not characters: "ab", a tab and
// "c" become "ab", six spaces and "c".
std::wstring expand_tabs(const std::wstring& s) {
    std::wstring out;
    int col = 0;
    for (wchar_t c : s) {
        if (c == L'\t') {
            do {
                out += L' ';
                col++;
            } while (col % 8 != 0);
        } else {
            out += c;
            col += width_of(c);
        }
    }
    return out;
}

// Writes at most cols columns of s at row, col; returns the columns used.
int put(int row, int col, const std::wstring& s, int cols, attr_t attr = A_NORMAL) {
    if (row < 0 || row >= LINES || cols <= 0) return 0;
    int used = 0;
    attron(attr);
    for (wchar_t c : s) {
        int w = width_of(c);
        // Stops before a character that would cross the limit or the screen edge, so a two-column
        // character is not split. Three such characters with cols 5 draw two and return 4.
        if (used + w > cols || col + used + w > COLS) break;
        cchar_t cc;
        wchar_t one[2] = {c, 0};
        setcchar(&cc, one, attr, 0, nullptr);
        mvadd_wch(row, col + used, &cc);
        used += w;
    }
    attroff(attr);
    return used;
}

// A label with its mnemonic letter underlined; returns the columns used.
int put_label(int row, int col, const std::wstring& label, int cols, attr_t attr) {
    // "&" marks the next character: "&File" draws four columns with F underlined, "&&" draws one
    // plain "&", and a "&" at the very end is drawn as it stands.
    int used = 0;
    for (size_t i = 0; i < label.size() && used < cols; i++) {
        attr_t a = attr;
        if (label[i] == L'&' && i + 1 < label.size()) {
            i++;
            if (label[i] != L'&') a |= A_UNDERLINE;
        }
        used += put(row, col + used, std::wstring(1, label[i]), cols - used, a);
    }
    return used;
}

// Must follow the same "&" rules as put_label, because layouts are computed here and drawn there.
// "&Save && go" measures 9 columns.
int label_width(const std::wstring& label) {
    int w = 0;
    for (size_t i = 0; i < label.size(); i++) {
        if (label[i] == L'&' && i + 1 < label.size()) i++;
        w += width_of(label[i]);
    }
    return w;
}

// Word-wraps s into lines of at most cols columns.
std::vector<std::wstring> wrap(const std::wstring& s, int cols) {
    std::vector<std::wstring> lines;
    if (cols <= 0) return lines;
    std::wstring text = expand_tabs(s);
    size_t start = 0;
    // The "<=" lets an empty text yield one empty line, and a text ending in a newline yield an
    // empty last line.
    while (start <= text.size()) {
        size_t nl = text.find(L'\n', start);
        std::wstring para =
            text.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start);
        while (true) {
            int w = 0;
            size_t i = 0, last_space = std::wstring::npos;
            while (i < para.size() && w + width_of(para[i]) <= cols) {
                if (para[i] == L' ') last_space = i;
                w += width_of(para[i]);
                i++;
            }
            if (i >= para.size()) {
                lines.push_back(para);
                break;
            }
            // The break goes to the last space that fits, otherwise to the column limit. "hello
            // world" in 8 columns fits up to "hello wo", is cut at the space at index 5 and gives
            // "hello" and "world". A space at index 0 is not used, as it would produce an empty
            // line.
            size_t cut = last_space != std::wstring::npos && last_space > 0 ? last_space : i;
            lines.push_back(para.substr(0, cut));
            size_t next = cut;
            // Spaces at the break are dropped so that the following line does not begin with them.
            while (next < para.size() && para[next] == L' ')
                next++;
            para = para.substr(next);
        }
        if (nl == std::wstring::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Rounds to the nearest cell with halves going up, for units that are not negative: with 8 units a
// cell, 11 gives 1 and 12 gives 2.
int cells(int units, int per_cell) {
    return (units + per_cell / 2) / per_cell;
}

class terminal_backend : public backend {
  public:
    // conv_ is built before the screen starts, and the locale must already be set at that point
    // for both the converter and wide-character curses.
    explicit terminal_backend(const std::string& client_codeset) : conv_(client_codeset) {
        initscr();
        // In raw mode Ctrl+C and Ctrl+Q arrive as ordinary characters instead of causing a signal
        // or flow control; is_close_key and dialog_key depend on that.
        raw();
        noecho();
        // Without newline translation Enter arrives as a carriage return. The loops accept both
        // "\r" and "\n".
        nonl();
        keypad(stdscr, TRUE);
        // Limits how long curses waits, in milliseconds, to see whether an Esc begins a function
        // key sequence. read_key adds its own wait for Alt.
        set_escdelay(25);
        if (has_colors()) {
            start_color();
            use_default_colors();
            init_pair(1, COLOR_WHITE, COLOR_BLUE);
        }
        // Terminals without colours get reverse video for the title bar, as pair 1 is not defined
        // there.
        bar_attr_ = has_colors() ? COLOR_PAIR(1) : A_REVERSE;
        struct sigaction sa {};
        sa.sa_handler = on_terminate;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, nullptr); // no SA_RESTART: the key read returns
    }

    ~terminal_backend() override {
        // finished() may already have left curses mode.
        if (!ended_) endwin();
    }

    void run_main(ui_app& app) override {
        // The menu is read once, before the loop. Later repaints and key lookups work from
        // popups_.
        load_menu(app);
        paint(app);
        while (!app.quit) {
            key k = read_key();
            // Checked after each read, because the signal interrupts get_wch and read_key then
            // returns an empty key. The menu, dialog and message loops leave the flag alone, so it
            // stays set until this loop sees it. It is cleared before asking, which lets a refused
            // request be followed by a new one.
            if (end_requested) {
                end_requested = 0;
                request_close(&app);
            } else if (is_close_key(k)) {
                request_close(&app);
            } else if (k.code && k.value == KEY_F(10)) {
                run_menu(app, 0);
            } else if (k.alt && !k.code) {
                // Letters are lowered before the lookup, so Shift and Caps Lock make no
                // difference.
                int p = popup_of(static_cast<int>(std::towlower(k.value)));
                if (p >= 0) run_menu(app, p);
            } else if (k.code && k.value == KEY_RESIZE) {
                // repainted below
            }
            if (!app.quit) paint(app);
        }
    }

    void run_dialog(ui_app& app, ui_dialog& d) override {
        paint(app);
        while (!d.ended) {
            key k = read_key();
            dialog_key(app, d, k);
            // An ended dialog is not painted again from here; dialog_closed does the repaint.
            if (!d.ended) paint(app);
        }
    }

    void dialog_opened(ui_app& app, ui_dialog&) override { paint(app); }
    void dialog_closed(ui_app& app, ui_dialog&) override { paint(app); }

    int message(ui_app& app, const char* caption, const char* text, ui_icon icon,
                ui_buttons buttons) override {
        static const int ok[] = {UI_ID_OK};
        static const int ok_cancel[] = {UI_ID_OK, UI_ID_CANCEL};
        static const int yes_no[] = {UI_ID_YES, UI_ID_NO};
        // Holds the button ids from left to right, and focus indexes it. It must not be empty,
        // since the focus arithmetic below divides by its size; hence buttons has to be one of the
        // three kinds tested here.
        std::vector<int> answers;
        if (buttons == UI_BUTTONS_OK) answers.assign(ok, ok + 1);
        if (buttons == UI_BUTTONS_OKCANCEL) answers.assign(ok_cancel, ok_cancel + 2);
        if (buttons == UI_BUTTONS_YESNO) answers.assign(yes_no, yes_no + 2);
        size_t focus = 0;
        for (;;) {
            paint(app);
            paint_box(conv_.to_screen(caption), conv_.to_screen(text), icon, answers, focus);
            refresh();
            key k = read_key();
            if (k.code && (k.value == KEY_LEFT || k.value == KEY_BTAB)) {
                // Adding size - 1 steps back without taking the unsigned index below zero: from 0
                // of 2 buttons it goes to (0 + 2 - 1) % 2 = 1.
                focus = (focus + answers.size() - 1) % answers.size();
            } else if ((k.code && k.value == KEY_RIGHT) || (!k.code && k.value == KEY_TAB)) {
                focus = (focus + 1) % answers.size();
            } else if (!k.code && (k.value == L'\r' || k.value == L'\n' || k.value == L' ')) {
                break;
            } else if (!k.code && (k.value == KEY_ESCAPE || k.value == KEY_CTRL_C) && !k.alt) {
                // Esc answers Cancel, or OK when that is the only button; a
                // Yes/No question needs one of its answers.
                if (buttons == UI_BUTTONS_OKCANCEL) return UI_ID_CANCEL;
                if (buttons == UI_BUTTONS_OK) return UI_ID_OK;
            } else if (!k.code) {
                // A letter answers at once, with or without Alt, when it is the first letter of a
                // button. The "| 0x20" lowers an ASCII capital, so "Y" matches "y".
                wint_t c = std::towlower(k.value);
                for (size_t i = 0; i < answers.size(); i++)
                    if (c == static_cast<wint_t>(answer_label(answers[i])[0] | 0x20))
                        return answers[i];
            }
        }
        paint(app);
        return answers[focus];
    }

    void draw(ui_app& app, const drawn_text& t) override {
        // With a dialog open, writing the text directly would put it on top of the dialog. A full
        // paint draws the texts from app.drawn first and the dialogs over them, so the text must
        // be in that list to appear.
        if (!app.dialogs.empty()) {
            paint(app);
            return;
        }
        paint_drawn(t);
        refresh();
    }

    // The "::" selects the curses function; without it the name would find a member of this class.
    void beep(ui_app&) override { ::beep(); }

    int start(ui_app& app, const char* command_line) override {
        std::string error;
        std::vector<std::string> argv = resolve_command(command_line, &error);
        if (argv.empty()) {
            ::beep();
            return -1;
        }
        // give_terminal is handed to launch as the hook that releases and takes back the terminal.
        // The paint afterwards rebuilds the whole screen from the application's state.
        int rc = launch(argv, give_terminal, nullptr);
        paint(app);
        return rc;
    }

    // Nothing to do, because run_main and run_dialog repaint after the keys they handle.
    void changed(ui_app&, ui_dialog&) override {}

    void finished(ui_app&, int) override {
        endwin();
        // Keeps the destructor from calling endwin a second time.
        ended_ = true;
    }

  private:
    static void give_terminal(bool before, void*) {
        if (before) {
            // Saves curses' terminal modes before endwin restores the ones from before the program
            // started. The other branch puts the saved modes back, and refresh brings curses'
            // screen back.
            def_prog_mode();
            endwin();
        } else {
            reset_prog_mode();
            refresh();
        }
    }

    // These labels give the button text, the width (by strlen, so ASCII is assumed) and the answer
    // keys. Buttons shown together therefore need different first letters.
    static const char* answer_label(int id) {
        switch (id) {
        case UI_ID_OK:
            return "OK";
        case UI_ID_CANCEL:
            return "Cancel";
        case UI_ID_YES:
            return "Yes";
        default:
            return "No";
        }
    }

    key read_key() {
        key k;
        wint_t c = 0;
        int r = get_wch(&c);
        // Returns a key with code false and value 0. This is also the way out when SIGTERM
        // interrupts the wait.
        if (r == ERR) return k;
        k.code = r == KEY_CODE_YES;
        k.value = c;
        if (!k.code && c == KEY_ESCAPE) {
            // Alt sends Esc before the key; a lone Esc is Esc.
            timeout(50);
            wint_t n = 0;
            int r2 = get_wch(&n);
            // Blocking reads are restored before the result is examined, or later reads would give
            // up after 50 ms. Alt+F, sent as 27 and then "f", ends up as value "f" with alt set;
            // when nothing follows, the key remains a plain Esc.
            timeout(-1);
            if (r2 != ERR) {
                k.alt = true;
                k.code = r2 == KEY_CODE_YES;
                k.value = n;
            }
        }
        return k;
    }

    static bool is_close_key(const key& k) {
        // Alt+F4 can arrive in two ways: as a function key code of its own, or as Esc followed by
        // F4, which read_key turns into F4 with alt set.
        if (k.code && (k.value == KEY_F(KEY_ALT_F4) || (k.alt && k.value == KEY_F(4)))) return true;
        return !k.code && !k.alt && (k.value == KEY_CTRL_Q || k.value == KEY_CTRL_C);
    }

    // The resource is a flat list in which a popup entry opens a new popup and the following items
    // and separators belong to it. Entries before the first popup are dropped. Without a window or
    // a menu popups_ stays empty and run_menu returns at once.
    void load_menu(ui_app& app) {
        popups_.clear();
        const ui_menu* m = app.window ? find_menu(app.res, app.window->menu) : nullptr;
        for (int i = 0; m && i < m->entry_count; i++) {
            const ui_menu_res& e = m->entries[i];
            if (e.entry == UI_MENU_POPUP) {
                popups_.push_back({e.text, {}});
            } else if (!popups_.empty() && e.entry == UI_MENU_ITEM) {
                popups_.back().items.push_back({e.id, e.text});
            } else if (!popups_.empty() && e.entry == UI_MENU_SEPARATOR) {
                popups_.back().items.push_back({0, ""});
            }
        }
    }

    int popup_of(int letter) const {
        for (size_t i = 0; i < popups_.size(); i++)
            if (mnemonic(popups_[i].title) == letter) return static_cast<int>(i);
        // The caller takes -1 as "no such menu" and ignores the key. When two titles share a
        // letter, the first one wins.
        return -1;
    }

    // Titles start at column 1 with two blank columns between them, so "&File" and "&Edit" stand
    // at columns 1 and 7. The bar and the opened popup both use this, which keeps them aligned.
    int popup_column(size_t p) const {
        int col = 1;
        for (size_t i = 0; i < p; i++)
            col += label_width(conv_.to_screen(popups_[i].title)) + 2;
        return col;
    }

    // The main window and every open dialog, innermost on top.
    void paint(ui_app& app) {
        // The whole screen is rebuilt in curses' memory on each call, and refresh sends the
        // differences to the terminal. That makes it practical to repaint after each key.
        erase();
        // The cursor stays hidden unless paint_dialog finds a focused edit field and shows it
        // again.
        curs_set(0);
        std::wstring title = conv_.to_screen(app.window ? app.window->title : "");
        const char* glyph = app.window ? find_icon_glyph(app.res, app.window->icon) : nullptr;
        put(TITLE_ROW, 0, std::wstring(static_cast<size_t>(COLS), L' '), COLS, bar_attr_);
        if (glyph) put(TITLE_ROW, 1, conv_.to_screen(glyph), COLS - 1, bar_attr_);
        int tw = 0;
        for (wchar_t c : title)
            tw += width_of(c);
        // Centred by columns: a title 20 wide on an 80-column screen starts at column 30. One that
        // does not fit starts at 0 and is cut.
        put(TITLE_ROW, tw < COLS ? (COLS - tw) / 2 : 0, title, COLS, bar_attr_ | A_BOLD);
        for (size_t i = 0; i < popups_.size(); i++)
            put_label(MENU_ROW, popup_column(i), conv_.to_screen(popups_[i].title), COLS, A_NORMAL);
        put(LINES - 1, 0,
            app.dialogs.empty()
                ? L" F10 or Alt+letter: menu   Alt+F4: close"
                : L" Tab: next   Alt+letter: control   Enter: default button   Esc: cancel",
            COLS, A_DIM);
        for (const drawn_text& t : app.drawn)
            paint_drawn(t);
        // The order gives the stacking: texts first, then dialogs in list order. The last dialog
        // counts as active and is the one that shows focus and cursor.
        for (ui_dialog* d : app.dialogs)
            paint_dialog(*d, d == app.dialogs.back());
        refresh();
    }

    void paint_drawn(const drawn_text& t) {
        // Pixels are divided down to whole cells: x 20, y 40 lands at column 2, row 2 + 2 = 4. The
        // check below keeps texts off the hint line.
        int row = CLIENT_TOP + t.y / CELL_HEIGHT_PX;
        int col = t.x / CELL_WIDTH_PX;
        if (row >= LINES - 1) return;
        put(row, col, expand_tabs(conv_.to_screen(t.text)), COLS - col);
    }

    // Where a dialog goes: its units in cells, moved and cut to fit.
    static rect place(const ui_dialog_res& r) {
        rect box;
        // The two extra rows and columns are for the frame: 160 by 80 units make 42 columns by 12
        // rows.
        box.rows = cells(r.h, 8) + 2;
        box.cols = cells(r.w, 4) + 2;
        box.row = CLIENT_TOP + cells(r.y, 8);
        box.col = cells(r.x, 4);
        if (box.rows > LINES) box.rows = LINES;
        if (box.cols > COLS) box.cols = COLS;
        // The size is cut before the box is moved, so LINES - rows cannot be negative here. On 24
        // lines a box of 12 rows at row 16 moves up to row 12. The checks that follow catch
        // negative positions from the resource.
        if (box.row + box.rows > LINES) box.row = LINES - box.rows;
        if (box.col + box.cols > COLS) box.col = COLS - box.cols;
        if (box.row < 0) box.row = 0;
        if (box.col < 0) box.col = 0;
        return box;
    }

    static rect place(const rect& box, const ui_control_res& r) {
        rect c;
        c.row = box.row + 1 + cells(r.y, 8);
        // The column is rounded down, unlike the other measures: x 7 gives column 1, where cells()
        // would give 2. The added 1 skips the frame.
        c.col = box.col + 1 + r.x / 4;
        c.rows = cells(r.h, 8);
        if (c.rows < 1) c.rows = 1;
        c.cols = cells(r.w, 4);
        if (c.cols < 1) c.cols = 1;
        // These are the row and column of the frame itself, so they serve as exclusive limits for
        // the controls.
        int bottom = box.row + box.rows - 1, right = box.col + box.cols - 1;
        // A one-line label may run on to the dialog's edge: the controls
        // painted after it cover what they need.
        if (r.kind == UI_LTEXT && c.rows == 1) c.cols = right - c.col;
        // A control lying wholly outside the box ends up with zero or negative rows or columns
        // here, and paint_dialog skips it.
        if (c.row + c.rows > bottom) c.rows = bottom - c.row;
        if (c.col + c.cols > right) c.cols = right - c.col;
        return c;
    }

    static void frame(const rect& r) {
        // The line lengths below subtract 2 for the corners, so a smaller box is not drawn. The
        // inside is blanked first so that whatever lies beneath does not show through.
        if (r.rows < 2 || r.cols < 2) return;
        for (int y = r.row; y < r.row + r.rows; y++)
            mvhline(y, r.col, ' ', r.cols);
        mvhline(r.row, r.col + 1, ACS_HLINE, r.cols - 2);
        mvhline(r.row + r.rows - 1, r.col + 1, ACS_HLINE, r.cols - 2);
        mvvline(r.row + 1, r.col, ACS_VLINE, r.rows - 2);
        mvvline(r.row + 1, r.col + r.cols - 1, ACS_VLINE, r.rows - 2);
        mvaddch(r.row, r.col, ACS_ULCORNER);
        mvaddch(r.row, r.col + r.cols - 1, ACS_URCORNER);
        mvaddch(r.row + r.rows - 1, r.col, ACS_LLCORNER);
        mvaddch(r.row + r.rows - 1, r.col + r.cols - 1, ACS_LRCORNER);
    }

    void paint_dialog(ui_dialog& d, bool active) {
        rect box = place(*d.res);
        frame(box);
        std::wstring caption = L" " + conv_.to_screen(d.res->caption) + L" ";
        int cw = label_width(caption);
        int ccol = cw < box.cols - 2 ? box.col + (box.cols - cw) / 2 : box.col + 1;
        put(box.row, ccol, caption, box.cols - 2, A_BOLD);
        // Stays -1 unless paint_edit draws the focused field, which reports where the insertion
        // point is.
        int cursor_row = -1, cursor_col = -1;
        for (size_t i = 0; i < d.controls.size(); i++) {
            // Taken as a modifiable reference because the painters of edit fields and lists adjust
            // c.scroll.
            control& c = d.controls[i];
            bool focused = active && static_cast<int>(i) == d.focus;
            rect r = place(box, *c.res);
            if (r.rows <= 0 || r.cols <= 0) continue;
            attr_t dim = c.enabled ? A_NORMAL : A_DIM;
            switch (c.kind) {
            case UI_LTEXT:
            case UI_CTEXT:
            case UI_RTEXT:
                paint_text(c, r, dim);
                break;
            case UI_ICONCTL: {
                const char* g = find_icon_glyph(d.app->res, c.res->text);
                if (g) put(r.row, r.col, conv_.to_screen(g), r.cols, A_BOLD);
                break;
            }
            case UI_EDIT:
                paint_edit(d, c, r, focused, dim, &cursor_row, &cursor_col);
                break;
            case UI_BUTTON:
            case UI_DEFBUTTON:
                paint_button(c, r, focused, dim);
                break;
            case UI_LISTBOX:
                paint_list(c, r, focused, dim);
                break;
            case UI_COMBOBOX:
                paint_combo(c, r, focused, dim);
                break;
            }
        }
        // The cursor is placed after all controls are drawn, because each write moves it.
        if (cursor_row >= 0) {
            curs_set(1);
            move(cursor_row, cursor_col);
        }
    }

    void paint_text(const control& c, const rect& r, attr_t attr) {
        std::vector<std::wstring> lines = wrap(conv_.to_screen(c.text), r.cols);
        // Lines beyond the control's height are not shown. Each line is aligned on its own: 6
        // columns in a width of 10 are shifted by 2 when centred and by 4 when right-aligned.
        for (size_t i = 0; i < lines.size() && static_cast<int>(i) < r.rows; i++) {
            int w = label_width(lines[i]);
            int col = r.col;
            if (c.kind == UI_CTEXT && w < r.cols) col += (r.cols - w) / 2;
            if (c.kind == UI_RTEXT && w < r.cols) col += r.cols - w;
            put_label(r.row + static_cast<int>(i), col, lines[i], r.cols, attr);
        }
    }

    void paint_edit(ui_dialog& d, control& c, const rect& r, bool focused, attr_t attr,
                    int* cursor_row, int* cursor_col) {
        bool password = (c.res->style & UI_STYLE_PASSWORD) != 0;
        // c.cursor is a byte offset into the client text, whereas c.scroll and at count characters
        // of the shown string. Converting the part before the cursor translates one into the
        // other.
        std::string before = c.text.substr(0, c.cursor);
        std::wstring shown = conv_.to_screen(c.text);
        std::wstring lead = conv_.to_screen(before);
        if (password) {
            // One star per client character, counted by char_count, so that a multibyte character
            // does not show as several stars.
            shown = std::wstring(char_count(d.app, c.text), L'*');
            lead = std::wstring(char_count(d.app, before), L'*');
        }
        // Scroll sideways so that the insertion point stays in the field.
        size_t at = lead.size();
        // Moving left of the visible part scrolls back to the insertion point. Moving right
        // scrolls forward until the text before it takes fewer columns than the field, leaving a
        // cell for the cursor: at position 15 of narrow text in 10 columns, scroll stops at 6.
        if (at < c.scroll) c.scroll = at;
        while (c.scroll < at) {
            int w = 0;
            for (size_t i = c.scroll; i < at; i++)
                w += width_of(shown[i]);
            if (w < r.cols) break;
            c.scroll++;
        }
        // substr throws when it starts past the end of the string, so the offset must be within
        // it.
        if (c.scroll > shown.size()) c.scroll = 0;
        std::wstring visible = shown.substr(c.scroll);
        attr_t a = attr | (focused ? A_REVERSE : A_NORMAL);
        // Underscores mark the extent of the field, and the text is then written over them.
        put(r.row, r.col, std::wstring(static_cast<size_t>(r.cols), L'_'), r.cols, a);
        put(r.row, r.col, visible, r.cols, a);
        if (focused) {
            int w = 0;
            for (size_t i = c.scroll; i < at && i < shown.size(); i++)
                w += width_of(shown[i]);
            *cursor_row = r.row;
            *cursor_col = r.col + (w < r.cols ? w : r.cols - 1);
        }
    }

    void paint_button(const control& c, const rect& r, bool focused, attr_t attr) {
        std::wstring label = conv_.to_screen(c.text);
        bool def = c.kind == UI_DEFBUTTON;
        // The four extra columns are the brackets on both sides: "OK" takes 6 columns and starts 4
        // in on a button 14 wide.
        int w = label_width(label) + 4;
        int col = w < r.cols ? r.col + (r.cols - w) / 2 : r.col;
        attr_t a = attr | (focused ? A_REVERSE : A_NORMAL);
        int used = put(r.row, col, def ? L"[<" : L"[ ", r.cols, a);
        // Two columns are held back so that a long label does not push out the closing bracket.
        used += put_label(r.row, col + used, label, r.cols - used - 2, a);
        put(r.row, col + used, def ? L">]" : L" ]", r.cols - used, a);
    }

    void paint_list(control& c, const rect& r, bool focused, attr_t attr) {
        rect inner = r;
        // The border is drawn only when at least one row and one column remain inside it.
        if ((c.res->style & UI_STYLE_BORDER) && r.rows >= 3 && r.cols >= 3) {
            frame(r);
            inner = {r.row + 1, r.col + 1, r.rows - 2, r.cols - 2};
        }
        int n = static_cast<int>(c.items.size());
        // Scrolls by as little as needed to show the selection: with 5 rows, scroll 0 and
        // selection 7, scroll becomes 7 - 5 + 1 = 3 and items 3 to 7 are visible. Without a
        // selection the scroll is left alone.
        if (c.selection >= 0) {
            if (c.selection < static_cast<int>(c.scroll))
                c.scroll = static_cast<size_t>(c.selection);
            if (c.selection >= static_cast<int>(c.scroll) + inner.rows)
                c.scroll = static_cast<size_t>(c.selection - inner.rows + 1);
        }
        for (int i = 0; i < inner.rows && static_cast<int>(c.scroll) + i < n; i++) {
            int item = static_cast<int>(c.scroll) + i;
            attr_t a = attr;
            // The selected item stays recognisable without focus: bold then, reversed with focus.
            if (item == c.selection) a |= focused ? A_REVERSE : A_BOLD;
            std::wstring text = expand_tabs(conv_.to_screen(c.items[static_cast<size_t>(item)]));
            if (item == c.selection)
                put(inner.row + i, inner.col, std::wstring(static_cast<size_t>(inner.cols), L' '),
                    inner.cols, a);
            put(inner.row + i, inner.col, text, inner.cols, a);
        }
        // With nothing selected there is no highlighted row to show the focus, so a mark is put on
        // the first row.
        if (focused && c.selection < 0 && n > 0 && inner.rows > 0)
            put(inner.row, inner.col, L">", 1, A_BOLD);
    }

    void paint_combo(control& c, const rect& r, bool focused, attr_t attr) {
        std::wstring text;
        if (c.selection >= 0) text = conv_.to_screen(c.items[static_cast<size_t>(c.selection)]);
        attr_t a = attr | (focused ? A_REVERSE : A_NORMAL);
        put(r.row, r.col, std::wstring(static_cast<size_t>(r.cols), L' '), r.cols, a);
        put(r.row, r.col, text, r.cols - 2, a);
        put(r.row, r.col + r.cols - 1, L"v", 1, a);
        if (!c.dropped) return;
        int rows = static_cast<int>(c.items.size());
        // The list shows at most 8 items and is shortened further to fit with its frame below the
        // field. On 24 lines with the field at row 18, 8 rows would end past the screen, so 24 -
        // 18 - 3 = 3 remain.
        if (rows > 8) rows = 8;
        if (r.row + 1 + rows + 2 > LINES) rows = LINES - r.row - 3;
        if (rows < 1) return;
        rect drop{r.row + 1, r.col, rows + 2, r.cols};
        frame(drop);
        // The open list keeps no scroll of its own; the first item is derived from the selection.
        // With 8 rows and selection 9 it shows items 2 to 9.
        int first = c.selection >= rows ? c.selection - rows + 1 : 0;
        for (int i = 0; i < rows && first + i < static_cast<int>(c.items.size()); i++) {
            attr_t ia = first + i == c.selection ? A_REVERSE : A_NORMAL;
            put(drop.row + 1 + i, drop.col + 1,
                conv_.to_screen(c.items[static_cast<size_t>(first + i)]), drop.cols - 2, ia);
        }
    }

    void paint_box(const std::wstring& caption, const std::wstring& text, ui_icon icon,
                   const std::vector<int>& answers, size_t focus) {
        // Leaves a margin of four columns on screens wider than 24 and uses the full width on
        // narrower ones.
        int max_cols = COLS - 4 > 20 ? COLS - 4 : COLS;
        std::wstring glyph = conv_.to_screen(box_icons[icon]);
        // The icon's width includes a gap of two columns, so "(i)" takes 5. All text lines are
        // indented by that much.
        int gw = glyph.empty() ? 0 : label_width(glyph) + 2;
        std::vector<std::wstring> lines = wrap(text, max_cols - 4 - gw);
        int tw = 0;
        for (const std::wstring& l : lines)
            tw = std::max(tw, label_width(l));
        // Each button counts its label, four columns of brackets and a gap of two: OK and Cancel
        // together make 8 + 12 = 20.
        int bw = 0;
        for (int a : answers)
            bw += static_cast<int>(std::strlen(answer_label(a))) + 6;
        int cols = std::max({tw + gw, bw, label_width(caption) + 2}) + 4;
        if (cols > COLS) cols = COLS;
        // The four extra rows are the two frame lines, a blank row and the button row.
        int rows = static_cast<int>(lines.size()) + 4;
        if (rows > LINES) rows = LINES;
        rect box{(LINES - rows) / 2, (COLS - cols) / 2, rows, cols};
        frame(box);
        std::wstring cap = L" " + caption + L" ";
        int cw = label_width(cap);
        put(box.row, box.col + (cw < cols ? (cols - cw) / 2 : 1), cap, cols - 2, A_BOLD);
        if (gw) put(box.row + 1, box.col + 2, glyph, gw, A_BOLD);
        // On a low screen the text loses its last lines, while the button row keeps its place.
        for (size_t i = 0; i < lines.size() && static_cast<int>(i) < rows - 4; i++)
            put(box.row + 1 + static_cast<int>(i), box.col + 2 + gw, lines[i], cols - 4 - gw);
        int col = box.col + (cols - bw) / 2 + 1;
        for (size_t i = 0; i < answers.size(); i++) {
            std::wstring label = L"[ " + conv_.to_screen(answer_label(answers[i])) + L" ]";
            put(box.row + rows - 2, col, label, cols, i == focus ? A_REVERSE : A_NORMAL);
            col += label_width(label) + 2;
        }
    }

    // Runs until an item is chosen or the menu is left, and p must be a valid index whenever
    // popups_ is not empty. item is -1 while the popup has no item to select, and Enter then just
    // closes the menu.
    void run_menu(ui_app& app, int p) {
        if (popups_.empty()) return;
        int item = first_item(p, 0, 1);
        for (;;) {
            paint(app);
            paint_popup(static_cast<size_t>(p), item);
            refresh();
            key k = read_key();
            if (k.code && k.value == KEY_LEFT) {
                p = (p + static_cast<int>(popups_.size()) - 1) % static_cast<int>(popups_.size());
                item = first_item(p, 0, 1);
            } else if (k.code && k.value == KEY_RIGHT) {
                p = (p + 1) % static_cast<int>(popups_.size());
                item = first_item(p, 0, 1);
            } else if (k.code && k.value == KEY_UP) {
                // The start may be -1 or one past the end; first_item wraps it round.
                item = first_item(p, item - 1, -1);
            } else if (k.code && k.value == KEY_DOWN) {
                item = first_item(p, item + 1, 1);
            } else if (!k.code && (k.value == L'\r' || k.value == L'\n')) {
                if (item >= 0) choose_item(app, p, item);
                return;
            } else if ((!k.code && k.value == KEY_ESCAPE) || (k.code && k.value == KEY_F(10))) {
                // No repaint here: run_main paints after each key and so removes the popup.
                return;
            } else if (!k.code && k.alt) {
                int q = popup_of(static_cast<int>(std::towlower(k.value)));
                if (q >= 0) {
                    p = q;
                    item = first_item(p, 0, 1);
                }
            } else if (!k.code) {
                // A plain letter runs the first item with that mnemonic at once, without Enter.
                // Separators have no text and are passed over.
                int letter = static_cast<int>(std::towlower(k.value));
                const std::vector<menu_item>& items = popups_[static_cast<size_t>(p)].items;
                for (size_t i = 0; i < items.size(); i++) {
                    if (!items[i].text.empty() && mnemonic(items[i].text) == letter) {
                        choose_item(app, p, static_cast<int>(i));
                        return;
                    }
                }
            }
        }
    }

    void choose_item(ui_app& app, int p, int item) {
        int id = popups_[static_cast<size_t>(p)].items[static_cast<size_t>(item)].id;
        // Takes the popup off the screen before the command runs.
        paint(app);
        if (app.window && app.window->command) app.window->command(&app, id, app.data);
    }

    // The first item from `from` on in direction step that is no separator.
    int first_item(int p, int from, int step) const {
        const std::vector<menu_item>& items = popups_[static_cast<size_t>(p)].items;
        int n = static_cast<int>(items.size());
        if (n == 0) return -1;
        for (int k = 0; k < n; k++) {
            // The remainder is negative for a negative left side in C++, hence the added n: from
            // -1 with 4 items gives (-1 + 4) % 4 = 3, the last item. Each item is looked at once,
            // so a popup of separators ends with -1.
            int i = ((from + step * k) % n + n) % n;
            if (!items[static_cast<size_t>(i)].text.empty()) return i;
        }
        return -1;
    }

    void paint_popup(size_t p, int item) {
        const popup& pop = popups_[p];
        int col = popup_column(p);
        put_label(MENU_ROW, col, conv_.to_screen(pop.title), COLS, A_REVERSE);
        // A tab in an item's text divides it into the label and a shortcut column. Both widths are
        // taken over all items so that the shortcuts line up.
        int left = 0, right = 0;
        for (const menu_item& m : pop.items) {
            std::string t = m.text.substr(0, m.text.find('\t'));
            left = std::max(left, label_width(conv_.to_screen(t)));
            size_t tab = m.text.find('\t');
            if (tab != std::string::npos)
                right = std::max(right, label_width(conv_.to_screen(m.text.substr(tab + 1))));
        }
        // Four columns go to the frame and one blank on each side, and three separate label and
        // shortcut. A single item "&Open", tab, "Ctrl+O" gives 4 + 9 + 4 = 17.
        int cols = left + (right ? right + 3 : 0) + 4;
        rect box{MENU_ROW + 1, col - 1, static_cast<int>(pop.items.size()) + 2, cols};
        if (box.col + box.cols > COLS) box.col = COLS - box.cols;
        if (box.col < 0) box.col = 0;
        frame(box);
        for (size_t i = 0; i < pop.items.size(); i++) {
            int row = box.row + 1 + static_cast<int>(i);
            const menu_item& m = pop.items[i];
            if (m.text.empty()) {
                mvhline(row, box.col + 1, ACS_HLINE, box.cols - 2);
                continue;
            }
            attr_t a = static_cast<int>(i) == item ? A_REVERSE : A_NORMAL;
            // The row is filled first so that the highlight covers its full width, not just the
            // text.
            put(row, box.col + 1, std::wstring(static_cast<size_t>(box.cols - 2), L' '),
                box.cols - 2, a);
            size_t tab = m.text.find('\t');
            put_label(row, box.col + 2, conv_.to_screen(m.text.substr(0, tab)), left, a);
            if (tab != std::string::npos)
                put(row, box.col + 2 + left + 3, conv_.to_screen(m.text.substr(tab + 1)), right, a);
        }
    }

    void dialog_key(ui_app& app, ui_dialog& d, const key& k) {
        control* f = d.focus >= 0 ? &d.controls[static_cast<size_t>(d.focus)] : nullptr;
        // An open combo list gets the key first, so that Esc and Enter close the list and not the
        // dialog. When combo_key returns false, the key goes on through the tests below.
        if (f && f->kind == UI_COMBOBOX && f->dropped && combo_key(d, *f, k)) return;
        if (k.code && k.value == KEY_RESIZE) return;
        if (!k.code && !k.alt && k.value == KEY_TAB) {
            move_focus(d, 1);
        } else if (k.code && k.value == KEY_BTAB) {
            move_focus(d, -1);
        } else if (!k.code && !k.alt && (k.value == L'\r' || k.value == L'\n')) {
            // Enter on a focused button presses that button. Otherwise the first enabled default
            // button is pressed, if there is one.
            if (f && is_button(*f)) {
                press(&d, f->id);
            } else {
                for (control& c : d.controls)
                    if (c.kind == UI_DEFBUTTON && c.enabled) {
                        press(&d, c.id);
                        break;
                    }
            }
        } else if (!k.code && !k.alt && (k.value == KEY_ESCAPE || k.value == KEY_CTRL_C)) {
            press(&d, UI_ID_CANCEL);
        } else if (k.alt && !k.code) {
            mnemonic_key(d, static_cast<int>(std::towlower(k.value)));
        } else if (f && f->kind == UI_EDIT) {
            edit_key(d, *f, k);
        } else if (f && (f->kind == UI_LISTBOX || f->kind == UI_COMBOBOX)) {
            list_key(d, *f, k);
        } else if (f && is_button(*f) && !k.code && k.value == L' ') {
            press(&d, f->id);
        } else if (f && is_button(*f) && !k.code) {
            mnemonic_key(d, static_cast<int>(std::towlower(k.value)));
        }
        (void)app;
    }

    static void move_focus(ui_dialog& d, int step) {
        int n = static_cast<int>(d.controls.size());
        // Without a focus the start is chosen so that the first control tried is 0 going forward
        // and the last one going back. The loop ends by trying the current control again, and the
        // focus stays unchanged when nothing can take it.
        int from = d.focus < 0 ? (step > 0 ? -1 : 0) : d.focus;
        for (int k = 1; k <= n; k++) {
            int i = ((from + step * k) % n + n) % n;
            if (can_focus(d.controls[static_cast<size_t>(i)])) {
                d.focus = i;
                return;
            }
        }
    }

    // Alt+letter: presses the button of that mnemonic (the focus stays), or
    // focuses the control a label of that mnemonic stands before.
    static void mnemonic_key(ui_dialog& d, int letter) {
        // read_key yields the value 0 when nothing was read, and that must not match any control.
        if (letter == 0) return;
        for (size_t i = 0; i < d.controls.size(); i++) {
            control& c = d.controls[i];
            if (mnemonic(c.text) != letter || !c.enabled) continue;
            if (is_button(c)) {
                press(&d, c.id);
                return;
            }
            if (is_text(c)) {
                // A label passes the letter on to the next control that can take the focus. If
                // none follows, the search goes on with later controls.
                for (size_t j = i + 1; j < d.controls.size(); j++) {
                    if (can_focus(d.controls[j])) {
                        d.focus = static_cast<int>(j);
                        return;
                    }
                }
            }
        }
    }

    void edit_key(ui_dialog& d, control& c, const key& k) {
        // Changes are made to a copy and handed to type_text_at together with the new insertion
        // point, in bytes.
        std::string t = c.text;
        size_t at = c.cursor > t.size() ? t.size() : c.cursor;
        // Finds the start of the character before i by walking from the beginning, because in a
        // multibyte text a byte by itself does not tell where its character starts. With
        // characters of 2, 2 and 1 bytes, prev(4) steps 0, 2, 4 and returns 2.
        auto prev = [&](size_t i) {
            size_t p = 0, last = 0;
            while (p < i) {
                last = p;
                p += char_length(d.app->cs.kind, t.data() + p, t.size() - p);
            }
            return last;
        };
        if (k.code) {
            switch (k.value) {
            case KEY_LEFT:
                c.cursor = at > 0 ? prev(at) : 0;
                return;
            case KEY_RIGHT:
                if (at < t.size())
                    c.cursor = at + char_length(d.app->cs.kind, t.data() + at, t.size() - at);
                return;
            case KEY_HOME:
                c.cursor = 0;
                return;
            case KEY_END:
                c.cursor = t.size();
                return;
            case KEY_BACKSPACE:
                if (at == 0) return;
                {
                    size_t p = prev(at);
                    t.erase(p, at - p);
                    type_text_at(&d, c, t, p);
                }
                return;
            case KEY_DC:
                if (at >= t.size()) return;
                t.erase(at, char_length(d.app->cs.kind, t.data() + at, t.size() - at));
                type_text_at(&d, c, t, at);
                return;
            default:
                return;
            }
        }
        // Some terminals send Backspace as the character 127 or 8 rather than as a key code; both
        // take the same path as KEY_BACKSPACE.
        if (k.value == 127 || k.value == 8) {
            edit_key(d, c, key{true, KEY_BACKSPACE, false});
            return;
        }
        if (k.value < 0x20) return;
        std::string bytes = conv_.from_screen(static_cast<wchar_t>(k.value));
        // The limit counts characters, not bytes, and 0 or less means no limit.
        if (bytes.empty() ||
            (c.limit > 0 && char_count(d.app, t) >= static_cast<size_t>(c.limit))) {
            ::beep();
            return;
        }
        t.insert(at, bytes);
        type_text_at(&d, c, t, at + bytes.size());
    }

    static void list_key(ui_dialog& d, control& c, const key& k) {
        int n = static_cast<int>(c.items.size());
        // Below this point n - 1 is a valid index.
        if (n == 0) return;
        int s = c.selection;
        if (c.kind == UI_COMBOBOX &&
            ((k.code && k.value == KEY_F(4)) || (k.alt && k.code && k.value == KEY_DOWN) ||
             (!k.code && k.value == L' '))) {
            c.dropped = true;
            return;
        }
        if (!k.code) return;
        switch (k.value) {
        case KEY_UP:
            s = s <= 0 ? 0 : s - 1;
            break;
        case KEY_DOWN:
            s = s < 0 ? 0 : s + 1 < n ? s + 1 : n - 1;
            break;
        case KEY_PPAGE:
            // A page is a fixed 10 items, whatever the height of the list, and stops at the ends:
            // from 18 of 25 items, page down goes to 24.
            s = s - 10 < 0 ? 0 : s - 10;
            break;
        case KEY_NPAGE:
            s = s + 10 >= n ? n - 1 : s + 10;
            break;
        case KEY_HOME:
            s = 0;
            break;
        case KEY_END:
            s = n - 1;
            break;
        default:
            return;
        }
        // choose is skipped when the key leaves the selection where it was, as at either end of
        // the list.
        if (s != c.selection) choose(&d, c, s);
    }

    // Keys of a dropped-down combo list; true when the key was its own.
    static bool combo_key(ui_dialog& d, control& c, const key& k) {
        if (!k.code &&
            (k.value == KEY_ESCAPE || k.value == L'\r' || k.value == L'\n' || k.value == KEY_TAB)) {
            c.dropped = false;
            // Tab closes the list too, but is reported as not handled, so that dialog_key goes on
            // to move the focus.
            return k.value != KEY_TAB;
        }
        if (k.code && (k.value == KEY_UP || k.value == KEY_DOWN || k.value == KEY_HOME ||
                       k.value == KEY_END || k.value == KEY_PPAGE || k.value == KEY_NPAGE)) {
            // The selection changes at once while the list is open, so closing with Enter or Esc
            // makes no difference to it.
            list_key(d, c, k);
            return true;
        }
        return false;
    }

    converter conv_;
    // Filled by load_menu; the menu functions identify a popup by its index here.
    std::vector<popup> popups_;
    attr_t bar_attr_ = A_REVERSE;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<backend> make_terminal_backend(std::string* error) {
    // Checked before any curses call, since both keys and drawing need a real terminal. error is
    // written only on this path.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        *error = "needs a terminal; run it with --script FILE otherwise";
        return nullptr;
    }
    // Must come before the backend is built: the converter asks the locale for the terminal's code
    // set, and curses uses it for wide characters. Only LC_CTYPE is set, so number formats and the
    // like stay as they were.
    std::setlocale(LC_CTYPE, "");
    client_codeset cs = codeset_of_locale(std::getenv("CLIENT_LOCALE"));
    return std::make_unique<terminal_backend>(cs.iconv_name);
}

} // namespace ui
