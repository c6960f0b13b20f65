// The interface every backend implements: the terminal, the script and, in
// the Windows build, real windows (win32.cc). The shared model (model.h) keeps the state;
// a backend runs the event loops, draws and answers message boxes.
#ifndef UI_BACKEND_H
#define UI_BACKEND_H

#include "model.h"

namespace ui {

class backend {
  public:
    virtual ~backend() = default;
    // Runs the main window's events until app.quit is set.
    virtual void run_main(ui_app& app) = 0;
    // Runs the events of the innermost dialog until it has ended.
    virtual void run_dialog(ui_app& app, ui_dialog& d) = 0;
    virtual void dialog_opened(ui_app& app, ui_dialog& d) = 0;
    virtual void dialog_closed(ui_app& app, ui_dialog& d) = 0;
    virtual int message(ui_app& app, const char* caption, const char* text, ui_icon icon,
                        ui_buttons buttons) = 0;
    virtual void draw(ui_app& app, const drawn_text& t) = 0;
    virtual void beep(ui_app& app) = 0;
    virtual int start(ui_app& app, const char* command_line) = 0;
    // A control or the focus changed: the terminal redraws it.
    virtual void changed(ui_app& app, ui_dialog& d) = 0;
    // ui_main is about to return code.
    virtual void finished(ui_app& app, int code) = 0;
};

std::unique_ptr<backend> make_script_backend(const char* path, std::string* error);
#ifdef _WIN32
std::unique_ptr<backend> make_win32_backend(std::string* error);
#else
std::unique_ptr<backend> make_terminal_backend(std::string* error);
#endif

} // namespace ui

#endif
