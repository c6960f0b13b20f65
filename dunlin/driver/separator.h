// The directory separator that the work-file names and the -p join write:
// "\" on Windows, "/" on the platforms whose separator it is. Paths read
// from the user may use either on Windows. The work-file template: two
// letters that step through aa..zz and four digits of the process id.
#pragma once

#ifdef _WIN32
constexpr const char* dir_separator = "\\";
constexpr const char* work_file_template = "\\eqNNXXXX";
#else
constexpr const char* dir_separator = "/";
constexpr const char* work_file_template = "/eqNNXXXX";
#endif
