// The operating-system calls of the runtime, one small function each.
#pragma once

#include <cstddef>
#include <string>

// Whether a regular file exists at path.
bool platform_file_exists(const std::string& path);
// Removes a file: 0, or -1 when it could not be removed.
int platform_remove(const std::string& path);
// The directory that holds the loaded runtime library ("." when unknown).
std::string platform_library_dir();
// The most bytes platform_read_file and platform_read_fd give: a value's
// length is an int.
constexpr size_t platform_read_max = 2147483647;
// Reads a whole regular file: 0, or -1 when it cannot be read, is not a
// regular file (a directory, a FIFO, a device) or holds more than
// platform_read_max bytes.
int platform_read_file(const std::string& path, std::string* out);
// Writes a whole file (append: at its end): 0, or -1.
int platform_write_file(const std::string& path, const char* data, long length,
                        bool append = false);
// Reads an open file descriptor from its position to its end: 0, or -1
// (also past platform_read_max bytes).
int platform_read_fd(int fd, std::string* out);
// Writes length bytes to an open file descriptor: 0, or -1.
int platform_write_fd(int fd, const char* data, long length);
// Sleeps for ms milliseconds.
void platform_sleep_ms(int ms);
// The name of the user running the program, from the environment (USER,
// else LOGNAME; USERNAME on Windows); "" when it has none.
std::string platform_user_name();
// Calls fn(data) once when the calling thread ends. An object a thread owns
// is handed here rather than kept in a thread_local object with a
// destructor: on Windows the compiler's thread-local storage is released
// before such destructors run, so they would read freed memory. fn must
// not touch thread-local variables.
void platform_at_thread_end(void (*fn)(void*), void* data);

// The separator of a list of directories such as DBPATH: ";" on Windows,
// where ":" follows a drive letter, ":" elsewhere.
#ifdef _WIN32
constexpr char platform_list_separator = ';';
#else
constexpr char platform_list_separator = ':';
#endif
