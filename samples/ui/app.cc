// The public calls of ui.h over the shared model: they keep each dialog's
// controls, tell the program's callbacks what changed, and leave drawing,
// event loops and questions to the backend chosen at ui_open.
#include "backend.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace ui {

// Holds the model behind the public calls: resources are looked up by name without regard to case,
// controls by id, and an unknown one gives null. ui_open must come first, then ui_main, which runs
// posted commands before the backend's loop. ui_dialog_run builds a dialog from its resource and
// stays inside the backend until the dialog has ended. Input enters through type_text, press and
// choose, which update the control and call the dialog's callback. Changes to what a dialog shows
// are reported to the backend through changed.
const ui_dialog_res* find_dialog(const ui_resources* res, const char* name) {
    for (int i = 0; name && i < res->dialog_count; i++)
        if (strcasecmp(res->dialogs[i].name, name) == 0) return &res->dialogs[i];
    return nullptr;
}

const ui_menu* find_menu(const ui_resources* res, const char* name) {
    for (int i = 0; name && i < res->menu_count; i++)
        if (strcasecmp(res->menus[i].name, name) == 0) return &res->menus[i];
    return nullptr;
}

const char* find_icon_glyph(const ui_resources* res, const char* name) {
    for (int i = 0; name && i < res->icon_count; i++)
        if (strcasecmp(res->icons[i].name, name) == 0) return res->icons[i].glyph;
    return nullptr;
}

// Controls that are not static text win, so a label sharing an id with an edit field is found only
// when nothing else has that id. The pointer goes into d->controls and is valid only while that
// vector does not grow.
control* find_control(ui_dialog* d, int id) {
    if (d == nullptr) return nullptr;
    for (control& c : d->controls)
        if (c.id == id && !is_text(c)) return &c;
    for (control& c : d->controls)
        if (c.id == id) return &c;
    return nullptr;
}

bool is_text(const control& c) {
    return c.kind == UI_LTEXT || c.kind == UI_CTEXT || c.kind == UI_RTEXT || c.kind == UI_ICONCTL;
}

bool is_button(const control& c) {
    return c.kind == UI_BUTTON || c.kind == UI_DEFBUTTON;
}

bool can_focus(const control& c) {
    return c.enabled && !is_text(c);
}

// Counts characters, not bytes: a letter and a two-byte character make 3 bytes but count as 2. The
// loop ends only if char_length returns at least 1.
size_t char_count(const ui_app* app, const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); n++)
        i += char_length(app->cs.kind, s.data() + i, s.size() - i);
    return n;
}

// n counts characters; the result may be longer than n bytes.
std::string cut_chars(const ui_app* app, const std::string& s, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); k++)
        i += char_length(app->cs.kind, s.data() + i, s.size() - i);
    return s.substr(0, i);
}

// n counts bytes, and a character that would cross the limit is left out whole. With a letter
// followed by a two-byte character and n = 2, i stops at 1 and only the letter remains.
std::string cut_bytes(const ui_app* app, const std::string& s, size_t n) {
    size_t i = 0;
    while (i < s.size()) {
        size_t len = char_length(app->cs.kind, s.data() + i, s.size() - i);
        if (i + len > n) break;
        i += len;
    }
    return s.substr(0, i);
}

// Returns the lower-case character after the first single '&', or 0 when there is none. A doubled
// '&' is skipped as a pair, so "A&&&B" gives 'b'; a trailing '&' is ignored.
int mnemonic(const std::string& label) {
    for (size_t i = 0; i + 1 < label.size(); i++) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            i++;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(label[i + 1]));
    }
    return 0;
}

// Drops each marking '&' and keeps the character after it: "&Save && Exit" becomes "Save & Exit".
// An '&' at the very end stays.
std::string plain_label(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); i++) {
        if (label[i] == '&' && i + 1 < label.size()) i++;
        out += label[i];
    }
    return out;
}

void type_text(ui_dialog* d, control& c, const std::string& text) {
    type_text_at(d, c, text, text.size());
}

