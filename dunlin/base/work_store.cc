// Work-file contents in memory up to a bound, then in the file; see
// work_store.h. The streams are stdio streams over our own read and write
// functions (fopencookie), so the passes read and write them as any file.
#include "dunlin/base/work_store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct store {
    bool used = false; // the slot holds a work file
    std::string path;
    int fd = -1;               // the file, open while the store is written
    bool in_file = false;      // the bytes went to the file
    bool writing = false;      // a writer stream is open
    std::vector<char*> chunks; // the bytes, work_store_chunk to a piece
    std::size_t size = 0;      // bytes written
    std::size_t read_at = 0;   // bytes read back
};

// The work files of the run: a handful at most, in fixed slots. The slots
// are never destroyed, so no exit handler frees a slot whose memory is
// still held (the process gives it all back at once).
constexpr int slot_count = 4;
store* const stores = new store[slot_count];
std::size_t memory_used = 0;

// Chunks given back, kept for the next ones taken: the second pass writes
// work file 2 while it reads work file 1, so the pieces read are written
// again at once instead of being returned to the system and asked for anew
// (each a fresh mapping whose pages fault in again). A chunk is taken anew
// only when none is spare; memory_used counts those in use.
std::vector<char*>* const spare_chunks = new std::vector<char*>;
// A few are enough: while a pass reads one work file and writes the next,
// each chunk read is soon written again.
constexpr std::size_t spare_chunks_max = 4;

char* take_chunk() {
    char* c = nullptr;
    if (!spare_chunks->empty()) {
        c = spare_chunks->back();
        spare_chunks->pop_back();
    } else {
        c = static_cast<char*>(std::malloc(work_store_chunk));
    }
    if (c != nullptr) memory_used += work_store_chunk;
    return c;
}

void give_chunk(char* c) {
    memory_used -= work_store_chunk;
    if (spare_chunks->size() < spare_chunks_max)
        spare_chunks->push_back(c);
    else
        std::free(c);
}

store* find_store(const char* path) {
    for (int i = 0; i < slot_count; ++i)
        if (stores[i].used && stores[i].path == path) return &stores[i];
    return nullptr;
}

store* free_slot() {
    for (int i = 0; i < slot_count; ++i)
        if (!stores[i].used) return &stores[i];
    return nullptr;
}

void free_chunks(store* s) {
    for (char*& c : s->chunks) {
        if (c != nullptr) give_chunk(c);
        c = nullptr;
    }
    s->chunks.clear();
}

void drop_store(store* s) {
    free_chunks(s);
    if (s->fd >= 0) ::close(s->fd);
    s->fd = -1;
    s->used = false;
    s->in_file = false;
    s->writing = false;
    s->size = 0;
    s->read_at = 0;
    s->path.clear();
}

bool write_all(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        ssize_t k = ::write(fd, bytes, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Moves the bytes held so far into the file; later writes go there too.
bool move_to_file(store* s) {
    std::size_t left = s->size;
    for (char* c : s->chunks) {
        std::size_t n = left < work_store_chunk ? left : work_store_chunk;
        if (!write_all(s->fd, c, n)) return false;
        left -= n;
    }
    free_chunks(s);
    s->in_file = true;
    return true;
}

ssize_t store_write(void* cookie, const char* bytes, size_t n) {
    store* s = static_cast<store*>(cookie);
    if (!s->in_file) {
        std::size_t room = s->chunks.size() * work_store_chunk - s->size;
        std::size_t more = n > room ? n - room : 0;
        std::size_t new_chunks = (more + work_store_chunk - 1) / work_store_chunk;
        if (memory_used + new_chunks * work_store_chunk > work_memory_max) {
            if (!move_to_file(s)) return -1;
        } else {
            for (std::size_t i = 0; i < new_chunks; ++i) {
                char* c = take_chunk();
                if (c == nullptr) {
                    // Without memory the file takes the bytes.
                    if (!move_to_file(s)) return -1;
                    break;
                }
                s->chunks.push_back(c);
            }
        }
    }
    if (s->in_file) {
        if (!write_all(s->fd, bytes, n)) return -1;
        s->size += n;
        return static_cast<ssize_t>(n);
    }
    std::size_t done = 0;
    while (done < n) {
        std::size_t at = s->size % work_store_chunk;
        std::size_t piece = work_store_chunk - at;
        if (piece > n - done) piece = n - done;
        std::memcpy(s->chunks[s->size / work_store_chunk] + at, bytes + done, piece);
        s->size += piece;
        done += piece;
    }
    return static_cast<ssize_t>(n);
}

int store_close_writer(void* cookie) {
    store* s = static_cast<store*>(cookie);
    s->writing = false;
    int r = 0;
    if (s->fd >= 0) {
        r = ::close(s->fd);
        s->fd = -1;
    }
    return r == 0 ? 0 : EOF;
}

ssize_t store_read(void* cookie, char* bytes, size_t n) {
    store* s = static_cast<store*>(cookie);
    std::size_t done = 0;
    while (done < n && s->read_at < s->size) {
        std::size_t index = s->read_at / work_store_chunk;
        std::size_t at = s->read_at % work_store_chunk;
        std::size_t piece = work_store_chunk - at;
        if (piece > s->size - s->read_at) piece = s->size - s->read_at;
        if (piece > n - done) piece = n - done;
        std::memcpy(bytes + done, s->chunks[index] + at, piece);
        s->read_at += piece;
        done += piece;
        // A piece read to its end is not needed again.
        if (s->read_at % work_store_chunk == 0) {
            give_chunk(s->chunks[index]);
            s->chunks[index] = nullptr;
        }
    }
    return static_cast<ssize_t>(done);
}

int store_close_reader(void* cookie) {
    drop_store(static_cast<store*>(cookie));
    return 0;
}

} // namespace

std::FILE* work_store_create(const char* path) {
    if (store* old = find_store(path)) drop_store(old);
    // The driver made the file; it is opened without truncation, which
    // would make its close wait for the disk.
    store* s = free_slot();
    if (s == nullptr) {
        // More work files than slots: this one goes to its file alone.
        std::FILE* f = std::fopen(path, "wb");
        if (f != nullptr) std::setvbuf(f, nullptr, _IOFBF, work_file_buffer);
        return f;
    }
    int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    s->used = true;
    s->path = path;
    s->fd = fd;
    s->writing = true;
    cookie_io_functions_t io = {nullptr, store_write, nullptr, store_close_writer};
    std::FILE* f = fopencookie(s, "wb", io);
    if (f == nullptr) {
        drop_store(s);
        return nullptr;
    }
    std::setvbuf(f, nullptr, _IOFBF, work_file_buffer);
    return f;
}

std::FILE* work_store_open(const char* path) {
    store* s = find_store(path);
    if (s == nullptr || s->in_file || s->writing) {
        if (s != nullptr && !s->writing) drop_store(s);
        std::FILE* f = std::fopen(path, "rb");
        if (f != nullptr) std::setvbuf(f, nullptr, _IOFBF, work_file_buffer);
        return f;
    }
    cookie_io_functions_t io = {store_read, nullptr, nullptr, store_close_reader};
    std::FILE* f = fopencookie(s, "rb", io);
    if (f != nullptr) std::setvbuf(f, nullptr, _IOFBF, work_file_buffer);
    return f;
}

std::size_t work_store_memory() {
    return memory_used;
}

void work_store_release_all() {
    for (int i = 0; i < slot_count; ++i)
        if (stores[i].used) drop_store(&stores[i]);
    for (char* c : *spare_chunks)
        std::free(c);
    spare_chunks->clear();
}
