// One file of mbquote; see quote_file.h.
#include "mbquote/quote_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "mbquote/messages.h"
#include "mbquote/rewrite.h"

namespace {

// Input is read and output written in blocks of this size; lines are found
// in the block, so a line of any length is filtered whole.
constexpr std::size_t block_size = 1 << 20;

int failure_code() {
    return errno != 0 ? errno : EIO;
}

struct output_buffer {
    std::FILE* stream;
    std::vector<char> data = std::vector<char>(2 * block_size);
    std::size_t used = 0;
    int error = 0;

    // Room for count more bytes, flushing (and growing for a huge line) first.
    char* reserve(std::size_t count) {
        if (used + count > data.size()) flush();
        if (count > data.size()) data.resize(count);
        return data.data() + used;
    }
    void flush() {
        if (used > 0 && error == 0 && std::fwrite(data.data(), 1, used, stream) != used)
            error = failure_code();
        used = 0;
    }
};

// Filters one line into the output, with its verbose trace.
void filter_one(const filter_settings& settings, scan_state* state, const char* line,
                std::size_t len, output_buffer& out) {
    if (mbq_verbose) mbq_progress(mbq_line_in, std::string(line, len).c_str());
    char* dest = out.reserve(4 * len);
    std::size_t n = filter_line(settings, state, line, len, dest);
    if (mbq_verbose) mbq_progress(mbq_line_out, std::string(dest, n).c_str());
    out.used += n;
    if (out.used >= block_size) out.flush();
}

} // namespace

int filter_stream(const filter_settings& settings, std::FILE* in, std::FILE* out_stream) {
    errno = 0;
    scan_state state = state_code;
    output_buffer out{out_stream};
    std::vector<char> buf(block_size);
    std::size_t start = 0, end = 0, scan = 0;
    bool at_end = false;
    int error = 0;
    for (;;) {
        const char* nl =
            scan < end ? static_cast<const char*>(std::memchr(buf.data() + scan, '\n', end - scan))
                       : nullptr;
        if (nl != nullptr) {
            std::size_t stop = static_cast<std::size_t>(nl - buf.data()) + 1;
            filter_one(settings, &state, buf.data() + start, stop - start, out);
            start = scan = stop;
            continue;
        }
        if (at_end) {
            // The last line is filtered and written even without a newline.
            if (start < end) filter_one(settings, &state, buf.data() + start, end - start, out);
            break;
        }
        // Keep the unfinished line at the front; grow when it fills the block.
        if (start > 0) {
            std::memmove(buf.data(), buf.data() + start, end - start);
            end -= start;
            start = 0;
        }
        if (end == buf.size()) buf.resize(buf.size() * 2);
        scan = end;
        std::size_t got = std::fread(buf.data() + end, 1, buf.size() - end, in);
        end += got;
        if (got == 0) {
            if (std::ferror(in)) {
                error = failure_code();
                break;
            }
            at_end = true;
        }
    }
    out.flush();
    if (error == 0) error = out.error;
    if (error == 0 && std::fflush(out_stream) != 0) error = failure_code();
    if (error != 0) mbq_error(mbq_errno, error);
    return error;
}

bool is_c_file_name(const char* name) {
    std::size_t n = std::strlen(name);
    return n >= 3 && name[n - 2] == '.' && name[n - 1] == 'c';
}

namespace {

// The message of a rewrite that could not begin (the caller adds 34538).
void report_begin_failure(rewrite_result r, const char* name, const std::string& backup) {
    switch (r) {
    case rewrite_not_regular:
        mbq_error(mbq_not_regular, name);
        break;
    case rewrite_busy:
        mbq_error(mbq_busy, name);
        break;
    default:
        mbq_error(mbq_rename_failed, name, backup.c_str());
        break;
    }
}

} // namespace

quote_result quote_file(const filter_settings& settings, const char* name) {
    mbq_progress(mbq_file_start, name);
    mbq_progress(mbq_backing_up, name);
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr) {
        mbq_error(mbq_no_dot, name);
        return quote_backup_failed;
    }
    std::string backup(name, static_cast<std::size_t>(dot - name));
    backup += ".c_";
    mbq_progress(mbq_renaming, name, backup.c_str());
    // The file is read where it is and the new text written beside it; the
    // backup and the file take their new texts only once that is complete.
    file_rewrite rw;
    rewrite_result begun = rewrite_begin(&rw, name, backup.c_str());
    if (begun != rewrite_ok) {
        report_begin_failure(begun, name, backup);
        rewrite_end(&rw);
        return quote_backup_failed;
    }
    mbq_progress(mbq_backup_open, backup.c_str());
    std::FILE* in = rewrite_input(&rw);
    if (in == nullptr) {
        rewrite_end(&rw);
        return quote_open_failed;
    }
    mbq_progress(mbq_output_open, name);
    if (rewrite_output(&rw) != rewrite_ok) {
        std::fclose(in);
        rewrite_end(&rw);
        return quote_open_failed;
    }
    mbq_progress(mbq_filtering, name);
    int error = filter_stream(settings, in, rw.out);
    std::fclose(in);
    quote_result result = error == 0 ? quote_done : quote_filter_failed;
    if (error == 0) {
        switch (rewrite_commit(&rw)) {
        case rewrite_ok:
            break;
        case rewrite_write_failed:
            // A failing flush or close may lose buffered output.
            mbq_error(mbq_errno, rw.error);
            result = quote_filter_failed;
            break;
        default:
            mbq_error(mbq_rename_failed, name, backup.c_str());
            result = quote_backup_failed;
            break;
        }
    }
    rewrite_end(&rw);
    return result;
}
