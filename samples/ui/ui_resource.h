/*
 * ui_resource.h - a program's resources as tables: menus, dialogs with
 * their controls, the string table and icons. uirc writes them from the
 * program's resource file (NAME.uir); the program hands them to ui_open and
 * refers to everything by the names and ids written there. Names are found
 * without regard to case. Positions and sizes are in dialog units: a quarter
 * of a character's width across, an eighth of its height down.
 */
#ifndef UI_RESOURCE_H
#define UI_RESOURCE_H

#ifdef __cplusplus
extern "C" {
#endif

enum ui_control_kind {
    UI_LTEXT,     /* static text, left-aligned */
    UI_CTEXT,     /* static text, centred */
    UI_RTEXT,     /* static text, right-aligned */
    UI_EDIT,      /* one-line edit */
    UI_BUTTON,    /* push button */
    UI_DEFBUTTON, /* default push button: Enter presses it */
    UI_LISTBOX,   /* list box */
    UI_COMBOBOX,  /* drop-down list combo box */
    UI_ICONCTL    /* an icon of the resources, named by the control's text */
};

enum ui_control_style {
    UI_STYLE_BORDER = 1,   /* drawn with a frame */
    UI_STYLE_PASSWORD = 2, /* shows a mask character for each character */
    UI_STYLE_HSCROLL = 4,  /* scrolls sideways when the text is longer than the field */
    UI_STYLE_DISABLED = 8  /* starts disabled */
};

struct ui_control_res {
    int id;           /* -1 for texts the program never addresses */
    int kind;         /* ui_control_kind */
    const char* text; /* label, initial text, or icon name */
    int x, y, w, h;
    int style; /* ui_control_style bits */
    int limit; /* typing limit in characters, 0 none */
};

struct ui_dialog_res {
    const char* name;
    const char* caption;
    int x, y, w, h;
    const char* font; /* face name, or null */
    int font_size;
    const struct ui_control_res* controls;
    int control_count;
};

enum ui_menu_entry { UI_MENU_POPUP, UI_MENU_ITEM, UI_MENU_SEPARATOR, UI_MENU_END };

/* A menu is a flat run of entries: POPUP opens a popup that END closes. */
struct ui_menu_res {
    int entry;        /* ui_menu_entry */
    int id;           /* command of an item */
    const char* text; /* popup or item text; "\t" parts the accelerator */
};

struct ui_menu {
    const char* name;
    const struct ui_menu_res* entries;
    int entry_count;
};

struct ui_string_res {
    int number;
    const char* text;
};

/* An icon: a name and the glyph the terminal shows for it. */
struct ui_icon_res {
    const char* name;
    const char* glyph;
};

struct ui_resources {
    const char* program;
    const struct ui_menu* menus;
    int menu_count;
    const struct ui_dialog_res* dialogs;
    int dialog_count;
    const struct ui_string_res* strings;
    int string_count;
    const struct ui_icon_res* icons;
    int icon_count;
};

#ifdef __cplusplus
}
#endif

#endif
