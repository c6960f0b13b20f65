// Reading the hosts file. It is read again at every lookup: a connection
// is made rarely, and an edited file then takes effect without a restart.
#include "runtime/sqlhosts.h"

#include "runtime/platform.h"

#include <cctype>
#include <cstdlib>

const char* const sqlhosts_postgres = "postgres";

namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            i++;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            i++;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// "k=v,k=v": false when a pair has no key, or names a setting that does
// not belong in a shared file.
bool parse_options(const std::string& text, std::vector<std::pair<std::string, std::string>>* out) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string pair =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            if (eq == std::string::npos || eq == 0) return false;
            std::string key = pair.substr(0, eq);
            // The connection's database, host and port come from the entry
            // and the statement; a password never comes from this file.
            if (key == "password" || key == "dbname" || key == "host" || key == "port" ||
                key == "hostaddr" || key == "passfile" || key == "service")
                return false;
            out->emplace_back(key, pair.substr(eq + 1));
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

} // namespace

std::vector<sqlhosts_entry> sqlhosts_parse(const std::string& text, std::vector<int>* bad) {
    std::vector<sqlhosts_entry> entries;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        number++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::vector<std::string> w = words_of(line);
        if (w.empty()) continue;
        sqlhosts_entry e;
        if (w.size() < 4 || w.size() > 5 || (w.size() == 5 && !parse_options(w[4], &e.options))) {
            if (bad) bad->push_back(number);
            continue;
        }
        e.name = w[0];
        e.protocol = w[1];
        e.host = w[2];
        e.service = w[3];
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string sqlhosts_path() {
    const char* file = std::getenv("QUARNSQLHOSTS");
    if (file && *file) return file;
    const char* dir = std::getenv("QUARNDIR");
    if (dir && *dir) return std::string(dir) + "/etc/sqlhosts";
    return std::string();
}

bool sqlhosts_find(const std::string& server, sqlhosts_entry* out) {
    std::string path = sqlhosts_path();
    std::string text;
    if (server.empty() || path.empty() || platform_read_file(path, &text) != 0) return false;
    for (sqlhosts_entry& e : sqlhosts_parse(text)) {
        if (e.name != server) continue;
        *out = std::move(e);
        return true;
    }
    return false;
}
