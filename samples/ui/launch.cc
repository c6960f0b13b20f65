// Finds and starts the programs that ui_start names.
#include "launch.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ui {

namespace {

// Double quotes keep blanks inside a word and are dropped, and a backslash is an ordinary
// character: a "b c"d gives a and b cd. An unclosed quote runs to the end of the string.
std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    bool in_word = false, in_quote = false;
    for (char c : s) {
        if (c == '"') {
            in_quote = !in_quote;
            // A quote alone starts a word, so "" yields an empty argument instead of vanishing.
            in_word = true;
        } else if ((c == ' ' || c == '\t') && !in_quote) {
            if (in_word) words.push_back(w);
            w.clear();
            in_word = false;
        } else {
            w += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(w);
    return words;
}

bool executable(const std::string& path) {
    struct stat st;
    // The regular-file test keeps out directories, for which X_OK only means they can be searched.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string own_directory() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "" : p.substr(0, slash);
}

const char* first_set(const char* const* names) {
    for (; *names; names++) {
        const char* v = std::getenv(*names);
        if (v && *v) return v;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> resolve_command(const std::string& command_line, std::string* error) {
    std::vector<std::string> words = split_words(command_line);
    if (words.empty()) {
        *error = "nothing to start";
        return {};
    }
    std::string name = words[0];
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.erase(name.size() - 4);
    std::vector<std::string> argv;
    if (name == "notepad") {
        static const char* const editors[] = {"VISUAL", "EDITOR", "PAGER", nullptr};
        const char* editor = first_set(editors);
        // The editor setting may carry options of its own ("emacs -nw").
        argv = split_words(editor ? editor : "less");
    } else {
        std::string dirs[2] = {own_directory(), ""};
        if (const char* q = std::getenv("QUARNDIR")) dirs[1] = std::string(q) + "/bin";
        for (const std::string& d : dirs) {
            // The running program's own directory is tried first. An empty entry is skipped, since
            // it would turn into a search of the root directory.
            if (!d.empty() && executable(d + "/" + name)) {
                argv.push_back(d + "/" + name);
                break;
            }
        }
        if (argv.empty()) {
            *error = "no program " + name + " in the kit";
            return {};
        }
    }
    // words[0] has been replaced by what it stands for; the remaining words follow the editor's
    // own options, as in vi -R srcfile.txt.
    argv.insert(argv.end(), words.begin() + 1, words.end());
    return argv;
}

int launch(const std::vector<std::string>& argv, void (*run_here)(bool before, void* arg),
           void* arg) {
    if (argv.empty()) return -1;
    std::vector<std::string> cmd = argv;
    bool in_tmux = std::getenv("TMUX") != nullptr;
    if (in_tmux) cmd.insert(cmd.begin(), {"tmux", "new-window", "--"});
    std::vector<char*> args;
    // args points into the strings of cmd, so cmd must not change from here until the exec.
    for (std::string& s : cmd)
        args.push_back(s.data());
    args.push_back(nullptr);
    // Called before the fork so the terminal is given up before the child can use it; the matching
    // call with false comes even when fork fails.
    if (!in_tmux && run_here) run_here(true, arg);
    pid_t pid = fork();
    if (pid == 0) {
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit leaves the stdio buffers copied from the parent
        // unflushed, and 127 tells the parent that nothing ran.
        _exit(127);
    }
    int status = 0;
    // Inside tmux this waits for the tmux command, not for the program in the new window.
    if (pid > 0) waitpid(pid, &status, 0);
    if (!in_tmux && run_here) run_here(false, arg);
    if (pid < 0) return -1;
    // Any other exit status, or death by a signal, still counts as started.
    return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? -1 : 0;
}

} // namespace ui