// The limit counts characters and 0 means none, while the cursor is a byte offset. It is clamped
// to the text after cutting. The text is stored before the callback runs, so a handler reading the
// control gets the new value.
void type_text_at(ui_dialog* d, control& c, const std::string& text, size_t cursor) {
    c.text = c.limit > 0 ? cut_chars(d->app, text, static_cast<size_t>(c.limit)) : text;
    c.cursor = cursor < c.text.size() ? cursor : c.text.size();
    d->app->be->changed(*d->app, *d);
    if (d->fn) d->fn(d, UI_EVENT_CHANGE, c.id, d->data);
}

// A dialog with a callback decides itself when to end, even for OK and Cancel; without one, those
// two ids end it and become its result.
void press(ui_dialog* d, int id) {
    if (d->fn)
        d->fn(d, UI_EVENT_COMMAND, id, d->data);
    else if (id == UI_ID_OK || id == UI_ID_CANCEL)
        ui_dialog_end(d, id);
    // The callback may have ended the dialog, which then needs no update.
    if (!d->ended) d->app->be->changed(*d->app, *d);
}

// Stores item unchecked, so the caller must pass a valid index. Unlike ui_list_select, it tells
// the program with a SELECT event.
void choose(ui_dialog* d, control& c, int item) {
    c.selection = item;
    d->app->be->changed(*d->app, *d);
    if (d->fn) d->fn(d, UI_EVENT_SELECT, c.id, d->data);
}

// The window's close callback may refuse by returning 0; without one, closing is allowed. If the
// callback has already called ui_quit, its exit code is kept instead of being replaced by 0.
bool request_close(ui_app* app) {
    int allowed = 1;
    if (app->window && app->window->close) allowed = app->window->close(app, app->data);
    if (allowed && !app->quit) ui_quit(app, 0);
    return allowed != 0;
}

} // namespace ui

using namespace ui;

namespace {

// size includes the terminating NUL, so at most size - 1 bytes are copied, never part of a
// character. Returns the number of bytes copied without the NUL.
int copy_out(const ui_app* app, const std::string& s, char* buf, int size) {
    if (buf == nullptr || size <= 0) return 0;
    std::string t = cut_bytes(app, s, static_cast<size_t>(size - 1));
    std::memcpy(buf, t.data(), t.size());
    buf[t.size()] = '\0';
    return static_cast<int>(t.size());
}

// Moves the focus to the next control that can take it, when the focused
// one no longer can.
void keep_focus(ui_dialog* d) {
    if (d->focus >= 0 && can_focus(d->controls[static_cast<size_t>(d->focus)])) return;
    int n = static_cast<int>(d->controls.size());
    int from = d->focus < 0 ? 0 : d->focus;
    // k runs up to n, so the search wraps round and tries its starting control last: with three
    // controls and from = 2 the order is 0, 1, 2. An empty dialog never reaches the modulo by n.
    for (int k = 1; k <= n; k++) {
        int i = (from + k) % n;
        if (can_focus(d->controls[static_cast<size_t>(i)])) {
            d->focus = i;
            return;
        }
    }
    // -1 stands for no focus at all, which callers must test before using it as an index.
    d->focus = -1;
}

} // namespace

extern "C" {

#ifndef _WIN32
void ui_console_streams(void) {}
#endif

// Returns null after a message on stderr when the arguments are wrong or no backend can be made.
// The app keeps the resources pointer, so they must outlive it; ui_free releases the app.
ui_app* ui_open(const ui_resources* resources, int argc, char** argv) {
    ui_console_streams();
    const char* script = nullptr;
    const char* name = argc > 0 && argv[0] ? argv[0] : resources->program;
    for (int i = 1; i < argc; i++) {
        // A --script without a file name after it falls through to the usage message.
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--script FILE]\n", name);
            return nullptr;
        }
    }
    std::string error;
#ifdef _WIN32
    std::unique_ptr<backend> be =
        script ? make_script_backend(script, &error) : make_win32_backend(&error);
#else
    std::unique_ptr<backend> be =
        script ? make_script_backend(script, &error) : make_terminal_backend(&error);
#endif
    if (!be) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return nullptr;
    }
    ui_app* app = new ui_app;
    app->res = resources;
    app->be = std::move(be);
    app->cs = codeset_of_locale(std::getenv("CLIENT_LOCALE"));
    return app;
}

