// The Windows backend: the main window, its menu, the dialogs and the
// message boxes are real windows.
//
// A dialog is built in memory as a dialog template from its resource table
// (caption, controls, positions and sizes in dialog units, the resource's
// font or the dialog font) and created modeless; run_dialog then runs it
// modally, with its owner disabled, as the dialog manager's own modal loop
// does. The model (model.h) keeps every control's state: what the program
// changes there is copied into the controls (sync), and what the user does
// in a control comes back through the model's functions, which tell the
// program's callback. Texts are in the client code set and are converted
// to UTF-16 through its Windows code page.
#include "backend.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ui {

namespace {

// Classes of the predefined controls, as atoms of a dialog template.
enum : WORD {
    ATOM_BUTTON = 0x0080,
    ATOM_EDIT = 0x0081,
    ATOM_STATIC = 0x0082,
    ATOM_LISTBOX = 0x0083,
    ATOM_COMBOBOX = 0x0085
};

// A dialog whose resource names no font gets the dialog font.
const char default_face[] = "MS Shell Dlg";
const int default_font_size = 8;

// Icons are drawn from their glyph: white on blue, 32 pixels square.
const int icon_size = 32;
const COLORREF icon_paper = RGB(0, 70, 140);
const COLORREF icon_ink = RGB(255, 255, 255);
const COLORREF window_paper = RGB(255, 255, 255);

std::wstring widen(unsigned code_page, const std::string& s) {
    if (s.empty()) return std::wstring();
    UINT cp = IsValidCodePage(code_page) ? code_page : CP_ACP;
    int n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

std::string narrow(unsigned code_page, const std::wstring& w) {
    if (w.empty()) return std::string();
    UINT cp = IsValidCodePage(code_page) ? code_page : CP_ACP;
    int n = WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                                nullptr);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
    return s;
}

std::wstring window_text(HWND h) {
    int n = GetWindowTextLengthW(h);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(h, &w[0], n + 1);
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return w;
}

// The words of a dialog template, kept DWORD-aligned where the format asks.
class dialog_template {
  public:
    void word(WORD w) { words_.push_back(w); }
    void dword(DWORD d) {
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(const std::wstring& s) {
        for (wchar_t c : s)
            word(static_cast<WORD>(c));
        word(0);
    }
    void align() {
        if (words_.size() % 2) word(0);
    }
    const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    std::vector<WORD> words_;
};

DWORD control_style(const ui_control_res& r) {
    DWORD s = WS_CHILD | WS_VISIBLE;
    if (r.style & UI_STYLE_DISABLED) s |= WS_DISABLED;
    if (r.style & UI_STYLE_BORDER) s |= WS_BORDER;
    switch (r.kind) {
    case UI_LTEXT:
        return s | SS_LEFT;
    case UI_CTEXT:
        return s | SS_CENTER;
    case UI_RTEXT:
        return s | SS_RIGHT;
    case UI_EDIT:
        if (r.style & UI_STYLE_HSCROLL) s |= ES_AUTOHSCROLL;
        if (r.style & UI_STYLE_PASSWORD) s |= ES_PASSWORD;
        return s | WS_TABSTOP | ES_LEFT;
    case UI_BUTTON:
        return s | WS_TABSTOP | BS_PUSHBUTTON;
    case UI_DEFBUTTON:
        return s | WS_TABSTOP | BS_DEFPUSHBUTTON;
    case UI_LISTBOX:
        return s | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
    case UI_COMBOBOX:
        return s | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    case UI_ICONCTL:
        return s | SS_ICON;
    }
    return s;
}

WORD control_class(int kind) {
    switch (kind) {
    case UI_EDIT:
        return ATOM_EDIT;
    case UI_BUTTON:
    case UI_DEFBUTTON:
        return ATOM_BUTTON;
    case UI_LISTBOX:
        return ATOM_LISTBOX;
    case UI_COMBOBOX:
        return ATOM_COMBOBOX;
    default:
        return ATOM_STATIC;
    }
}

// The template of a dialog resource: a modal frame with caption and system
// menu, in the resource's font, its controls in the resource's order.
void build_template(dialog_template* t, unsigned cp, const ui_dialog_res& r) {
    t->dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    t->dword(0);
    t->word(static_cast<WORD>(r.control_count));
    t->word(static_cast<WORD>(r.x));
    t->word(static_cast<WORD>(r.y));
    t->word(static_cast<WORD>(r.w));
    t->word(static_cast<WORD>(r.h));
    t->word(0); // no menu
    t->word(0); // the dialog class
    t->text(widen(cp, r.caption));
    t->word(static_cast<WORD>(r.font ? r.font_size : default_font_size));
    t->text(widen(cp, r.font ? r.font : default_face));
    for (int i = 0; i < r.control_count; i++) {
        const ui_control_res& c = r.controls[i];
        t->align();
        t->dword(control_style(c));
        t->dword(0);
        t->word(static_cast<WORD>(c.x));
        t->word(static_cast<WORD>(c.y));
        t->word(static_cast<WORD>(c.w));
        t->word(static_cast<WORD>(c.h));
        t->word(static_cast<WORD>(c.id)); // -1 becomes 0xFFFF, the id of texts
        t->word(0xFFFF);
        t->word(control_class(c.kind));
        bool has_text = c.kind != UI_LISTBOX && c.kind != UI_COMBOBOX && c.kind != UI_ICONCTL;
        t->text(has_text ? widen(cp, c.text) : std::wstring());
        t->word(0); // no creation data
    }
}

// What a control shows, as last copied from the model.
struct native_control {
    HWND hwnd = nullptr;
    std::string text;
    bool enabled = true;
    int limit = 0;
    std::vector<std::string> items;
    int selection = -1;
    bool dropped = false;
};

class win32_backend;

struct native_dialog {
    win32_backend* be = nullptr;
    ui_dialog* d = nullptr;
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    bool owner_disabled = false;
    std::vector<native_control> controls;
    int focus = -1;       // the model's focus as last given to the window
    bool syncing = false; // notifications of our own changes are not the user's
};

class win32_backend : public backend {
  public:
    explicit win32_backend(HINSTANCE instance) : instance_(instance) {}

