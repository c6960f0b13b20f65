// dcc.exe: the kit's compile driver on Windows, the same driver as the
// shell script dcc.in is elsewhere. Translates each ".ec" argument with
// dunlin.exe into a ".c" file in the current directory, then runs the C
// compiler on the results and the other arguments with the kit's include
// directory, and links sqlrun.dll's import library unless only compiling
// (-c, -S, -E).
//
//   dcc [-thread] [-local] [-ansi] [-xopen] [-nowarn] [-icheck] [-ED...] [-EU...]
//       [compiler arguments and files...]
//
// The options shown go to dunlin (-icheck as its -i); -I goes to both; every
// other argument goes to the compiler as it is. CC names the compiler
// (default gcc, searched in PATH); QUARNDIR the kit (default: the directory
// above this program). With DCC_DRYRUN set to a non-empty value the
// translations run as usual, and the compiler's command line is written to
// standard output instead of being run.
//
// Exit status: 0 when every step succeeded, and after the usage when there
// is no argument; dunlin's status when a translation fails (-1 when the
// client locale cannot start); else the compiler's status (127 when it
// cannot be started).
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char usage_text[] = "usage: dcc [-thread] [-local] [-ansi] [-xopen] [-nowarn] [-icheck] "
                          "[-ED...] [-EU...] [cc arguments] files\n";

// One argument written for a Windows command line, so that the C runtime
// of the program started reads it back whole: in double quotes when it
// holds a blank or a quote, each quote and the backslashes before it
// escaped.
std::string quote_argument(const std::string& a) {
    if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string::npos) return a;
    std::string q = "\"";
    for (size_t i = 0;; i++) {
        size_t backslashes = 0;
        while (i < a.size() && a[i] == '\\') {
            i++;
            backslashes++;
        }
        if (i == a.size()) {
            q.append(backslashes * 2, '\\');
            break;
        }
        if (a[i] == '"') {
            q.append(backslashes * 2 + 1, '\\');
        } else {
            q.append(backslashes, '\\');
        }
        q += a[i];
    }
    return q + "\"";
}

std::string command_line(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& a : argv) {
        if (!line.empty()) line += ' ';
        line += quote_argument(a);
    }
    return line;
}

// Runs a program and waits for it: false when it could not be started, else
// true with its exit status, which is handed on as it is (dunlin's -1 too).
// dir is the directory it runs in ("" for this one's).
bool run(const std::vector<std::string>& argv, const std::string& dir, int* status) {
    std::string line = command_line(argv);
    STARTUPINFOA start;
    ZeroMemory(&start, sizeof start);
    start.cb = sizeof start;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &start, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    *status = static_cast<int>(code);
    return true;
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// A path that names the same place from any directory: from the root of a
// drive ("C:\..."), a share ("\\host\...") or the current drive ("\...").
bool is_absolute(const std::string& p) {
    if (!p.empty() && is_separator(p[0])) return true;
    return p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' &&
           is_separator(p[2]);
}

// Everything before the last separator ("" when there is none).
std::string directory_of(const std::string& p) {
    size_t slash = p.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string current_directory() {
    char buf[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string(".");
}

// The kit: QUARNDIR, else the directory above the one holding dcc.exe.
std::string kit_directory() {
    const char* set = std::getenv("QUARNDIR");
    if (set != nullptr && *set != '\0') return set;
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    std::string self = n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
    std::string kit = directory_of(directory_of(self));
    return kit.empty() ? "." : kit;
}

bool starts_with(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool ends_with(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string kit = kit_directory();
    SetEnvironmentVariableA("QUARNDIR", kit.c_str());
    const std::string dunlin = kit + "\\bin\\dunlin.exe";
    const char* cc_set = std::getenv("CC");
    const std::string cc = cc_set != nullptr && *cc_set != '\0' ? cc_set : "gcc";

    if (argc < 2) {
        std::fputs(usage_text, stderr);
        std::fflush(stderr);
        int status = 127;
        if (!run({dunlin}, "", &status))
            std::fprintf(stderr, "dcc: cannot run %s\n", dunlin.c_str());
        return status;
    }

    const std::string here = current_directory();
    std::vector<std::string> dunlin_options, compiler_args;
    bool link = true;
    int status = 0;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "-thread" || a == "-local" || a == "-ansi" || a == "-xopen" || a == "-nowarn" ||
            a == "-G" || starts_with(a, "-ED") || starts_with(a, "-EU")) {
            dunlin_options.push_back(a);
        } else if (a == "-icheck") {
            dunlin_options.push_back("-i");
        } else if (starts_with(a, "-I")) {
            // The directory follows the letters or comes as the next argument.
            std::string dir = a.substr(2);
            compiler_args.push_back(a);
            if (dir.empty() && i + 1 < argc) {
                dir = argv[++i];
                compiler_args.push_back(dir);
            }
            // dunlin runs in the source's directory: a relative directory
            // is made absolute, so that it names what the compiler sees.
            if (!dir.empty())
                dunlin_options.push_back("-I" + (is_absolute(dir) ? dir : here + "\\" + dir));
        } else if (a == "-c" || a == "-S" || a == "-E") {
            link = false;
            compiler_args.push_back(a);
        } else if (ends_with(a, ".ec")) {
            // dunlin runs in the source's directory and writes the .c file
            // here (-p).
            size_t slash = a.find_last_of("\\/");
            std::string dir = slash == std::string::npos ? std::string()
                              : slash == 0               ? a.substr(0, 1)
                                                         : a.substr(0, slash);
            std::string name = slash == std::string::npos ? a : a.substr(slash + 1);
            std::vector<std::string> command = {dunlin};
            command.insert(command.end(), dunlin_options.begin(), dunlin_options.end());
            command.insert(command.end(), {"-p", here, name});
            int rc = 127;
            if (!run(command, dir, &rc))
                std::fprintf(stderr, "dcc: cannot run %s\n", dunlin.c_str());
            if (rc != 0) status = rc;
            compiler_args.push_back(name.substr(0, name.size() - 3) + ".c");
        } else {
            compiler_args.push_back(a);
        }
    }
    if (status != 0) return status;

    std::vector<std::string> command = {cc, "-I" + kit + "\\incl\\vade"};
    command.insert(command.end(), compiler_args.begin(), compiler_args.end());
    if (link) command.insert(command.end(), {"-L" + kit + "\\lib", "-lsqlrun"});
    const char* dry = std::getenv("DCC_DRYRUN");
    if (dry != nullptr && *dry != '\0') {
        std::printf("%s\n", command_line(command).c_str());
        return 0;
    }
    std::fflush(stdout);
    if (!run(command, "", &status)) {
        std::fprintf(stderr, "dcc: cannot run %s\n", cc.c_str());
        return 127;
    }
    return status;
}