int ui_main(ui_app* app, const ui_window* window, void* data) {
    app->window = window;
    app->data = data;
    // Cleared before the posted commands run, so a quit requested before ui_main has no effect.
    app->quit = false;
    // Commands the program sent its own window come first; a program whose
    // window stays hidden does all its work in them and quits.
    for (size_t i = 0; i < app->posted.size() && !app->quit; i++)
        if (window->command) window->command(app, app->posted[i], data);
    // The loop rereads the size on each pass, so commands posted by a handler are run too. Those
    // left over after a quit are dropped here.
    app->posted.clear();
    if (!app->quit) app->be->run_main(*app);
    // Called even if a posted command quit and the main loop never ran.
    app->be->finished(*app, app->quit_code);
    return app->quit_code;
}

// Only queues the id; ui_main delivers what is queued before it enters the backend's loop.
void ui_post_command(ui_app* app, int id) {
    app->posted.push_back(id);
}

void ui_free(ui_app* app) {
    delete app;
}

void ui_close(ui_app* app) {
    request_close(app);
}

// Sets the flag and code without asking the window's close callback, which ui_close does.
void ui_quit(ui_app* app, int code) {
    app->quit = true;
    app->quit_code = code;
}

// Keeps one text per position: drawing again at the same x and y replaces the stored text instead
// of adding another. The backend is told in both cases.
void ui_draw_text(ui_app* app, int x, int y, const char* text) {
    drawn_text t{x, y, text ? text : ""};
    bool replaced = false;
    for (drawn_text& d : app->drawn) {
        if (d.x == x && d.y == y) {
            d.text = t.text;
            replaced = true;
        }
    }
    if (!replaced) app->drawn.push_back(t);
    app->be->draw(*app, t);
}

void ui_beep(ui_app* app) {
    app->be->beep(*app);
}

int ui_message(ui_app* app, const char* caption, const char* text, ui_icon icon,
               ui_buttons buttons) {
    return app->be->message(*app, caption ? caption : "", text ? text : "", icon, buttons);
}

int ui_start(ui_app* app, const char* command_line) {
    if (command_line == nullptr || *command_line == '\0') return -1;
    return app->be->start(*app, command_line);
}

// An unknown number gives an empty buffer and 0, the same as a string that is empty.
int ui_load_string(ui_app* app, int number, char* buf, int size) {
    for (int i = 0; i < app->res->string_count; i++)
        if (app->res->strings[i].number == number)
            return copy_out(app, app->res->strings[i].text, buf, size);
    if (buf && size > 0) buf[0] = '\0';
    return 0;
}

// Blocks until the dialog ends and returns its result, or -1 for an unknown name. The dialog lives
// on this stack frame, so its pointer must not be kept after the return.
int ui_dialog_run(ui_app* app, const char* name, ui_dialog_fn fn, void* data) {
    const ui_dialog_res* res = find_dialog(app->res, name);
    if (res == nullptr) return -1;
    ui_dialog d;
    d.app = app;
    d.res = res;
    d.fn = fn;
    d.data = data;
    for (int i = 0; i < res->control_count; i++) {
        const ui_control_res& r = res->controls[i];
        control c;
        c.res = &r;
        c.id = r.id;
        c.kind = r.kind;
        // List and combo boxes hold their contents in items, so the resource's text is not taken
        // over for them.
        c.text = r.kind == UI_LISTBOX || r.kind == UI_COMBOBOX ? "" : r.text;
        c.enabled = (r.style & UI_STYLE_DISABLED) == 0;
        c.limit = r.limit;
        d.controls.push_back(c);
    }
    keep_focus(&d);
    app->dialogs.push_back(&d);
    app->be->dialog_opened(*app, d);
    // INIT comes after dialog_opened because a handler's calls, such as ui_set_text, already
    // report changes to the backend.
    if (fn) fn(&d, UI_EVENT_INIT, 0, data);
    // The INIT handler may have ended the dialog, and then its loop is not entered.
    if (!d.ended) app->be->run_dialog(*app, d);
    app->dialogs.pop_back();
    app->be->dialog_closed(*app, d);
    return d.result;
}

// Only records the outcome; the dialog remains usable until ui_dialog_run returns.
void ui_dialog_end(ui_dialog* d, int result) {
    d->ended = true;
    d->result = result;
}

ui_app* ui_dialog_app(ui_dialog* d) {
    return d->app;
}