    ~win32_backend() override {
        if (main_) DestroyWindow(main_);
        for (auto& icon : icons_)
            DestroyIcon(icon.second);
    }

    void run_main(ui_app& app) override {
        app_ = &app;
        if (main_ == nullptr && !create_main(app)) {
            std::fprintf(stderr, "%s: cannot create the main window\n", app.res->program);
            ui_quit(&app, 1);
            return;
        }
        ShowWindow(main_, SW_SHOWDEFAULT);
        UpdateWindow(main_);
        MSG msg;
        while (!app.quit) {
            BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                if (!app.quit) ui_quit(&app, got == 0 ? static_cast<int>(msg.wParam) : 1);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    void dialog_opened(ui_app& app, ui_dialog& d) override {
        app_ = &app;
        native_dialog* nd = new native_dialog;
        nd->be = this;
        nd->d = &d;
        nd->owner = dialogs_.empty() ? main_ : dialogs_.back()->hwnd;
        dialogs_.push_back(nd);
        dialog_template t;
        build_template(&t, code_page(), *d.res);
        // WM_INITDIALOG, sent before this returns, fills the controls.
        CreateDialogIndirectParamW(instance_, t.data(), nd->owner, dialog_proc,
                                   reinterpret_cast<LPARAM>(nd));
    }

    void run_dialog(ui_app&, ui_dialog& d) override {
        native_dialog* nd = find(&d);
        if (nd == nullptr || nd->hwnd == nullptr) {
            ui_dialog_end(&d, UI_ID_CANCEL);
            return;
        }
        if (nd->owner && IsWindowEnabled(nd->owner)) {
            EnableWindow(nd->owner, FALSE);
            nd->owner_disabled = true;
        }
        ShowWindow(nd->hwnd, SW_SHOW);
        nd->focus = -1;
        sync(nd);
        MSG msg;
        while (!d.ended) {
            BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // The program is asked to end: the dialog is cancelled and
                // the main loop hears the quit.
                if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
                ui_dialog_end(&d, UI_ID_CANCEL);
                break;
            }
            if (!IsDialogMessageW(nd->hwnd, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

    void dialog_closed(ui_app&, ui_dialog& d) override {
        native_dialog* nd = find(&d);
        if (nd == nullptr) return;
        // The owner is enabled before the dialog goes, so that it is the
        // window activated next.
        if (nd->owner_disabled) EnableWindow(nd->owner, TRUE);
        if (nd->hwnd) DestroyWindow(nd->hwnd);
        for (size_t i = 0; i < dialogs_.size(); i++) {
            if (dialogs_[i] == nd) {
                dialogs_.erase(dialogs_.begin() + static_cast<long>(i));
                break;
            }
        }
        delete nd;
    }

    int message(ui_app& app, const char* caption, const char* text, ui_icon icon,
                ui_buttons buttons) override {
        app_ = &app;
        static const UINT icon_flags[] = {0, MB_ICONINFORMATION, MB_ICONSTOP, MB_ICONQUESTION,
                                          MB_ICONEXCLAMATION};
        static const UINT button_flags[] = {MB_OK, MB_OKCANCEL, MB_YESNO};
        UINT flags = icon_flags[icon] | button_flags[buttons];
        HWND owner = active_window();
        if (owner == nullptr) flags |= MB_TASKMODAL;
        int answer = MessageBoxW(owner, widen(code_page(), text).c_str(),
                                 widen(code_page(), caption).c_str(), flags);
        if (answer == 0) return buttons == UI_BUTTONS_YESNO ? UI_ID_YES : UI_ID_OK;
        return answer; // IDOK, IDCANCEL, IDYES and IDNO are the layer's answers
    }

    void draw(ui_app& app, const drawn_text& t) override {
        app_ = &app;
        if (main_ == nullptr || !IsWindowVisible(main_)) return;
        HDC dc = GetDC(main_);
        paint_text(dc, t);
        ReleaseDC(main_, dc);
    }

    void beep(ui_app&) override { MessageBeep(MB_OK); }

    int start(ui_app& app, const char* command_line) override;

    void changed(ui_app& app, ui_dialog& d) override {
        app_ = &app;
        native_dialog* nd = find(&d);
        if (nd && nd->hwnd) sync(nd);
    }

    void finished(ui_app&, int) override {
        if (main_) DestroyWindow(main_);
        main_ = nullptr;
    }

  private:
    unsigned code_page() const { return app_ ? app_->cs.code_page : 1252; }

    native_dialog* find(const ui_dialog* d) {
        for (native_dialog* nd : dialogs_)
            if (nd->d == d) return nd;
        return nullptr;
    }

    // The window a message box belongs to: the innermost dialog shown, else
    // the main window when it is shown.
    HWND active_window() {
        for (size_t i = dialogs_.size(); i-- > 0;)
            if (dialogs_[i]->hwnd && IsWindowVisible(dialogs_[i]->hwnd)) return dialogs_[i]->hwnd;
        return main_ && IsWindowVisible(main_) ? main_ : nullptr;
    }

    HICON icon(const char* name) {
        const char* glyph = find_icon_glyph(app_->res, name);
        if (glyph == nullptr) return nullptr;
        for (auto& i : icons_)
            if (i.first == glyph) return i.second;
        HICON h = draw_icon(widen(code_page(), glyph));
        if (h) icons_.push_back({glyph, h});
        return h;
    }

    static HICON draw_icon(const std::wstring& glyph) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP color = CreateCompatibleBitmap(screen, icon_size, icon_size);
        HBITMAP mask = CreateBitmap(icon_size, icon_size, 1, 1, nullptr);
        RECT r = {0, 0, icon_size, icon_size};
        HGDIOBJ old = SelectObject(dc, mask);
        PatBlt(dc, 0, 0, icon_size, icon_size, BLACKNESS); // opaque everywhere
        SelectObject(dc, color);
        HBRUSH paper = CreateSolidBrush(icon_paper);
        FillRect(dc, &r, paper);
        DeleteObject(paper);
        HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, L"MS Shell Dlg");
        HGDIOBJ old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, icon_ink);
        DrawTextW(dc, glyph.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old_font);
        DeleteObject(font);
        SelectObject(dc, old);
        ICONINFO info = {TRUE, 0, 0, mask, color};
        HICON h = CreateIconIndirect(&info);
        DeleteObject(mask);
        DeleteObject(color);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return h;
    }

    // The menu bar of a menu resource: a flat run of entries where POPUP
    // opens a popup that END closes.
    HMENU build_menu(const ui_menu* m) {
        if (m == nullptr) return nullptr;
        HMENU bar = CreateMenu();
        std::vector<std::pair<HMENU, std::wstring>> open;
        for (int i = 0; i < m->entry_count; i++) {
            const ui_menu_res& e = m->entries[i];
            HMENU into = open.empty() ? bar : open.back().first;
            switch (e.entry) {
            case UI_MENU_POPUP:
                open.push_back({CreatePopupMenu(), widen(code_page(), e.text)});
                break;
            case UI_MENU_ITEM:
                AppendMenuW(into, MF_STRING, static_cast<UINT_PTR>(e.id),
                            widen(code_page(), e.text).c_str());
                break;
            case UI_MENU_SEPARATOR:
                AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
                break;
            case UI_MENU_END:
                if (!open.empty()) {
                    auto popup = open.back();
                    open.pop_back();
                    AppendMenuW(open.empty() ? bar : open.back().first, MF_POPUP,
                                reinterpret_cast<UINT_PTR>(popup.first), popup.second.c_str());
                }
                break;
            }
        }
        return bar;
    }

    // The main window: an overlapped window of the program's class (white,
    // arrow cursor, the program's icon), at the default position and size.
    bool create_main(ui_app& app) {
        const ui_window* w = app.window;
        std::wstring cls = widen(code_page(), w->class_name ? w->class_name : app.res->program);
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = main_proc;
        wc.hInstance = instance_;
        wc.hIcon = icon(w->icon);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = cls.c_str();
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
        HMENU menu = build_menu(find_menu(app.res, w->menu));
        main_ = CreateWindowExW(0, cls.c_str(), widen(code_page(), w->title).c_str(),
                                WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, menu, instance_, this);
        if (main_ == nullptr && menu) DestroyMenu(menu);
        return main_ != nullptr;
    }

    void paint_text(HDC dc, const drawn_text& t) {
        std::wstring w = widen(code_page(), t.text);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, window_paper);
        TextOutW(dc, t.x, t.y, w.c_str(), static_cast<int>(w.size()));
    }

    LRESULT on_main(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        ui_app& app = *app_;
        switch (msg) {
        case WM_COMMAND:
            if (lp == 0 && app.window->command) {
                app.window->command(&app, LOWORD(wp), app.data);
                return 0;
            }
            break;
        case WM_CLOSE:
            request_close(&app);
            return 0;
        case WM_QUERYENDSESSION:
            return request_close(&app) ? TRUE : FALSE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            for (const drawn_text& t : app.drawn)
                paint_text(dc, t);
            EndPaint(h, &ps);
            return 0;
        }
        default:
            break;
        }
        return DefWindowProcW(h, msg, wp, lp);
    }

