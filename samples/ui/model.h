// The state behind the public calls of ui.h, shared by every backend: the
// main window's drawn texts, the stack of open dialogs and each control's
// text, items, selection, limit and enabled flag. The backends read it to
// draw and change it only through the functions below, which tell the
// program's callbacks what changed the way the native dialog system would.
#ifndef UI_MODEL_H
#define UI_MODEL_H

#include "codeset.h"
#include "ui.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class backend;

struct control {
    const ui_control_res* res = nullptr;
    int id = -1;
    int kind = UI_LTEXT;
    std::string text;
    bool enabled = true;
    int limit = 0;
    std::vector<std::string> items;
    int selection = -1;
    bool dropped = false;
    size_t scroll = 0; // first item (lists) or byte (edits) shown by the terminal
    size_t cursor = 0; // the edit's insertion point, in bytes
};

struct drawn_text {
    int x, y;
    std::string text;
};

} // namespace ui

struct ui_dialog {
    ui_app* app = nullptr;
    const ui_dialog_res* res = nullptr;
    std::vector<ui::control> controls;
    int focus = -1; // index into controls, -1 none
    bool ended = false;
    int result = 0;
    ui_dialog_fn fn = nullptr;
    void* data = nullptr;
};

struct ui_app {
    const ui_resources* res = nullptr;
    std::unique_ptr<ui::backend> be;
    const ui_window* window = nullptr;
    void* data = nullptr;
    bool quit = false;
    int quit_code = 0;
    std::vector<int> posted;         // commands for the main window, in order
    std::vector<ui_dialog*> dialogs; // open dialogs, innermost last
    std::vector<ui::drawn_text> drawn;
    ui::client_codeset cs;
};

namespace ui {

// Resources by name (case ignored) or number; null when missing.
const ui_dialog_res* find_dialog(const ui_resources* res, const char* name);
const ui_menu* find_menu(const ui_resources* res, const char* name);
const char* find_icon_glyph(const ui_resources* res, const char* name);

control* find_control(ui_dialog* d, int id);
bool can_focus(const control& c);
bool is_button(const control& c);
bool is_text(const control& c); // static texts and icons

// Characters of the client code set: how many s holds, and the longest
// prefix of s with at most n characters or at most n bytes.
size_t char_count(const ui_app* app, const std::string& s);
std::string cut_chars(const ui_app* app, const std::string& s, size_t n);
std::string cut_bytes(const ui_app* app, const std::string& s, size_t n);

// Changes that behave as the user's actions do: the typing limit applies to
// typed text, and the callbacks hear of the change.
void type_text(ui_dialog* d, control& c, const std::string& text);
// The same with the insertion point left at cursor (a byte offset).
void type_text_at(ui_dialog* d, control& c, const std::string& text, size_t cursor);
void press(ui_dialog* d, int id);
void choose(ui_dialog* d, control& c, int item);
// A close request to the main window; whether the program let it go.
bool request_close(ui_app* app);

// The caption's mnemonic letter ("&Select" -> 's'), 0 when there is none, and
// the text without the ampersands ("&&" stands for one "&").
int mnemonic(const std::string& label);
std::string plain_label(const std::string& label);

} // namespace ui

#endif