void ui_enable(ui_dialog* d, int id, int enabled) {
    control* c = find_control(d, id);
    if (c == nullptr) return;
    c->enabled = enabled != 0;
    // Disabling the focused control would leave the focus on something that cannot take it, so it
    // moves on here.
    keep_focus(d);
    d->app->be->changed(*d->app, *d);
}

int ui_is_enabled(ui_dialog* d, int id) {
    control* c = find_control(d, id);
    return c && c->enabled;
}

void ui_focus(ui_dialog* d, int id) {
    control* c = find_control(d, id);
    if (c == nullptr || !can_focus(*c)) return;
    // The controls lie side by side in the vector, so the pointer difference is the index.
    d->focus = static_cast<int>(c - d->controls.data());
    d->app->be->changed(*d->app, *d);
}

int ui_get_text(ui_dialog* d, int id, char* buf, int size) {
    control* c = find_control(d, id);
    if (c == nullptr) return copy_out(d->app, "", buf, size);
    // For lists the text is the selected item, or empty when nothing is selected.
    if (c->kind == UI_LISTBOX || c->kind == UI_COMBOBOX) {
        std::string s;
        if (c->selection >= 0 && c->selection < static_cast<int>(c->items.size()))
            s = c->items[static_cast<size_t>(c->selection)];
        return copy_out(d->app, s, buf, size);
    }
    return copy_out(d->app, c->text, buf, size);
}

void ui_set_text(ui_dialog* d, int id, const char* text) {
    control* c = find_control(d, id);
    if (c == nullptr || c->kind == UI_LISTBOX || c->kind == UI_COMBOBOX) return;
    c->text = text ? text : "";
    c->cursor = c->text.size();
    c->scroll = 0;
    d->app->be->changed(*d->app, *d);
    // Only edit fields report the change. A CHANGE handler that sets its own field is therefore
    // called again from here and needs a condition to stop.
    if (c->kind == UI_EDIT && d->fn) d->fn(d, UI_EVENT_CHANGE, id, d->data);
}

void ui_set_limit(ui_dialog* d, int id, int characters) {
    control* c = find_control(d, id);
    // Zero or less removes the limit. Text already present is not cut; the limit acts on the next
    // typed text.
    if (c && c->kind == UI_EDIT) c->limit = characters > 0 ? characters : 0;
}

void ui_list_clear(ui_dialog* d, int id) {
    control* c = find_control(d, id);
    if (c == nullptr) return;
    c->items.clear();
    // The old index would refer to an item that is gone.
    c->selection = -1;
    c->scroll = 0;
    d->app->be->changed(*d->app, *d);
}

int ui_list_add(ui_dialog* d, int id, const char* text) {
    control* c = find_control(d, id);
    if (c == nullptr || (c->kind != UI_LISTBOX && c->kind != UI_COMBOBOX)) return -1;
    c->items.push_back(text ? text : "");
    d->app->be->changed(*d->app, *d);
    // The index of the new item, counted from 0: the third one added returns 2.
    return static_cast<int>(c->items.size()) - 1;
}

int ui_list_count(ui_dialog* d, int id) {
    control* c = find_control(d, id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

int ui_list_selection(ui_dialog* d, int id) {
    control* c = find_control(d, id);
    return c ? c->selection : -1;
}

void ui_list_select(ui_dialog* d, int id, int item) {
    control* c = find_control(d, id);
    if (c == nullptr) return;
    // An index out of range clears the selection. No SELECT event is sent, so a handler can call
    // this without being called back.
    c->selection = item >= 0 && item < static_cast<int>(c->items.size()) ? item : -1;
    d->app->be->changed(*d->app, *d);
}

int ui_list_text(ui_dialog* d, int id, int item, char* buf, int size) {
    control* c = find_control(d, id);
    if (c == nullptr || item < 0 || item >= static_cast<int>(c->items.size()))
        return copy_out(d->app, "", buf, size);
    return copy_out(d->app, c->items[static_cast<size_t>(item)], buf, size);
}

void ui_combo_drop(ui_dialog* d, int id, int dropped) {
    control* c = find_control(d, id);
    if (c == nullptr || c->kind != UI_COMBOBOX) return;
    c->dropped = dropped != 0;
    d->app->be->changed(*d->app, *d);
}

} // extern "C"