    static LRESULT CALLBACK main_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
            SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* be = reinterpret_cast<win32_backend*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (be == nullptr || be->app_ == nullptr || be->app_->window == nullptr)
            return DefWindowProcW(h, msg, wp, lp);
        return be->on_main(h, msg, wp, lp);
    }

    // Copies the model of a dialog into its controls, each only where it
    // differs from what the control shows.
    void sync(native_dialog* nd) {
        ui_dialog& d = *nd->d;
        unsigned cp = code_page();
        nd->syncing = true;
        for (size_t i = 0; i < d.controls.size() && i < nd->controls.size(); i++) {
            const control& c = d.controls[i];
            native_control& n = nd->controls[i];
            HWND h = n.hwnd;
            if (c.enabled != n.enabled) {
                EnableWindow(h, c.enabled ? TRUE : FALSE);
                n.enabled = c.enabled;
            }
            if (c.kind == UI_LISTBOX || c.kind == UI_COMBOBOX) {
                bool list = c.kind == UI_LISTBOX;
                if (c.items != n.items) {
                    bool grown = n.items.size() <= c.items.size() &&
                                 std::equal(n.items.begin(), n.items.end(), c.items.begin());
                    if (!grown) {
                        SendMessageW(h, list ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
                        n.items.clear();
                        n.selection = -1;
                    }
                    for (size_t k = n.items.size(); k < c.items.size(); k++) {
                        std::wstring w = widen(cp, c.items[k]);
                        SendMessageW(h, list ? LB_ADDSTRING : CB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(w.c_str()));
                    }
                    n.items = c.items;
                }
                if (c.selection != n.selection) {
                    SendMessageW(h, list ? LB_SETCURSEL : CB_SETCURSEL,
                                 static_cast<WPARAM>(c.selection), 0);
                    n.selection = c.selection;
                }
                if (!list && c.dropped != n.dropped && IsWindowVisible(nd->hwnd)) {
                    SendMessageW(h, CB_SHOWDROPDOWN, c.dropped ? TRUE : FALSE, 0);
                    n.dropped = c.dropped;
                }
            } else if (c.kind == UI_ICONCTL) {
                if (n.text != c.text) {
                    HICON ic = icon(c.text.c_str());
                    if (ic) SendMessageW(h, STM_SETICON, reinterpret_cast<WPARAM>(ic), 0);
                    n.text = c.text;
                }
            } else {
                if (c.kind == UI_EDIT && c.limit != n.limit) {
                    SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
                    n.limit = c.limit;
                }
                if (c.text != n.text) {
                    SetWindowTextW(h, widen(cp, c.text).c_str());
                    n.text = c.text;
                }
            }
        }
        if (d.focus != nd->focus && d.focus >= 0 && IsWindowVisible(nd->hwnd)) {
            HWND h = nd->controls[static_cast<size_t>(d.focus)].hwnd;
            SendMessageW(nd->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(h), TRUE);
            nd->focus = d.focus;
        }
        nd->syncing = false;
    }

    int control_index(native_dialog* nd, HWND h) {
        for (size_t i = 0; i < nd->controls.size(); i++)
            if (nd->controls[i].hwnd == h) return static_cast<int>(i);
        return -1;
    }

    // The model's focus follows the window's, which the user moves with
    // Tab, mnemonics and the mouse.
    void follow_focus(native_dialog* nd) {
        HWND f = GetFocus();
        while (f && GetParent(f) != nd->hwnd)
            f = GetParent(f);
        int i = f ? control_index(nd, f) : -1;
        if (i >= 0) nd->d->focus = nd->focus = i;
    }

    void init_dialog(native_dialog* nd, HWND h) {
        nd->hwnd = h;
        const ui_dialog_res& r = *nd->d->res;
        // The dialog manager creates the controls in the template's order.
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            native_control n;
            n.hwnd = c;
            size_t i = nd->controls.size();
            if (i < static_cast<size_t>(r.control_count)) {
                const ui_control_res& cr = r.controls[i];
                n.enabled = (cr.style & UI_STYLE_DISABLED) == 0;
                if (cr.kind != UI_LISTBOX && cr.kind != UI_COMBOBOX && cr.kind != UI_ICONCTL)
                    n.text = cr.text;
            }
            nd->controls.push_back(n);
        }
        sync(nd);
    }

    // A command from the dialog: a control's notification, or Enter and
    // Esc, which the dialog manager sends as the default button's id and 2.
    void on_command(native_dialog* nd, int id, int code, HWND from) {
        ui_dialog& d = *nd->d;
        follow_focus(nd);
        int i = from ? control_index(nd, from) : -1;
        if (i < 0) {
            control* c = find_control(&d, id);
            if (c && !c->enabled)
                MessageBeep(MB_OK);
            else if (code == BN_CLICKED)
                press(&d, id);
            return;
        }
        control& c = d.controls[static_cast<size_t>(i)];
        native_control& n = nd->controls[static_cast<size_t>(i)];
        switch (c.kind) {
        case UI_EDIT:
            if (code == EN_CHANGE) {
                n.text = narrow(code_page(), window_text(from));
                if (n.text != c.text) type_text(&d, c, n.text);
            }
            break;
        case UI_LISTBOX:
        case UI_COMBOBOX: {
            bool list = c.kind == UI_LISTBOX;
            if (code == (list ? LBN_SELCHANGE : CBN_SELCHANGE)) {
                n.selection =
                    static_cast<int>(SendMessageW(from, list ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
                if (n.selection != c.selection) choose(&d, c, n.selection);
            } else if (!list && (code == CBN_DROPDOWN || code == CBN_CLOSEUP)) {
                c.dropped = n.dropped = code == CBN_DROPDOWN;
            }
            break;
        }
        case UI_BUTTON:
        case UI_DEFBUTTON:
            if (code == BN_CLICKED && c.enabled) press(&d, c.id);
            break;
        default:
            break;
        }
    }

    static INT_PTR CALLBACK dialog_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_INITDIALOG) {
            auto* nd = reinterpret_cast<native_dialog*>(lp);
            SetWindowLongPtrW(h, DWLP_USER, lp);
            nd->be->init_dialog(nd, h);
            return FALSE; // the focus is the model's, given when the dialog shows
        }
        auto* nd = reinterpret_cast<native_dialog*>(GetWindowLongPtrW(h, DWLP_USER));
        if (nd == nullptr) return FALSE;
        if (msg == WM_COMMAND) {
            if (!nd->syncing && !nd->d->ended)
                nd->be->on_command(nd, LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
            return TRUE;
        }
        return FALSE;
    }

    HINSTANCE instance_;
    ui_app* app_ = nullptr;
    HWND main_ = nullptr;
    std::vector<native_dialog*> dialogs_; // open dialogs, innermost last
    std::vector<std::pair<std::string, HICON>> icons_;
};

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool is_file(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The kit's program NAME.exe: beside the running program, else in
// %QUARNDIR%\bin. Empty when there is none.
std::string kit_program(const std::string& name) {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string dir(self, n < sizeof self ? n : 0);
    size_t cut = dir.find_last_of("\\/");
    dir = cut == std::string::npos ? "." : dir.substr(0, cut);
    std::string path = dir + "\\" + name + ".exe";
    if (is_file(path)) return path;
    const char* kit = std::getenv("QUARNDIR");
    if (kit && *kit) {
        path = std::string(kit) + "\\bin\\" + name + ".exe";
        if (is_file(path)) return path;
    }
    return std::string();
}

// Starts the program a command line names without waiting for it:
// "notepad.exe FILE" is Windows' own editor; another first word, without
// directories and ".exe" (case ignored), names a program of the kit.
int win32_backend::start(ui_app& app, const char* command_line) {
    app_ = &app;
    std::string line = command_line;
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) return -1;
    size_t e = line[b] == '"' ? line.find('"', b + 1) : line.find_first_of(" \t", b);
    std::string first = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
    std::string rest = e == std::string::npos ? "" : line.substr(line[b] == '"' ? e + 1 : e);
    if (!first.empty() && first[0] == '"') first.erase(0, 1);
    size_t slash = first.find_last_of("\\/");
    std::string name = lower(slash == std::string::npos ? first : first.substr(slash + 1));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.erase(name.size() - 4);
    std::string run;
    if (name == "notepad") {
        run = line;
    } else {
        std::string path = kit_program(name);
        if (path.empty()) return -1;
        run = "\"" + path + "\"" + rest;
    }
    std::wstring w = widen(code_page(), run);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &w[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}

} // namespace

// A stream without a handle (a GUI program's, unless the caller redirected
// it) is opened on the console of the parent process, when it has one.
extern "C" void ui_console_streams(void) {
    struct stream {
        DWORD which;
        FILE* file;
    };
    const stream streams[] = {{STD_OUTPUT_HANDLE, stdout}, {STD_ERROR_HANDLE, stderr}};
    bool attached = false;
    for (const stream& s : streams) {
        HANDLE h = GetStdHandle(s.which);
        if (h != nullptr && h != INVALID_HANDLE_VALUE) continue;
        if (!attached && !AttachConsole(ATTACH_PARENT_PROCESS)) return;
        attached = true;
        if (std::freopen("CONOUT$", "w", s.file) == nullptr) return;
    }
}

std::unique_ptr<backend> make_win32_backend(std::string*) {
    return std::make_unique<win32_backend>(GetModuleHandleW(nullptr));
}

} // namespace ui
